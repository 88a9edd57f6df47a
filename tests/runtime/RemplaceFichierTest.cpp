#include "runtime/RemplaceFichier.h"

#include "DossierTemporaire.h"
#include "runtime/Fichiers.h"
#include "runtime/TexteFichier.h"
#include "support/Headless.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RemplaceFichierTest : public DossierTemporaire {
protected:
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
TEST_F(RemplaceFichierTest, ChaqueEnregistrementGardeLaGenerationPrecedente) {
    const struct {
        const char* fichier;
        const char* sauvegarde;
    } cas[] = {
        {"un/Elements.txt", "un/Elements.bak"}, {"a.b/conf", "a.b/conf.bak"}, {"neuf/x.trk", "neuf/x.bak"}};
    fs::create_directory(Chemin("un"));
    fs::create_directory(Chemin("a.b"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const std::string f = Chemin(c.fichier), bak = Chemin(c.sauvegarde);
        EXPECT_EQ(NomSauvegarde(f), bak);
        ASSERT_EQ(Ecrit(f, "un\n"), TIssueRemplacement::Remplace);
        EXPECT_EQ(LitBrut(f), "un\n");
        EXPECT_TRUE(fs::exists(bak));
        EXPECT_EQ(LitBrut(bak), "");
        for (const std::string contenu : {"deux\n", "", "trois\n"}) {
            const std::string avant = LitBrut(f);
            ASSERT_EQ(Ecrit(f, contenu), TIssueRemplacement::Remplace);
            EXPECT_EQ(LitBrut(f), contenu);
            EXPECT_EQ(LitBrut(bak), avant);
        }
        std::vector<std::string> attendus = {fs::path(bak).filename(), fs::path(f).filename()};
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(Noms(ExtraitChemin(f)), attendus);
    }
}

// Every failure leaves the file and its backup as they were, and no other file.
TEST_F(RemplaceFichierTest, UnEchecNeChangeRien) {
    const std::string f = Chemin("Elements.txt"), bak = Chemin("Elements.bak");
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
             EcritBrut(bak + "/dedans", "y");
             const TIssueRemplacement r = Ecrit(f, "nouveau");
             fs::remove_all(bak);
             EcritBrut(bak, "ancien\n");
             return r;
         },
         TIssueRemplacement::RotationImpossible},
    };
    EcritBrut(f, "courant\n");
    EcritBrut(bak, "ancien\n");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.enregistre(), c.attendu);
        EXPECT_EQ(LitBrut(f), "courant\n");
        EXPECT_EQ(LitBrut(bak), "ancien\n");
        EXPECT_EQ(Noms(dossier_), (std::vector<std::string>{"Elements.bak", "Elements.txt"}));
    }
}

// A file that does not exist and cannot be created: a folder two levels deep, or a folder in its place.
TEST_F(RemplaceFichierTest, FichierImpossibleACreer) {
    EXPECT_EQ(Ecrit(Chemin("a/b/x.trk"), "x"), TIssueRemplacement::CreationImpossible);
    EXPECT_FALSE(fs::exists(Chemin("a")));
    fs::create_directory(Chemin("x.trk"));
    EXPECT_EQ(Ecrit(Chemin("x.trk"), "x"), TIssueRemplacement::CreationImpossible);
    EXPECT_EQ(Noms(dossier_), std::vector<std::string>{"x.trk"});
}

// A temporary file left by a save that was killed is replaced by the next save of the same file.
TEST_F(RemplaceFichierTest, UnTemporaireAbandonneEstRepris) {
    const std::string f = Chemin("x.trk");
    EcritBrut(f, "courant");
    EcritBrut(Chemin(".x.trk~tmp"), "moitié");
    EcritBrut(Chemin(".x.bak~tmp"), "moitié");
    ASSERT_EQ(Ecrit(f, "nouveau"), TIssueRemplacement::Remplace);
    EXPECT_EQ(LitBrut(f), "nouveau");
    EXPECT_EQ(LitBrut(Chemin("x.bak")), "courant");
    EXPECT_EQ(Noms(dossier_), (std::vector<std::string>{"x.bak", "x.trk"}));
}

} // namespace
