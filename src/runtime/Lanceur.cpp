/*
 * Starts a program with posix_spawnp from a null-terminated argv whose first entry is the program
 * name, and polls for its end with a non-blocking waitpid.
 */
#include "runtime/Lanceur.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

int LanceProcessus(const std::string& programme, const std::vector<std::string>& arguments,
                   const std::string& dossier) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The chdir happens in the child before exec; an empty dossier keeps the caller's working
    // folder.
    if (!dossier.empty()) posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp reports failure through its return value, not errno; the file actions are
    // already destroyed before the throw.
    if (err != 0) {
        const std::string raison = err == ENOENT   ? "programme ou dossier introuvable"
                                   : err == EACCES ? "accès refusé"
                                                   : std::strerror(err);
        throw std::runtime_error("Le programme \"" + programme +
                                 "\" n'a pas pu être lancé dans le dossier \"" + dossier + "\" (" + raison +
                                 ").");
    }
    return pid;
}

bool ProcessusTermine(int pid, int& statut) {
    int s = 0;
    pid_t r;
    do
        r = waitpid(pid, &s, WNOHANG);
    while (r < 0 && errno == EINTR);
    // 0 means still running, -1 an error such as a pid already collected; both give false and
    // leave statut untouched.
    if (r != pid) return false;
    statut = WIFEXITED(s) ? WEXITSTATUS(s) : WIFSIGNALED(s) ? 128 + WTERMSIG(s) : 0;
    return true;
}
