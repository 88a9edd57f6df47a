/*
 * Tests the file helpers in a fresh folder per test: existence checks that tell files from
 * folders, renaming over an existing name, deleting, creating one folder level, truncating to an
 * empty file, the absolute executable path, and splitting paths into folder, name and extension.
 */
#include "runtime/Fichiers.h"

#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class Files : public testing::Test {
protected:
    TDossierTemporaire dossier_;
};

TEST_F(Files, TellsWhetherFilesAndFoldersExist) {
    EcritFichier(dossier_.Chemin("f"), "x");
    EXPECT_TRUE(FichierExiste(dossier_.Chemin("f")));
    EXPECT_FALSE(DossierExiste(dossier_.Chemin("f")));
    EXPECT_TRUE(DossierExiste(dossier_.Chemin()));
    EXPECT_FALSE(FichierExiste(dossier_.Chemin()));
    EXPECT_FALSE(FichierExiste(dossier_.Chemin("absent")));
    EXPECT_FALSE(DossierExiste(dossier_.Chemin("absent")));
    EXPECT_TRUE(FichierExiste("/dev/null")); // anything but a folder
}

TEST_F(Files, RenamesAndDeletes) {
    EcritFichier(dossier_.Chemin("a"), "contenu");
    EcritFichier(dossier_.Chemin("b"), "ancien");
    // Renaming onto the existing "b" replaces it; the next two calls fail because "a" is already
    // gone or because the target folder is missing, and "b" is left untouched.
    EXPECT_TRUE(RenommeFichier(dossier_.Chemin("a"), dossier_.Chemin("b")));
    EXPECT_FALSE(FichierExiste(dossier_.Chemin("a")));
    EXPECT_EQ(ContenuFichier(dossier_.Chemin("b")), "contenu");
    EXPECT_FALSE(RenommeFichier(dossier_.Chemin("a"), dossier_.Chemin("c")));
    EXPECT_FALSE(RenommeFichier(dossier_.Chemin("b"), dossier_.Chemin("absent/c")));
    EXPECT_TRUE(FichierExiste(dossier_.Chemin("b")));

    EXPECT_TRUE(SupprimeFichier(dossier_.Chemin("b")));
    EXPECT_FALSE(FichierExiste(dossier_.Chemin("b")));
    // A second delete of the same name reports failure.
    EXPECT_FALSE(SupprimeFichier(dossier_.Chemin("b")));
}

TEST_F(Files, CreatesAFolderOneLevelDeep) {
    EXPECT_TRUE(CreeDossier(dossier_.Chemin("Data")));
    EXPECT_TRUE(DossierExiste(dossier_.Chemin("Data")));
    // Creating a folder that exists fails, and a two-level path fails without leaving its first
    // level behind.
    EXPECT_FALSE(CreeDossier(dossier_.Chemin("Data")));
    EXPECT_FALSE(CreeDossier(dossier_.Chemin("x/y")));
    EXPECT_FALSE(DossierExiste(dossier_.Chemin("x")));
}

TEST_F(Files, CreatesAnEmptyFile) {
    EXPECT_TRUE(CreeFichierVide(dossier_.Chemin("f")));
    EXPECT_TRUE(FichierExiste(dossier_.Chemin("f")));
    EXPECT_EQ(ContenuFichier(dossier_.Chemin("f")), "");
    EcritFichier(dossier_.Chemin("f"), "contenu");
    // On an existing file CreeFichierVide truncates it and still returns true; a missing parent
    // folder or a folder path gives false.
    EXPECT_TRUE(CreeFichierVide(dossier_.Chemin("f")));
    EXPECT_EQ(ContenuFichier(dossier_.Chemin("f")), "");
    EXPECT_FALSE(CreeFichierVide(dossier_.Chemin("absent/f")));
    EXPECT_FALSE(CreeFichierVide(dossier_.Chemin()));
}

TEST(ExecutablePath, IsAbsoluteAndExists) {
    std::string chemin = CheminExecutable();
    ASSERT_FALSE(chemin.empty());
    EXPECT_EQ(chemin[0], '/');
    EXPECT_TRUE(FichierExiste(chemin));
    // The name is the test binary's own, so this check depends on the build target being called
    // test_runtime.
    EXPECT_EQ(ExtraitNom(chemin), "test_runtime");
    char reel[4096];
    // realpath resolves every link and relative step, so equality shows CheminExecutable already
    // returns the resolved path.
    ASSERT_NE(realpath(chemin.c_str(), reel), nullptr);
    EXPECT_EQ(chemin, reel); // no symbolic link left
}

TEST(FilePaths, SplitsPathsAsTheTableSays) {
    struct Cas {
        const char* fichier;
        const char* chemin;
        const char* nom;
        const char* bak;
    };
    // Only a dot in the last component starts an extension: "/d.x/fichier" gets ".bak" appended,
    // "/d/.cache" is all extension and becomes "/d/.bak", and "/d/fin." swaps its bare dot.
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
    // A file name without a dot just gets the new extension appended.
    EXPECT_EQ(ChangeExtension("/opt/randosac/randosac", ".html"), "/opt/randosac/randosac.html");
    EXPECT_EQ(AvecSlashFinal("/a/b"), "/a/b/");
    EXPECT_EQ(AvecSlashFinal("/a/b/"), "/a/b/");
}

} // namespace
