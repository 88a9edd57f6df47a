// The built program finds its Data folder beside its real executable, started through a symbolic link from
// another working folder. A bad line in that catalogue only is the witness: the program then shows its error
// message before the main window, and the decoy catalogues (good ones) would show none.
#include <gtest/gtest.h>

#include "Processus.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/DossierTemporaire.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const LigneBonne = "1\t7\tGourde\tEau\tNalgene\t1 L\t0\t0\t0\t0\t\tBon\t180\t1000\t";

// The output of a command run through the shell (fixed words and numbers only).
std::string Sortie(const std::string& commande) {
    std::string r;
    if (FILE* p = popen(commande.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            r += buf;
        pclose(p);
    }
    return r;
}

// The visible windows of the process with exactly this title.
std::vector<std::string> Fenetres(pid_t pid) {
    std::istringstream in(Sortie("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                 " --name '^Randosac$' 2>/dev/null"));
    std::vector<std::string> ids;
    for (std::string id; in >> id;)
        ids.push_back(id);
    return ids;
}

int Largeur(const std::string& id) {
    std::string g = Sortie("xdotool getwindowgeometry " + id);
    size_t p = g.find("Geometry: ");
    return p == std::string::npos ? 0 : std::atoi(g.c_str() + p + 10);
}

// Waits for exactly one visible window titled "Randosac"; gives it with its width.
std::optional<std::pair<std::string, int>> AttendFenetre(pid_t pid, std::chrono::seconds delai) {
    for (auto fin = std::chrono::steady_clock::now() + delai; std::chrono::steady_clock::now() < fin;) {
        auto ids = Fenetres(pid);
        if (ids.size() == 1) return std::make_pair(ids[0], Largeur(ids[0]));
        if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

// The files below a folder, by path relative to it.
std::vector<std::string> Contenu(const fs::path& dossier) {
    std::vector<std::string> r;
    for (auto& e : fs::recursive_directory_iterator(dossier))
        r.push_back(fs::relative(e.path(), dossier).string());
    std::sort(r.begin(), r.end());
    return r;
}

void EcritCatalogue(const fs::path& dossier, const std::vector<std::string>& lignes) {
    fs::create_directories(dossier / "Data");
    std::ofstream f(dossier / "Data" / "Elements.txt", std::ios::binary);
    for (auto& l : lignes)
        f << l << "\r\n";
}

TEST(Startup, TheDataFolderIsTheOneBesideTheRealExecutable) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (Sortie("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing";
    const fs::path programme = fs::path(RANDOSAC_BINARY_DIR) / "src" / "randosac";
    ASSERT_TRUE(fs::exists(programme)) << programme << " must be built first";

    TDossierTemporaire tmp;
    const fs::path base = tmp.Chemin();
    // The real executable, its catalogue with one bad line.
    fs::create_directories(base / "reel");
    fs::copy_file(programme, base / "reel" / "randosac");
    EcritCatalogue(base / "reel", {LigneBonne, "1\t8\tTrop court"});
    // The link, and the working folder, each beside a good catalogue.
    fs::create_directories(base / "lien");
    fs::create_symlink(base / "reel" / "randosac", base / "lien" / "randosac");
    EcritCatalogue(base / "lien", {LigneBonne});
    EcritCatalogue(base / "travail", {LigneBonne});
    const auto avant = Contenu(base);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, (base / "travail").c_str());
    const std::string lien = (base / "lien" / "randosac").string();
    std::vector<char*> argv{const_cast<char*>(lien.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, lien.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Whatever happens below, the program does not outlive the test.
    TArretProcessus arret{pid};

    // The error message, alone: the main window shows only once it is answered.
    auto dialogue = AttendFenetre(pid, 20s);
    ASSERT_TRUE(dialogue) << "no window titled Randosac came: the real catalogue was not read";
    EXPECT_LT(dialogue->second, 800) << "a main window, not the error message, came first";
    Sortie("xdotool mousemove --window " + dialogue->first + " 20 20 key Return");

    auto principale = AttendFenetre(pid, 20s);
    ASSERT_TRUE(principale) << "the main window did not come after the message";
    EXPECT_GE(principale->second, 800);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Start-up writes nothing anywhere.
    EXPECT_EQ(Contenu(base), avant);
}

} // namespace
