#include "inventory/FichierElements.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "OutilsTest.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

const std::string MsgIncorrect =
    "La liste des affaires contient un élément incorrect. Il n'est pas pris en compte";
const std::string MsgSauvegarde = "Le fichier de sauvegarde n'a pas pu être enregistré";
const std::string MsgAffaires = "Le fichier des affaires n'a pas pu être enregistré";

TEST(FieldSplit, OneFieldMoreThanSeparators) {
    const std::vector<std::pair<std::string, TChaines>> cas = {
        {"", {""}},
        {"a", {"a"}},
        {"\t", {"", ""}},
        {"a\tb\t", {"a", "b", ""}},
        {"\t\tc", {"", "", "c"}},
        {std::string("x\0y\tz", 5), {std::string("x\0y", 3), "z"}},
    };
    for (auto& [s, attendu] : cas)
        EXPECT_EQ(Decoupe(s, '\t'), attendu) << s;
    EXPECT_EQ(Decoupe("a/b//c", '/'), (TChaines{"a", "b", "", "c"}));
}

// Texts of every length up to a few words, of the separator and of bytes that a search of whole words might
// take for it (its neighbours, itself with the high bit, 0): the fields of a walk byte by byte.
TEST(FieldSplit, RandomTextsGiveTheFieldsOfAPlainWalk) {
    std::mt19937 g(9);
    for (char sep : {'\t', '/'}) {
        const char octets[] = {sep,
                               static_cast<char>(sep - 1),
                               static_cast<char>(sep + 1),
                               static_cast<char>(sep ^ 1),
                               static_cast<char>(sep ^ 0x80),
                               '\0',
                               'a',
                               static_cast<char>(0xff)};
        for (int longueur = 0; longueur <= 40; ++longueur)
            for (int k = 0; k < 50; ++k) {
                std::string s;
                for (int i = 0; i < longueur; ++i)
                    s += octets[g() % sizeof octets];
                TChaines attendu{""};
                for (char c : s)
                    if (c == sep)
                        attendu.emplace_back();
                    else
                        attendu.back() += c;
                ASSERT_EQ(Decoupe(s, sep), attendu) << ::testing::PrintToString(s);
            }
    }
}

// A catalogue line of the given fields joined with TAB.
std::string Ligne(const std::vector<std::string>& champs) {
    std::string l;
    for (size_t i = 0; i < champs.size(); ++i)
        l += (i ? "\t" : "") + champs[i];
    return l;
}

std::vector<std::string> ChampsComplets() {
    return {"0",
            "-42",
            "Barre",
            "Vivres/Sucré",
            "Marque",
            "Réf",
            "450",
            "60",
            "20",
            "8",
            std::string("Deux\0lignes", 11),
            "Neuf",
            "12.5",
            "60",
            "https://example.org"};
}

class LigneElementTest : public TestInventaire {};

TEST_F(LigneElementTest, ReadsTheFifteenFields) {
    TElement e;
    ASSERT_TRUE(LitLigneElement(e, Ligne(ChampsComplets())));
    EXPECT_EQ(e.Genre, 0);
    EXPECT_EQ(e.Id, -42);
    EXPECT_EQ(e.Designation, "Barre");
    EXPECT_EQ(e.Categorie, "Vivres/Sucré");
    EXPECT_EQ(e.Marque, "Marque");
    EXPECT_EQ(e.Reference, "Réf");
    EXPECT_EQ(e.Energie, 450);
    EXPECT_EQ(e.Glucides, 60);
    EXPECT_EQ(e.Lipides, 20);
    EXPECT_EQ(e.Proteines, 8);
    EXPECT_EQ(e.Commentaire, std::string("Deux\0lignes", 11));
    EXPECT_EQ(e.Etat, "Neuf");
    EXPECT_EQ(e.Poids, 12.5L);
    EXPECT_EQ(e.Volume, 60);
    EXPECT_EQ(e.Lien, "https://example.org");
    // Written back, the line is the same.
    EXPECT_EQ(LigneElement(e), Ligne(ChampsComplets()));
}

// Each case changes the complete line; the result and, for good lines, the link and weight read.
TEST_F(LigneElementTest, EachChangedLineReadsOrIsRefusedAsExpected) {
    struct Cas {
        const char* nom;
        std::function<void(std::vector<std::string>&)> change;
        bool bonne;
        std::string lien = "";
        long double poids = 12.5L;
    };
    const std::vector<Cas> cas = {
        {"14 champs", [](auto& c) { c.pop_back(); }, true},
        {"16 champs", [](auto& c) { c.push_back("en trop"); }, true},
        {"17 champs",
         [](auto& c) {
             c.insert(c.end(), {"x", "y"});
         },
         true},
        {"15 champs", [](auto&) {}, true, "https://example.org"},
        {"13 champs", [](auto& c) { c.resize(13); }, false},
        {"poids 12,5", [](auto& c) { c[12] = "12,5"; }, false},
        {"poids vide", [](auto& c) { c[12] = ""; }, false},
        {"poids entouré de contrôles", [](auto& c) { c[12] = "\x01 250\x02"; }, true, "https://example.org",
         250},
        {"poids avec blancs", [](auto& c) { c[12] = " 250 "; }, true, "https://example.org", 250},
        {"poids en exposant", [](auto& c) { c[12] = "1.5E+3"; }, true, "https://example.org", 1500},
        {"Id vide", [](auto& c) { c[1] = ""; }, false},
        {"Id 2147483648", [](auto& c) { c[1] = "2147483648"; }, false},
        {"Id -2147483648", [](auto& c) { c[1] = "-2147483648"; }, true, "https://example.org"},
        {"Id précédé de blancs", [](auto& c) { c[1] = "  7"; }, true, "https://example.org"},
        {"Id suivi d'un blanc", [](auto& c) { c[1] = "7 "; }, false},
        {"Id précédé d'un retour chariot", [](auto& c) { c[1] = "\r7"; }, false},
        {"volume précédé d'un octet nul", [](auto& c) { c[13] = std::string(1, '\0') + "250"; }, false},
        {"énergie précédée d'un contrôle",
         [](auto& c) {
             c[6] = "\x01"
                    "350";
         },
         false},
        {"volume décimal", [](auto& c) { c[13] = "1.5"; }, false},
        {"énergie non numérique", [](auto& c) { c[6] = "beaucoup"; }, false},
        {"marque d'ordre des octets", [](auto& c) { c[0] = "\xEF\xBB\xBF" + c[0]; }, false},
    };
    for (auto& k : cas) {
        auto champs = ChampsComplets();
        k.change(champs);
        TElement e;
        EXPECT_EQ(LitLigneElement(e, Ligne(champs)), k.bonne) << k.nom;
        if (!k.bonne) continue;
        EXPECT_EQ(e.Lien, k.lien) << k.nom;
        EXPECT_EQ(e.Poids, k.poids) << k.nom;
    }
    TElement e;
    EXPECT_FALSE(LitLigneElement(e, ""));
}

TEST_F(LigneElementTest, WritesNumbersExactly) {
    TElement e{
        .Genre = 1, .Id = -7, .Designation = "Sac", .Categorie = "Portage", .Poids = 250, .Volume = -3};
    e.Energie = 2147483647;
    EXPECT_EQ(LigneElement(e), "1\t-7\tSac\tPortage\t\t\t2147483647\t0\t0\t0\t\t\t250\t-3\t");
    const std::vector<std::pair<long double, std::string>> poids = {
        {250, "250"}, {0.5L, "0.5"}, {12.5L, "12.5"}, {0, "0"}, {1120.1L, "1120.1"}};
    for (auto [p, texte] : poids) {
        e.Poids = p;
        EXPECT_EQ(Decoupe(LigneElement(e), '\t')[12], texte);
    }
}

// The line format cannot carry a TAB, CR or LF inside a field: each becomes a blank, so the line keeps
// its 15 fields.
TEST_F(LigneElementTest, TabsAndLineEndsBecomeSpaces) {
    TElement e{.Genre = 1, .Id = 1, .Designation = "a\tb", .Categorie = "c\rd", .Poids = 1};
    e.Commentaire = "ligne 1\nligne 2\r\n";
    e.Lien = "http://x\t";
    std::string l = LigneElement(e);
    auto champs = Decoupe(l, '\t');
    ASSERT_EQ(champs.size(), 15u);
    EXPECT_EQ(champs[2], "a b");
    EXPECT_EQ(champs[3], "c d");
    EXPECT_EQ(champs[10], "ligne 1 ligne 2  ");
    EXPECT_EQ(champs[14], "http://x ");
    EXPECT_EQ(e.Designation, "a\tb"); // the entry itself is unchanged
}

// Random entries against a plain writer of their line: every field in turn, each TAB, CR and LF of a text
// made a blank. The texts mix control bytes, bytes above 127 and letters, at every position of every
// length, so that a blank is made wherever the byte stands.
TEST_F(LigneElementTest, LinesMatchAPlainJoinOfTheFields) {
    std::mt19937 g(2024);
    static const char choix[] = "\t\r\n\0\x0c\x0e\x1f \x7f\x80\x89\x8d\xc3\xa9\xff"
                                "aZ9/";
    const std::string octets(choix, sizeof choix - 1);
    auto texte = [&]() {
        std::string t(g() % 4 == 0 ? g() % 70 : g() % 20, 'a');
        for (char& c : t)
            c = g() % 3 == 0 ? octets[g() % octets.size()] : static_cast<char>('a' + g() % 26);
        return t;
    };
    auto entier = [&]() {
        const int32_t bords[] = {0, -1, 7, INT32_MIN, INT32_MAX};
        return g() % 3 == 0 ? bords[g() % 5] : static_cast<int32_t>(g());
    };
    auto plat = [](std::string t, bool tabAussi = true) {
        for (char& c : t)
            if ((tabAussi && c == '\t') || c == '\r' || c == '\n') c = ' ';
        return t;
    };
    const long double poids[] = {0, 250, 0.5L, 1120.1L, -3.25L, 1 / 3.0L, 1e20L, 99.995L};
    for (int i = 0; i < 3000; ++i) {
        TElement e{.Genre = entier(),
                   .Id = entier(),
                   .Designation = texte(),
                   .Categorie = texte(),
                   .Marque = texte(),
                   .Reference = texte(),
                   .Energie = entier(),
                   .Glucides = entier(),
                   .Lipides = entier(),
                   .Proteines = entier(),
                   .Commentaire = texte(),
                   .Etat = texte(),
                   .Poids = i % 2 ? poids[g() % 8] : static_cast<long double>(g() % 100000) / 10,
                   .Volume = entier(),
                   .Lien = texte()};
        const std::string attendu =
            Ligne({std::to_string(e.Genre), std::to_string(e.Id), plat(e.Designation), plat(e.Categorie),
                   plat(e.Marque), plat(e.Reference), std::to_string(e.Energie), std::to_string(e.Glucides),
                   std::to_string(e.Lipides), std::to_string(e.Proteines), plat(e.Commentaire), plat(e.Etat),
                   ReelEnTexte(e.Poids), std::to_string(e.Volume), plat(e.Lien)});
        ASSERT_EQ(LigneElement(e), attendu) << i;
        // The configuration lines keep their TABs.
        std::string suite = "x\r";
        AjouteSurUneLigne(suite, e.Commentaire, false);
        ASSERT_EQ(suite, "x\r" + plat(e.Commentaire, false)) << i;
    }
}

class FichierElementsTest : public TestInventaire {
protected:
    std::string Fichier() { return Chemin("Elements.txt"); }
    std::string Sauvegarde() { return Chemin("Elements.bak"); }

    // A tree holding one item node per entry of Elements, under one category, in array order.
    void ArbreDuCatalogue() {
        arbo.Items().Clear();
        TTreeNode* c = arbo.Items().AddChild(nullptr, "Tout");
        for (TElement& e : Elements)
            arbo.Items().AddChildObject(c, e.Designation, &e)->SetImageIndex(ImgElement);
    }

    TTreeView arbo;
};

// Bad lines each give one message and are skipped; the good lines around them are read. The fixture has
// CR LF line ends, a comment holding a byte 0 and no line end after its last line.
TEST_F(FichierElementsTest, ReadsTheGoodLinesAndReportsEachBadOne) {
    for (int i = 0; i < 5; ++i)
        ws.AttendErreur(MsgIncorrect);
    LitElements(std::string(RANDOSAC_SOURCE_DIR) + "/tests/data/elements_mixte.txt", 'C');
    ASSERT_EQ(Elements.size(), 3u);
    EXPECT_EQ(Elements[0].Id, 10);
    EXPECT_EQ(Elements[0].Volume, 1000);
    EXPECT_EQ(Elements[1].Designation, "Barre");
    EXPECT_EQ(Elements[1].Genre, 0);
    EXPECT_EQ(Elements[2].Commentaire, std::string("Deux\0lignes", 11));
    EXPECT_EQ(Elements[2].Poids, 120.5L);
    EXPECT_EQ(Elements[2].Lien, "https://example.org/popote");
}

// LF, CR LF, CR, and no end after the last line all give the same entries.
TEST_F(FichierElementsTest, EveryKindOfLineEndIsRead) {
    const std::string l1 = "1\t1\ta\tc\t\t\t0\t0\t0\t0\t\t\t1\t0\t";
    const std::string l2 = "1\t2\tb\tc\t\t\t0\t0\t0\t0\t\t\t2\t0\t";
    for (const std::string fin : {"\n", "\r\n", "\r"}) {
        for (bool derniere : {true, false}) {
            EcritFichier(Fichier(), l1 + fin + l2 + (derniere ? fin : ""));
            LitElements(Fichier(), 'C');
            ASSERT_EQ(Elements.size(), 2u);
            EXPECT_EQ(Elements[1].Id, 2);
            EXPECT_EQ(Elements[1].Lien, "");
        }
    }
    // A blank line is a bad line.
    EcritFichier(Fichier(), l1 + "\n\n" + l2 + "\n");
    ws.AttendErreur(MsgIncorrect);
    LitElements(Fichier(), 'C');
    EXPECT_EQ(Elements.size(), 2u);
}

TEST_F(FichierElementsTest, ReadingReplacesOrAppendsToTheCatalogueByMode) {
    const std::string trois =
        "1\t7\ta\tc\t\t\t0\t0\t0\t0\t\t\t1\t0\t\n1\t8\tb\tc\t\t\t0\t0\t0\t0\t\t\t1\t0\t\n"
        "1\t9\td\tc\t\t\t0\t0\t0\t0\t\t\t1\t0\t\n";
    EcritFichier(Fichier(), trois);
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "x", .Categorie = "c"},
                TElement{.Genre = 1, .Id = 2, .Designation = "y", .Categorie = "c"}};
    LitElements(Fichier(), 'I');
    ASSERT_EQ(Elements.size(), 5u);
    EXPECT_EQ(Elements[0].Id, 1);
    EXPECT_EQ(Elements[2].Id, 7);
    EXPECT_EQ(Elements[4].Id, 9);
    LitElements(Fichier(), 'C');
    ASSERT_EQ(Elements.size(), 3u);
    EXPECT_EQ(Elements[0].Id, 7);
}

// A missing file and a file that exists but cannot be opened read as nothing, without a message (none is
// scripted), and leave the catalogue as it was.
TEST_F(FichierElementsTest, AMissingOrUnreadableFileLeavesTheCatalogueAsItWas) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "x", .Categorie = "c"}};
    LitElements(Fichier(), 'C');
    EXPECT_EQ(Elements.size(), 1u);
    Socket socket(Fichier());
    LitElements(Fichier(), 'C');
    EXPECT_EQ(Elements.size(), 1u);
}

// Written then read, every field comes back; the byte 0 of a comment stays one byte in one line.
TEST_F(FichierElementsTest, WritingThenReadingGivesTheSameEntries) {
    TElement a{.Genre = 1,
               .Id = 2147483646,
               .Designation = "Réchaud",
               .Categorie = "Cuisine/Feu",
               .Poids = 0.5L,
               .Volume = 250};
    a.Commentaire = std::string("un\0deux\0trois", 13);
    a.Lien = "https://example.org/r";
    a.Marque = "Optimus";
    TElement b{.Genre = 1, .Id = -1, .Designation = "Sel", .Categorie = "Vivres", .Poids = 12.5L};
    b.Genre = 0;
    b.Energie = -5;
    Elements = {
        a, b,
        TElement{.Genre = 1, .Designation = "Tente", .Categorie = "Abri", .Poids = 1250.75L, .Volume = 3000}};
    ArbreDuCatalogue();
    EnregistreElements(arbo);
    const std::string texte = ContenuFichier(Fichier());
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 3);
    EXPECT_EQ(texte.back(), '\n');
    const TElements avant = Elements;
    LitElements(Fichier(), 'C');
    ASSERT_EQ(Elements.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(LigneElement(Elements[i]), LigneElement(avant[i]));
    EXPECT_EQ(Elements[0].Commentaire, a.Commentaire);
}

// The file follows the tree: item nodes in tree order, categories skipped, an entry without node left out.
TEST_F(FichierElementsTest, WritesInTreeOrder) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "a", .Categorie = "X"},
                TElement{.Genre = 1, .Id = 2, .Designation = "b", .Categorie = "Y"},
                TElement{.Genre = 1, .Id = 3, .Designation = "c", .Categorie = "X"},
                TElement{.Genre = 1, .Id = 4, .Designation = "sans noeud", .Categorie = "Z"}};
    TTreeNode* y = arbo.Items().AddChild(nullptr, "Y");
    arbo.Items().AddChildObject(y, "b", &Elements[1]);
    TTreeNode* x = arbo.Items().AddChild(nullptr, "X");
    arbo.Items().AddChild(x, "vide");
    arbo.Items().AddChildObject(x, "c", &Elements[2]);
    arbo.Items().AddChildObject(x, "a", &Elements[0]);
    EnregistreElements(arbo);
    EXPECT_EQ(ContenuFichier(Fichier()), LigneElement(Elements[1]) + "\n" + LigneElement(Elements[2]) + "\n" +
                                             LigneElement(Elements[0]) + "\n");
}

// Without a data folder: the first save creates it, leaves an empty backup; the second save keeps the
// first catalogue in the backup; no temporary file is left.
TEST_F(FichierElementsTest, TheSecondSaveKeepsTheFirstCatalogueAsBackup) {
    RepDonnees = Chemin("Data/");
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "a", .Categorie = "X", .Poids = 250}};
    ArbreDuCatalogue();
    EnregistreElements(arbo);
    const std::string premier = ContenuFichier(RepDonnees + "Elements.txt");
    EXPECT_EQ(premier, LigneElement(Elements[0]) + "\n");
    EXPECT_TRUE(fs::exists(RepDonnees + "Elements.bak"));
    EXPECT_EQ(ContenuFichier(RepDonnees + "Elements.bak"), "");

    Elements.push_back(TElement{.Genre = 1, .Id = 2, .Designation = "b", .Categorie = "X", .Poids = 0.5L});
    ArbreDuCatalogue();
    EnregistreElements(arbo);
    EXPECT_EQ(ContenuFichier(RepDonnees + "Elements.bak"), premier);
    EXPECT_EQ(ContenuFichier(RepDonnees + "Elements.txt"), premier + LigneElement(Elements[1]) + "\n");
    EXPECT_EQ(NomsDuDossier(RepDonnees), (std::vector<std::string>{"Elements.bak", "Elements.txt"}));
}

// A backup name that cannot be taken (a folder stands there): the message, and the catalogue file keeps
// its content.
TEST_F(FichierElementsTest, AnImpossibleBackupRotationWritesNothing) {
    EcritFichier(Fichier(), "ancien\n");
    fs::create_directory(Sauvegarde());
    EcritFichier(Sauvegarde() + "/dedans", "x");
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "a", .Categorie = "X"}};
    ArbreDuCatalogue();
    ws.AttendErreur(MsgSauvegarde);
    EnregistreElements(arbo);
    EXPECT_EQ(ContenuFichier(Fichier()), "ancien\n");
    EXPECT_EQ(NomsDuDossier(Dossier()), (std::vector<std::string>{"Elements.bak", "Elements.txt"}));
}

// The missing catalogue file cannot even be created (its folder is two levels deep): the error goes to
// the caller, without a message.
TEST_F(FichierElementsTest, AFileThatCannotBeCreatedFails) {
    RepDonnees = Chemin("a/b/");
    ArbreDuCatalogue();
    EXPECT_THROW(EnregistreElements(arbo), EInOutError);
}

// A catalogue far larger than the blocks it is written in, with texts longer than a block at the start and
// in the middle: every line, whole and in order.
TEST_F(FichierElementsTest, ALargeCatalogueIsWrittenWhole) {
    for (int i = 0; i < 4000; ++i)
        Elements.push_back(TElement{.Genre = 1,
                                    .Id = i,
                                    .Designation = "Article " + std::to_string(i),
                                    .Categorie = "Rayon/Étagère " + std::to_string(i % 7),
                                    .Commentaire = std::string(static_cast<size_t>(i % 300), 'c'),
                                    .Poids = i / 10.0L});
    Elements[0].Commentaire = std::string(700 * 1024, 'd');
    Elements[2000].Lien = std::string(1500 * 1024, 'l');
    ArbreDuCatalogue();
    EnregistreElements(arbo);
    std::string attendu;
    for (const TElement& e : Elements)
        attendu += LigneElement(e) + "\n";
    const std::string texte = ContenuFichier(Fichier());
    ASSERT_EQ(texte.size(), attendu.size());
    EXPECT_TRUE(texte == attendu);
}

// A write error (here a full disk): the catalogue message, and the catalogue and its backup keep what
// they had, also when the retry fails again.
TEST_F(FichierElementsTest, AWriteErrorIsReported) {
    EcritFichier(Fichier(), "precedent\n");
    EcritFichier(Sauvegarde(), "avant\n");
    for (int i = 0; i < 50; ++i)
        Elements.push_back(TElement{
            .Genre = 1, .Id = i, .Designation = "Article numéro " + std::to_string(i), .Categorie = "X"});
    ArbreDuCatalogue();
    for (int essai = 0; essai < 2; ++essai) {
        LimiteTailleFichiers limite(100);
        ws.AttendErreur(MsgAffaires);
        EnregistreElements(arbo);
        EXPECT_EQ(ContenuFichier(Fichier()), "precedent\n");
        EXPECT_EQ(ContenuFichier(Sauvegarde()), "avant\n");
        EXPECT_EQ(NomsDuDossier(Dossier()), (std::vector<std::string>{"Elements.bak", "Elements.txt"}));
    }
}

} // namespace
