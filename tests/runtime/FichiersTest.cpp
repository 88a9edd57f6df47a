#include "runtime/Fichiers.h"

#include "DossierTemporaire.h"

#include <unistd.h>

namespace {

using Fichiers = DossierTemporaire;

TEST_F(Fichiers, ExistenceDesFichiersEtDossiers) {
    EcritBrut(Chemin("f"), "x");
    EXPECT_TRUE(FichierExiste(Chemin("f")));
    EXPECT_FALSE(DossierExiste(Chemin("f")));
    EXPECT_TRUE(DossierExiste(dossier_));
    EXPECT_FALSE(FichierExiste(dossier_));
    EXPECT_FALSE(FichierExiste(Chemin("absent")));
    EXPECT_FALSE(DossierExiste(Chemin("absent")));
    EXPECT_TRUE(FichierExiste("/dev/null")); // anything but a folder
}

TEST_F(Fichiers, RenommeEtSupprime) {
    EcritBrut(Chemin("a"), "contenu");
    EcritBrut(Chemin("b"), "ancien");
    EXPECT_TRUE(RenommeFichier(Chemin("a"), Chemin("b")));
    EXPECT_FALSE(FichierExiste(Chemin("a")));
    EXPECT_EQ(LitBrut(Chemin("b")), "contenu");
    EXPECT_FALSE(RenommeFichier(Chemin("a"), Chemin("c")));
    EXPECT_FALSE(RenommeFichier(Chemin("b"), Chemin("absent/c")));
    EXPECT_TRUE(FichierExiste(Chemin("b")));

    EXPECT_TRUE(SupprimeFichier(Chemin("b")));
    EXPECT_FALSE(FichierExiste(Chemin("b")));
    EXPECT_FALSE(SupprimeFichier(Chemin("b")));
}

TEST_F(Fichiers, CreeDossierUnNiveau) {
    EXPECT_TRUE(CreeDossier(Chemin("Data")));
    EXPECT_TRUE(DossierExiste(Chemin("Data")));
    EXPECT_FALSE(CreeDossier(Chemin("Data")));
    EXPECT_FALSE(CreeDossier(Chemin("x/y")));
    EXPECT_FALSE(DossierExiste(Chemin("x")));
}

TEST_F(Fichiers, CreeFichierVide) {
    EXPECT_TRUE(CreeFichierVide(Chemin("f")));
    EXPECT_TRUE(FichierExiste(Chemin("f")));
    EXPECT_EQ(LitBrut(Chemin("f")), "");
    EcritBrut(Chemin("f"), "contenu");
    EXPECT_TRUE(CreeFichierVide(Chemin("f")));
    EXPECT_EQ(LitBrut(Chemin("f")), "");
    EXPECT_FALSE(CreeFichierVide(Chemin("absent/f")));
    EXPECT_FALSE(CreeFichierVide(dossier_));
}

TEST(CheminExecutable, AbsoluEtExistant) {
    std::string chemin = CheminExecutable();
    ASSERT_FALSE(chemin.empty());
    EXPECT_EQ(chemin[0], '/');
    EXPECT_TRUE(FichierExiste(chemin));
    EXPECT_EQ(ExtraitNom(chemin), "test_runtime");
    char reel[4096];
    ASSERT_NE(realpath(chemin.c_str(), reel), nullptr);
    EXPECT_EQ(chemin, reel); // no symbolic link left
}

TEST(CheminsDeFichiers, Table) {
    struct Cas {
        const char* fichier;
        const char* chemin;
        const char* nom;
        const char* bak;
    };
    const Cas cas[] = {
        {"/d/Data/Elements.txt", "/d/Data/", "Elements.txt", "/d/Data/Elements.bak"},
        {"/d/Data/conf.v2.trk", "/d/Data/", "conf.v2.trk", "/d/Data/conf.v2.bak"},
        {"/d.x/fichier", "/d.x/", "fichier", "/d.x/fichier.bak"},
        {"/d/.cache", "/d/", ".cache", "/d/.bak"},
        {"/d/fin.", "/d/", "fin.", "/d/fin.bak"},
        {"nom.txt", "", "nom.txt", "nom.bak"},
        {"nom", "", "nom", "nom.bak"},
        {"/d/", "/d/", "", "/d/.bak"},
        {"", "", "", ".bak"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ExtraitChemin(c.fichier), c.chemin) << c.fichier;
        EXPECT_EQ(ExtraitNom(c.fichier), c.nom) << c.fichier;
        EXPECT_EQ(ChangeExtension(c.fichier, ".bak"), c.bak) << c.fichier;
    }
    EXPECT_EQ(ChangeExtension("/opt/randosac/randosac", ".html"), "/opt/randosac/randosac.html");
    EXPECT_EQ(AvecSlashFinal("/a/b"), "/a/b/");
    EXPECT_EQ(AvecSlashFinal("/a/b/"), "/a/b/");
}

} // namespace
