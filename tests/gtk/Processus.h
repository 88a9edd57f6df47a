#pragma once

#include <signal.h>
#include <sys/wait.h>

// A program started by a test does not outlive it, whatever happens in between.
struct TArretProcessus {
    pid_t pid;
    ~TArretProcessus() {
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
