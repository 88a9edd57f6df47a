// The desktop's opener under the GTK main loop: an opener that ends after the program has looked at it is
// collected by the loop, and no other child of the program loses its exit status to it.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestGtk.h"

#include "support/DossierTemporaire.h"
#include "ui/OuvreDoc.h"

namespace {

class OuvreurGtk : public TestGtk {
protected:
    void SetUp() override {
        TestGtk::SetUp();
        if (IsSkipped()) return;
        pathAvant_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The stand-in opener lives as many seconds as its argument says, then ends well.
        EcritFichier(dossier_.Chemin("bin/xdg-open"), "#!/bin/sh\nsleep \"$1\"\nexit 0\n");
        chmod(dossier_.Chemin("bin/xdg-open").c_str(), 0755);
        setenv("PATH", (dossier_.Chemin("bin") + ":" + pathAvant_).c_str(), 1);
    }
    void TearDown() override {
        if (!pathAvant_.empty()) setenv("PATH", pathAvant_.c_str(), 1);
        AvantVerificationOuvreur = nullptr;
        TestGtk::TearDown();
    }

    TDossierTemporaire dossier_;

private:
    std::string pathAvant_;
};

TEST_F(OuvreurGtk, OpenersEndingAnyTimeLeaveNoZombieAndOtherChildrenKeepTheirStatus) {
    // Another child of the program, already ended and not yet waited for by whoever started it.
    const int autre = Lance("exit 7");
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, autre, &info, WEXITED | WNOWAIT), 0);

    std::vector<int> pids;
    AvantVerificationOuvreur = [&](int pid) { pids.push_back(pid); };
    // At once (ended before or just after the look), shortly after the look, and well after it.
    for (const char* duree : {"0", "0.05", "0.3"})
        Application.Dispatch([&] { OuvreDocument(dossier_.Chemin(), duree); });
    ASSERT_EQ(pids.size(), 3u);

    for (int pid : pids) {
        const std::string proc = "/proc/" + std::to_string(pid);
        EXPECT_TRUE(AttendQue([&] { return !std::filesystem::exists(proc); }, 20000))
            << "opener " << pid << " still running or left as a zombie";
    }
    int statut = 0;
    ASSERT_EQ(waitpid(autre, &statut, WNOHANG), autre);
    EXPECT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 7);
}

} // namespace
