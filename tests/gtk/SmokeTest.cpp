// The built program under the test's display: its main window comes, is photographed under the build
// folder, and closing it ends the program with status 0.
#include <gtest/gtest.h>

#include "Processus.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The first line a fixed command of ours prints (no outside text reaches the shell).
std::string Ligne(const std::string& commande) {
    std::string r;
    if (FILE* p = popen(commande.c_str(), "r")) {
        char buf[256];
        if (fgets(buf, sizeof buf, p)) r = buf;
        pclose(p);
    }
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r'))
        r.pop_back();
    return r;
}

// The exit status of the process once it has ended within the delay; -1 otherwise.
int Attend(pid_t pid, std::chrono::milliseconds delai) {
    for (auto fin = std::chrono::steady_clock::now() + delai; std::chrono::steady_clock::now() < fin;) {
        int etat = 0;
        if (waitpid(pid, &etat, WNOHANG) == pid) return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128;
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

// What the close box of a window manager sends.
void DemandeFermeture(unsigned long xid) {
    GdkDisplay* d = gdk_display_get_default();
    GdkEventClient e{};
    e.type = GDK_CLIENT_EVENT;
    e.message_type = gdk_atom_intern_static_string("WM_PROTOCOLS");
    e.data_format = 32;
    e.data.l[0] = static_cast<long>(gdk_x11_get_xatom_by_name_for_display(d, "WM_DELETE_WINDOW"));
    e.data.l[1] = CurrentTime;
    gdk_event_send_client_message_for_display(d, reinterpret_cast<GdkEvent*>(&e), xid);
    gdk_display_sync(d);
}

TEST(Program, TheMainWindowComesAndClosingItEndsTheProgram) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
        GTEST_SKIP() << "xdotool or ImageMagick is missing";
    int argc = 0;
    char** argv = nullptr;
    ASSERT_TRUE(gtk_init_check(&argc, &argv));
    const fs::path build = RANDOSAC_BINARY_DIR;
    const std::string programme = (build / "src" / "randosac").string();
    ASSERT_TRUE(fs::exists(programme)) << programme << " must be built first";

    pid_t pid = 0;
    std::vector<char*> args{const_cast<char*>(programme.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, programme.c_str(), nullptr, nullptr, args.data(), environ), 0);
    TArretProcessus arret{pid};

    const std::string id = Ligne("timeout 20 xdotool search --sync --onlyvisible --pid " +
                                 std::to_string(pid) + " --name '^Randosac$' 2>/dev/null");
    ASSERT_FALSE(id.empty()) << "no window named Randosac came";
    EXPECT_NE(Ligne("xdotool getwindowgeometry " + id + " | grep Geometry"), "");
    std::this_thread::sleep_for(300ms); // let it draw
    const std::string photo = (build / "screenshot-main.png").string();
    EXPECT_EQ(std::system(("import -window root '" + photo + "'").c_str()), 0);
    EXPECT_TRUE(fs::exists(photo));

    // Nothing is modified at start: the close query asks nothing and the program ends.
    DemandeFermeture(std::stoul(id));
    EXPECT_EQ(Attend(pid, 10s), 0);
}

} // namespace
