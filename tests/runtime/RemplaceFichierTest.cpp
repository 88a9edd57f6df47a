#include "runtime/RemplaceFichier.h"

#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>
#include "runtime/Fichiers.h"
#include "runtime/TexteFichier.h"

#include <algorithm>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

mode_t Mode(const std::string& chemin) {
    struct stat st;
    return ::lstat(chemin.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The process's umask, set for the object's life.
class Umask {
public:
    explicit Umask(mode_t m) : avant_(::umask(m)) {}
    ~Umask() { ::umask(avant_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t avant_;
};

class RemplaceFichierTest : public testing::Test {
protected:
    TDossierTemporaire dossier_;

    static TIssueRemplacement Ecrit(const std::string& fichier, const std::string& contenu) {
        return RemplaceFichier(fichier, [&](EcrivainTexte& f) { return f.Ecrit(contenu); });
    }
    std::vector<std::string> Noms(const std::string& dossier) const {
        std::vector<std::string> noms;
        for (auto& e : fs::directory_iterator(dossier))
            noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }
};

// Each save leaves the new content in the file and the previous one in the backup, and nothing else; the
// first save of a new file leaves an empty backup. A missing folder is created.
TEST_F(RemplaceFichierTest, EachSaveKeepsThePreviousGeneration) {
    const struct {
        const char* fichier;
        const char* sauvegarde;
    } cas[] = {
        {"un/Elements.txt", "un/Elements.bak"}, {"a.b/conf", "a.b/conf.bak"}, {"neuf/x.trk", "neuf/x.bak"}};
    fs::create_directory(dossier_.Chemin("un"));
    fs::create_directory(dossier_.Chemin("a.b"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const std::string f = dossier_.Chemin(c.fichier), bak = dossier_.Chemin(c.sauvegarde);
        EXPECT_EQ(NomSauvegarde(f), bak);
        ASSERT_EQ(Ecrit(f, "un\n"), TIssueRemplacement::Remplace);
        EXPECT_EQ(ContenuFichier(f), "un\n");
        EXPECT_TRUE(fs::exists(bak));
        EXPECT_EQ(ContenuFichier(bak), "");
        for (const std::string contenu : {"deux\n", "", "trois\n"}) {
            const std::string avant = ContenuFichier(f);
            ASSERT_EQ(Ecrit(f, contenu), TIssueRemplacement::Remplace);
            EXPECT_EQ(ContenuFichier(f), contenu);
            EXPECT_EQ(ContenuFichier(bak), avant);
        }
        std::vector<std::string> attendus = {fs::path(bak).filename(), fs::path(f).filename()};
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(Noms(ExtraitChemin(f)), attendus);
    }
}

// Every failure leaves the file and its backup as they were, and no other file.
TEST_F(RemplaceFichierTest, AFailureChangesNothing) {
    const std::string f = dossier_.Chemin("Elements.txt"), bak = dossier_.Chemin("Elements.bak");
    const std::string grand(100000, 'x');
    const struct {
        const char* nom;
        std::function<TIssueRemplacement()> enregistre;
        TIssueRemplacement attendu;
    } cas[] = {
        {"l'ecrivain renonce", [&] { return RemplaceFichier(f, [](EcrivainTexte&) { return false; }); },
         TIssueRemplacement::EcritureImpossible},
        {"disque plein",
         [&] {
             LimiteTailleFichiers limite(1000);
             return Ecrit(f, grand);
         },
         TIssueRemplacement::EcritureImpossible},
        {"disque plein encore",
         [&] {
             LimiteTailleFichiers limite(1000);
             return Ecrit(f, grand);
         },
         TIssueRemplacement::EcritureImpossible},
        {"sauvegarde impossible a remplacer",
         [&] {
             fs::remove(bak);
             fs::create_directory(bak);
             EcritFichier(bak + "/dedans", "y");
             const TIssueRemplacement r = Ecrit(f, "nouveau");
             fs::remove_all(bak);
             EcritFichier(bak, "ancien\n");
             return r;
         },
         TIssueRemplacement::RotationImpossible},
    };
    EcritFichier(f, "courant\n");
    EcritFichier(bak, "ancien\n");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.enregistre(), c.attendu);
        EXPECT_EQ(ContenuFichier(f), "courant\n");
        EXPECT_EQ(ContenuFichier(bak), "ancien\n");
        EXPECT_EQ(Noms(dossier_.Chemin()), (std::vector<std::string>{"Elements.bak", "Elements.txt"}));
    }
}

// A file that does not exist and cannot be created: a folder two levels deep, or a folder in its place.
TEST_F(RemplaceFichierTest, AFileThatCannotBeCreatedFails) {
    EXPECT_EQ(Ecrit(dossier_.Chemin("a/b/x.trk"), "x"), TIssueRemplacement::CreationImpossible);
    EXPECT_FALSE(fs::exists(dossier_.Chemin("a")));
    fs::create_directory(dossier_.Chemin("x.trk"));
    EXPECT_EQ(Ecrit(dossier_.Chemin("x.trk"), "x"), TIssueRemplacement::CreationImpossible);
    EXPECT_EQ(Noms(dossier_.Chemin()), std::vector<std::string>{"x.trk"});
}

// A temporary file left by a save that was killed is replaced by the next save of the same file.
TEST_F(RemplaceFichierTest, AnAbandonedTemporaryFileIsTakenOver) {
    const std::string f = dossier_.Chemin("x.trk");
    EcritFichier(f, "courant");
    EcritFichier(dossier_.Chemin(".x.trk~tmp"), "moitié");
    EcritFichier(dossier_.Chemin(".x.bak~tmp"), "moitié");
    ASSERT_EQ(Ecrit(f, "nouveau"), TIssueRemplacement::Remplace);
    EXPECT_EQ(ContenuFichier(f), "nouveau");
    EXPECT_EQ(ContenuFichier(dossier_.Chemin("x.bak")), "courant");
    EXPECT_EQ(Noms(dossier_.Chemin()), (std::vector<std::string>{"x.bak", "x.trk"}));
}

#if defined(__x86_64__)
// Makes this process's file systems behave like those that have neither unnamed files nor hard links (FAT
// USB sticks): opening with O_TMPFILE fails with EOPNOTSUPP, link and linkat with EPERM.
bool SansFichiersAnonymesNiLiens() {
    constexpr uint32_t tmp = O_TMPFILE;
    auto drapeaux = [](int arg) {
        return static_cast<uint32_t>(offsetof(seccomp_data, args) + arg * sizeof(uint64_t));
    };
    sock_filter filtre[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 10, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 9, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, drapeaux(1)), // open's flags
        BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, drapeaux(2)), // openat's flags
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, tmp),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, tmp, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    };
    sock_fprog prog{static_cast<unsigned short>(std::size(filtre)), filtre};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

// Where the file system has neither unnamed files nor hard links, saves keep the same generations and the
// file's mode, a failed save changes nothing, and no file is left over.
TEST_F(RemplaceFichierTest, WorksWithoutAnonymousFilesOrHardLinks) {
    const std::string f = dossier_.Chemin("cle.trk"), bak = dossier_.Chemin("cle.bak");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A child, so that the filter ends with it; it tells its first failed check by its exit code.
        int etape = 1;
        auto verifie = [&](bool ok) {
            if (!ok) _exit(etape);
            ++etape;
        };
        verifie(SansFichiersAnonymesNiLiens());
        verifie(::open(dossier_.Chemin().c_str(), O_TMPFILE | O_WRONLY, 0600) < 0 && errno == EOPNOTSUPP);
        EcritFichier(dossier_.Chemin("x"), "");
        verifie(::link(dossier_.Chemin("x").c_str(), dossier_.Chemin("y").c_str()) != 0 && errno == EPERM);
        ::unlink(dossier_.Chemin("x").c_str());
        verifie(Ecrit(f, "un") == TIssueRemplacement::Remplace);
        verifie(ContenuFichier(f) == "un" && fs::exists(bak) && ContenuFichier(bak).empty());
        verifie(Ecrit(f, "deux") == TIssueRemplacement::Remplace);
        verifie(ContenuFichier(f) == "deux" && ContenuFichier(bak) == "un");
        verifie(RemplaceFichier(f, [](EcrivainTexte&) { return false; }) ==
                TIssueRemplacement::EcritureImpossible);
        verifie(ContenuFichier(f) == "deux" && ContenuFichier(bak) == "un");
        verifie(Noms(dossier_.Chemin()) == std::vector<std::string>{"cle.bak", "cle.trk"});
        // The backup is then a copy: it must not be readable by more people than the file.
        verifie(::chmod(f.c_str(), 0600) == 0 && Ecrit(f, "trois") == TIssueRemplacement::Remplace);
        verifie(Mode(f) == 0600 && Mode(bak) == 0600 && ContenuFichier(bak) == "deux");
        _exit(0);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(pid, &etat, 0), pid);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "check number " << WEXITSTATUS(etat) << " failed";
}
#endif

// A catalogue kept in a synced folder through a symbolic link (relative, absolute, through a second link,
// or to a file not made yet): each save writes the linked file, the link stays as it was, and the backup
// beside the link is a plain file holding the previous content; a failed save changes none of them.
// Nothing else is left in either folder.
TEST_F(RemplaceFichierTest, ASaveThroughALinkWritesTheLinkedFileAndKeepsTheLink) {
    const struct {
        const char* nom;
        std::string lien;
        bool relais;
        bool existe;
    } cas[] = {
        {"relative", "../sync/catalogue.txt", false, true},
        {"absolute", dossier_.Chemin("sync/catalogue.txt"), false, true},
        {"through a second link", "relais", true, true},
        {"to a file not made yet", "../sync/catalogue.txt", false, false},
    };
    const std::string f = dossier_.Chemin("Data/Elements.txt"), bak = dossier_.Chemin("Data/Elements.bak");
    const std::string cible = dossier_.Chemin("sync/catalogue.txt");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(dossier_.Chemin("Data"));
        fs::remove_all(dossier_.Chemin("sync"));
        fs::create_directories(dossier_.Chemin("Data"));
        fs::create_directories(dossier_.Chemin("sync"));
        if (c.existe) EcritFichier(cible, "synchronisé\n");
        fs::create_symlink(c.lien, f);
        if (c.relais) fs::create_symlink("../sync/catalogue.txt", dossier_.Chemin("Data/relais"));

        std::string avant = c.existe ? "synchronisé\n" : "";
        for (const std::string contenu : {"un\n", "deux\n"}) {
            ASSERT_EQ(Ecrit(f, contenu), TIssueRemplacement::Remplace);
            EXPECT_TRUE(fs::is_symlink(f));
            EXPECT_EQ(fs::read_symlink(f).string(), c.lien);
            EXPECT_EQ(ContenuFichier(cible), contenu);
            EXPECT_FALSE(fs::is_symlink(bak));
            EXPECT_EQ(ContenuFichier(bak), avant);
            avant = contenu;
        }
        {
            LimiteTailleFichiers limite(1000);
            EXPECT_EQ(Ecrit(f, std::string(100000, 'x')), TIssueRemplacement::EcritureImpossible);
        }
        EXPECT_EQ(fs::read_symlink(f).string(), c.lien);
        EXPECT_EQ(ContenuFichier(cible), "deux\n");
        EXPECT_EQ(ContenuFichier(bak), "un\n");
        EXPECT_EQ(Noms(dossier_.Chemin("sync")), std::vector<std::string>{"catalogue.txt"});
        std::vector<std::string> data = {"Elements.bak", "Elements.txt"};
        if (c.relais) data.push_back("relais");
        EXPECT_EQ(Noms(dossier_.Chemin("Data")), data);
    }
}

// A file readable by its owner only stays so after a save, and so does its backup, also through a link; a
// new file takes the usual mode.
TEST_F(RemplaceFichierTest, ASaveKeepsTheFilesMode) {
    Umask umask(022);
    const std::string f = dossier_.Chemin("conf.trk"), bak = dossier_.Chemin("conf.bak");
    ASSERT_EQ(Ecrit(f, "neuf"), TIssueRemplacement::Remplace);
    EXPECT_EQ(Mode(f), 0644u);
    for (const mode_t mode : {0600, 0640, 0664, 0400}) {
        SCOPED_TRACE(mode);
        fs::permissions(f, static_cast<fs::perms>(mode));
        ASSERT_EQ(Ecrit(f, "un"), TIssueRemplacement::Remplace);
        EXPECT_EQ(Mode(f), mode);
        EXPECT_EQ(Mode(bak), mode);
    }
    const std::string lien = dossier_.Chemin("lien.trk"), cible = dossier_.Chemin("sync/conf.trk");
    EcritFichier(cible, "secret");
    fs::permissions(cible, static_cast<fs::perms>(0600));
    fs::create_symlink(cible, lien);
    ASSERT_EQ(Ecrit(lien, "deux"), TIssueRemplacement::Remplace);
    EXPECT_EQ(Mode(cible), 0600u);
    EXPECT_EQ(Mode(dossier_.Chemin("lien.bak")), 0600u);
}

// Files handed on (exports, photos) are replaced without backup and without making their folder: a link
// in the file's place is replaced by the file, not written through, and a replaced file keeps its mode.
TEST_F(RemplaceFichierTest, AReplacementWithoutBackupReplacesTheNameItIsGiven) {
    Umask umask(022);
    const std::string f = dossier_.Chemin("El5.jpg"), ailleurs = dossier_.Chemin("ailleurs");
    auto ecrit = [](const std::string& fichier, const std::string& contenu) {
        return RemplaceFichierSansSauvegarde(fichier, [&](EcrivainTexte& e) { return e.Ecrit(contenu); });
    };
    ASSERT_EQ(ecrit(f, "un"), TIssueRemplacement::Remplace);
    EXPECT_EQ(ContenuFichier(f), "un");
    EXPECT_EQ(Mode(f), 0644u);
    fs::permissions(f, static_cast<fs::perms>(0600));
    ASSERT_EQ(ecrit(f, "deux"), TIssueRemplacement::Remplace);
    EXPECT_EQ(ContenuFichier(f), "deux");
    EXPECT_EQ(Mode(f), 0600u);

    fs::remove(f);
    EcritFichier(ailleurs, "à garder");
    fs::create_symlink(ailleurs, f);
    ASSERT_EQ(ecrit(f, "trois"), TIssueRemplacement::Remplace);
    EXPECT_FALSE(fs::is_symlink(f));
    EXPECT_EQ(ContenuFichier(f), "trois");
    EXPECT_EQ(ContenuFichier(ailleurs), "à garder");
    EXPECT_EQ(Noms(dossier_.Chemin()), (std::vector<std::string>{"El5.jpg", "ailleurs"}));

    EXPECT_EQ(ecrit(dossier_.Chemin("Img/El6.jpg"), "x"), TIssueRemplacement::CreationImpossible);
    EXPECT_FALSE(fs::exists(dossier_.Chemin("Img")));
}

// A failed replacement leaves the previous file whole and no other file.
TEST_F(RemplaceFichierTest, AFailedReplacementWithoutBackupLeavesThePreviousFile) {
    const std::string f = dossier_.Chemin("El5.jpg");
    EcritFichier(f, "photo");
    {
        LimiteTailleFichiers limite(1000);
        EXPECT_EQ(RemplaceFichierSansSauvegarde(
                      f, [](EcrivainTexte& e) { return e.Ecrit(std::string(100000, 'x')); }),
                  TIssueRemplacement::EcritureImpossible);
    }
    EXPECT_EQ(RemplaceFichierSansSauvegarde(f, [](EcrivainTexte&) { return false; }),
              TIssueRemplacement::EcritureImpossible);
    EXPECT_EQ(ContenuFichier(f), "photo");
    EXPECT_EQ(Noms(dossier_.Chemin()), std::vector<std::string>{"El5.jpg"});
}

} // namespace
