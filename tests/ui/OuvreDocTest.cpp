// The help page and web links: the opener is started with one argument in the executable's folder, a quick
// failure is told, and no finished opener is left behind.
#include "FenetreListes.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ui/OuvreDoc.h"

namespace {

using namespace listes;

TEST(PageAide, IsNamedAfterTheExecutableBesideIt) {
    struct Cas {
        std::string executable, dossier, fichier;
    };
    for (const Cas& c : {Cas{"/opt/outil/prog", "/opt/outil", "prog.html"},
                         Cas{"/opt/outil/prog.bin", "/opt/outil", "prog.html"},
                         Cas{"/opt/outil/prog.old.bin", "/opt/outil", "prog.old.html"},
                         Cas{"/opt/outil/.prog", "/opt/outil", ".html"},
                         Cas{"/opt/outil.d/outil2", "/opt/outil.d", "outil2.html"}}) {
        const TPageAide p = PageAide(c.executable);
        EXPECT_EQ(p.Dossier, c.dossier) << c.executable;
        EXPECT_EQ(p.Fichier, c.fichier) << c.executable;
    }
}

// A recording stand-in for the desktop's opener, first on the PATH.
class OuvreDocTest : public FenetreListes {
protected:
    void SetUp() override {
        FenetreListes::SetUp();
        pathAvant_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::filesystem::create_directories(Chemin("bin"));
        setenv("PATH", (Chemin("bin") + ":" + pathAvant_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", pathAvant_.c_str(), 1);
        AvantVerificationOuvreur = nullptr;
        FenetreListes::TearDown();
    }

    // The stand-in writes its working folder and each argument on a line of the journal, then waits
    // and ends with the status.
    void Ouvreur(int statut, const std::string& attente = "0") {
        const std::string script = Chemin("bin/xdg-open");
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '"
                              << Chemin("journal") << "'\n"
                              << "sleep " << attente << "\nexit " << statut << "\n";
        chmod(script.c_str(), 0755);
    }
    // The check waits for the opener to end, as a quick opener would have.
    static void AttendFinOuvreur() {
        AvantVerificationOuvreur = [](int pid) {
            siginfo_t info;
            waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
        };
    }
    std::string Journal() {
        std::ifstream f(Chemin("journal"));
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::string Dossier_() { return Dossier().substr(0, Dossier().size() - 1); }

private:
    std::string pathAvant_;
};

TEST_F(OuvreDocTest, ALinkReachesTheOpenerAsOneArgumentInTheExecutablesFolder) {
    Demarre();
    Ouvreur(0);
    AttendFinOuvreur();
    const std::string lien = "http://exemple.fr/a b?q=\"x\"&r='y' ; ls";
    Application.Dispatch([&] { OuvreLien(lien); });
    EXPECT_EQ(Journal(), Dossier_() + "\n1\n" + lien + "\n");
}

TEST_F(OuvreDocTest, F1AndTheMenuOpenTheHelpPageFromTheExecutablesFolder) {
    Demarre();
    Ouvreur(0);
    AttendFinOuvreur();
    const auto ici = std::filesystem::current_path();
    std::filesystem::current_path("/");
    Touche(F(), VK_F1);
    ChoisitMenu(*F().MenuAideEnL);
    std::filesystem::current_path(ici);
    const std::string une = Dossier_() + "\n1\nrandosac.html\n";
    EXPECT_EQ(Journal(), une + une);
}

TEST_F(OuvreDocTest, AnOpenerThatFailsAtOnceIsToldAsAMissingFile) {
    Demarre();
    Ouvreur(4);
    AttendFinOuvreur();
    ws.AttendMessage("Le fichier \"randosac.html\" n'a pas été trouvé", mtWarning, {mbOK}, mrOK);
    Touche(F(), VK_F1);
    ws.VerifieFin();
}

TEST_F(OuvreDocTest, AMissingOpenerIsAnErrorMessageAndTheProgramGoesOn) {
    Demarre();
    setenv("PATH", Chemin("bin").c_str(), 1);
    ws.AttendErreur("Le programme \"xdg-open\" n'a pas pu être lancé dans le dossier \"" + Dossier_() +
                    "\" (programme ou dossier introuvable).");
    Touche(F(), VK_F1);
    ws.VerifieFin();
}

TEST_F(OuvreDocTest, OpenersThatEndLaterAreCollected) {
    Demarre();
    Ouvreur(0, "0.2");
    std::vector<int> pids;
    AvantVerificationOuvreur = [&](int pid) { pids.push_back(pid); };
    for (int i = 0; i < 4; ++i)
        Application.Dispatch([&] { OuvreDocument(Dossier(), "f" + std::to_string(i)); });
    ASSERT_EQ(pids.size(), 4u);
    // Neither running nor left as a zombie once the event loop has turned: every one is gone from the
    // process table.
    for (int pid : pids) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::filesystem::exists("/proc/" + std::to_string(pid)) &&
               std::chrono::steady_clock::now() < fin) {
            Application.ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid))) << pid;
    }
    EXPECT_EQ(Journal().size(), 4 * (Dossier_().size() + 6));
}

} // namespace
