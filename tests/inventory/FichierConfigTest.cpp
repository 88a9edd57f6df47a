#include "inventory/FichierConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "OutilsTest.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

const std::string MsgSauvegarde = "Le fichier de sauvegarde n'a pas pu être enregistré";

std::string MsgLu(const std::string& nom) {
    return "Le fichier de configuration \"" + nom + "\" n'a pas pu être lu";
}
std::string MsgEnregistre(const std::string& nom) {
    return "Le fichier de configuration \"" + nom + "\" n'a pas pu être enregistré";
}

class FichierConfigTest : public TestInventaire {
protected:
    void SetUp() override {
        TestInventaire::SetUp();
        Elements = {TElement{.Genre = 1,
                             .Id = 11,
                             .Designation = "Tente",
                             .Categorie = "Abri",
                             .Poids = 1290,
                             .Volume = 3500},
                    TElement{.Genre = 1,
                             .Id = 22,
                             .Designation = "Réchaud",
                             .Categorie = "Cuisine",
                             .Poids = 5,
                             .Volume = 400},
                    TElement{.Genre = 1,
                             .Id = 33,
                             .Designation = "Barre",
                             .Categorie = "Vivres",
                             .Poids = 50,
                             .Volume = 60},
                    TElement{.Genre = 1,
                             .Id = 44,
                             .Designation = "Sans noeud",
                             .Categorie = "Vivres",
                             .Poids = 1,
                             .Volume = 1}};
        TTreeNode* c = arbo.Items().AddChild(nullptr, "Tout");
        for (size_t i = 0; i < 3; ++i)
            arbo.Items().AddChildObject(c, Elements[i].Designation, &Elements[i])->SetImageIndex(ImgElement);
    }

    // An item row as a drop or a load makes it (its number texts do not matter to the writer).
    void Ligne(TListView& l, size_t i, const std::string& quantite) {
        TListItem* it = l.Items().Add();
        it->Data = &Elements[i];
        it->SetCaption(Elements[i].Designation);
        for (const char* s : {quantite.c_str(), "?", "?"})
            it->SubItems().Add(s);
    }
    void EnTete(TListView& l, const std::string& titre) {
        TListItem* it = l.Items().Add();
        it->SetCaption(titre);
        it->SetImageIndex(ImgEnTete);
    }

    // Each row as text: caption, sub-items, the Id of its entry, and whether it has the header image.
    static std::vector<std::string> Lignes(const TListView& l) {
        std::vector<std::string> r;
        for (int i = 0; i < l.Items().Count(); ++i) {
            const TListItem* it = l.Items().Item(i);
            std::string s = it->Caption();
            for (const std::string& t : it->SubItems().All())
                s += "|" + t;
            if (it->Data) s += " #" + std::to_string(static_cast<TElement*>(it->Data)->Id);
            if (it->ImageIndex() == ImgEnTete) s += " [en-tête]";
            if (it->ImageIndex() != ImgEnTete && it->ImageIndex() != -1) s += " [image]";
            r.push_back(s);
        }
        return r;
    }

    bool Lit(const std::string& contenu, char mode = 'C') {
        EcritFichier(Chemin("conf.trk"), contenu);
        return LitConfiguration(Chemin("conf.trk"), sac, surSoi, arbo, mode);
    }

    TTreeView arbo;
    TListView sac, surSoi;
};

using Textes = std::vector<std::string>;

// Written then loaded (also with CR LF line ends, and merged), the rows come back in order, captioned
// with the entries' current designations, their quantities as typed, weight and volume recomputed.
TEST_F(FichierConfigTest, WritingThenLoadingGivesTheSameLists) {
    Ligne(sac, 0, "1");
    EnTete(sac, "Repas du soir");
    Ligne(sac, 1, "2.50");
    Ligne(sac, 0, "3");
    Ligne(surSoi, 2, "1");
    Ligne(surSoi, 1, "1");
    NomConf = "Tour du Mont Blanc";
    NbJours = 2.5L;
    ConfModifiee = true;
    const std::string fichier = Chemin("tmb.trk");
    ASSERT_TRUE(EcritConfiguration(fichier, sac, surSoi));
    EXPECT_EQ(FichierConf, fichier);
    EXPECT_FALSE(ConfModifiee);
    EXPECT_FALSE(ConfEnregistree); // the save-as command's business
    const std::string contenu = ContenuFichier(fichier);
    EXPECT_EQ(contenu,
              "Tour du Mont Blanc\n2.5\n11\t1\tTente\n-1\tEn-tête\tRepas du soir\n22\t2.50\tRéchaud\n"
              "11\t3\tTente\n**\n33\t1\tBarre\n22\t1\tRéchaud\n");

    Elements[0].Designation = "Tente 2 places";
    const Textes sacAttendu = {"Tente 2 places|1|1290|3.50 #11", "Repas du soir [en-tête]",
                               "Réchaud|2.50|12|1.00 #22", "Tente 2 places|3|3870|10.50 #11"};
    const Textes surSoiAttendu = {"Barre|1|50|0.06 #33", "Réchaud|1| 5|0.40 #22"};
    std::string crlf;
    for (char c : contenu)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& texte : {contenu, crlf}) {
        sac.Items().Clear();
        EnTete(surSoi, "remplacé");
        NomConf = "autre";
        NbJours = 1;
        ConfModifiee = true;
        ConfEnregistree = false;
        ASSERT_TRUE(Lit(texte));
        EXPECT_EQ(Lignes(sac), sacAttendu);
        EXPECT_EQ(Lignes(surSoi), surSoiAttendu);
        EXPECT_EQ(NomConf, "Tour du Mont Blanc");
        EXPECT_EQ(NbJours, 2.5L);
        EXPECT_FALSE(ConfModifiee);
        EXPECT_TRUE(ConfEnregistree);
    }
    // Merging appends the file's rows to each list.
    ASSERT_TRUE(Lit(contenu, 'F'));
    EXPECT_EQ(sac.Items().Count(), 8);
    EXPECT_EQ(Lignes(surSoi)[3], surSoiAttendu[1]);
}

TEST_F(FichierConfigTest, AnEmptyConfigurationWritesAndLoadsAsEmpty) {
    ASSERT_TRUE(EcritConfiguration(Chemin("vide.trk"), sac, surSoi));
    EXPECT_EQ(ContenuFichier(Chemin("vide.trk")), "\n1\n**\n");
    // Three lines load as an empty configuration; ConfVide is left to the caller.
    Ligne(sac, 0, "1");
    EnTete(surSoi, "x");
    ConfVide = true;
    ASSERT_TRUE(Lit("Nom\n3\n**\n"));
    EXPECT_TRUE(Lignes(sac).empty());
    EXPECT_TRUE(Lignes(surSoi).empty());
    EXPECT_EQ(NbJours, 3);
    EXPECT_TRUE(ConfVide);
    ConfVide = false;
    ASSERT_TRUE(Lit("Nom\n3\n**"));
    EXPECT_FALSE(ConfVide);
}

// Without the separator, every line is a bag row until the end of the file, whose empty line fails: the
// bag rows read stay, the worn list is not emptied, the state of a complete read is not set.
TEST_F(FichierConfigTest, WithoutTheSeparatorTheReadFailsAndKeepsTheBagRowsRead) {
    EnTete(surSoi, "gardé");
    ConfModifiee = true;
    ws.AttendErreur(MsgLu("Nom"));
    EXPECT_FALSE(Lit("Nom\n1\n11\t1\tTente\n-1\tEn-tête\tT\n"));
    EXPECT_EQ(Lignes(sac), (Textes{"Tente|1|1290|3.50 #11", "T [en-tête]"}));
    EXPECT_EQ(Lignes(surSoi), Textes{"gardé [en-tête]"});
    EXPECT_FALSE(ConfVide);
    EXPECT_TRUE(ConfModifiee);
    EXPECT_FALSE(ConfEnregistree);
}

// A row whose entry is not in the tree (gone, or never there) gives one warning naming field 3 and no row;
// the rest of the file is read.
TEST_F(FichierConfigTest, ARowWhoseEntryIsGoneIsWarnedAboutAndSkipped) {
    ws.AttendMessage("L'article \"Piolet\" ne figure plus dans l'inventaire", mtWarning, {mbOK}, mrOK);
    ws.AttendMessage("L'article \"Sans noeud\" ne figure plus dans l'inventaire", mtWarning, {mbOK}, mrOK);
    EXPECT_TRUE(
        Lit("Nom\n1\n11\t1\tTente\n99\t1\tPiolet\n-1\tEn-tête\tA\n**\n44\t2\tSans noeud\n33\t2\tBarre\n"));
    EXPECT_EQ(Lignes(sac), (Textes{"Tente|1|1290|3.50 #11", "A [en-tête]"}));
    EXPECT_EQ(Lignes(surSoi), Textes{"Barre|2|100|0.12 #33"});
}

// Each of these lines fails as a row: the read error, the rows before it stay, nothing of it is added.
TEST_F(FichierConfigTest, EachBadRowLineFailsTheReadAndKeepsTheRowsBefore) {
    struct Cas {
        std::string lignes;
        Textes surSoi;
    };
    const std::vector<Cas> cas = {
        {"11\t1\tTente\n\n**\n", {"avant"}},                             // an empty row line
        {"11\t1\tTente\n** \n**\n", {"avant"}},                          // not quite the separator
        {"11\t1\tTente\nsans tabulation\n**\n", {"avant"}},              // no TAB: empty Id
        {"11\t1\tTente\n12a\t1\tx\n**\n", {"avant"}},                    // Id not a number
        {"11\t1\tTente\n11\tdeux\tTente\n**\n", {"avant"}},              // quantity not a number
        {"11\t1\tTente\n11\t1,5\tTente\n**\n", {"avant"}},               // ',' is no decimal separator
        {"11\t1\tTente\n11\t\tTente\n**\n", {"avant"}},                  // empty quantity
        {"11\t1\tTente\n**\n33\t1\tBarre\n\n", {"Barre|1|50|0.06 #33"}}, // empty line after the last row
    };
    for (const Cas& k : cas) {
        sac.Items().Clear();
        surSoi.Items().Clear();
        EnTete(surSoi, "avant");
        ws.AttendErreur(MsgLu("Nom"));
        EXPECT_FALSE(Lit("Nom\n1\n" + k.lignes)) << k.lignes;
        EXPECT_EQ(Lignes(sac), Textes{"Tente|1|1290|3.50 #11"}) << k.lignes;
        Textes worn = Lignes(surSoi);
        for (std::string& l : worn)
            if (auto p = l.find(" [en-tête]"); p != std::string::npos) l.erase(p);
        EXPECT_EQ(worn, k.surSoi) << k.lignes;
    }
}

TEST_F(FichierConfigTest, HeadersKeepTheirTitles) {
    const std::string titre(300, 'a');
    ASSERT_TRUE(Lit("Nom\n1\n-1\tEn-tête\t" + titre + "\n-1\tDeux champs\n-1\tEn-tête\ta\tb\n**\n"));
    const Textes sacAttendu = {std::string(247, 'a') + " [en-tête]", "Deux champs [en-tête]",
                               "a\tb [en-tête]"};
    EXPECT_EQ(Lignes(sac), sacAttendu);
    // Written back, a title keeps its TAB but not a line end, which would break the file.
    sac.Items().Item(1)->SetCaption("deux\nlignes");
    NomConf = "nom\r";
    ASSERT_TRUE(EcritConfiguration(Chemin("t.trk"), sac, surSoi));
    EXPECT_EQ(ContenuFichier(Chemin("t.trk")), "nom \n1\n-1\tEn-tête\t" + std::string(247, 'a') +
                                                   "\n-1\tEn-tête\tdeux lignes\n-1\tEn-tête\ta\tb\n**\n");
}

// An empty file: the name becomes empty, line 2 fails; the bag list was emptied, the worn list was not.
TEST_F(FichierConfigTest, AnEmptyFileFailsAtLineTwoAndEmptiesOnlyTheBag) {
    NomConf = "Ancien";
    Ligne(sac, 0, "1");
    EnTete(surSoi, "gardé");
    ws.AttendErreur(MsgLu(""));
    EXPECT_FALSE(Lit(""));
    EXPECT_EQ(NomConf, "");
    EXPECT_TRUE(Lignes(sac).empty());
    EXPECT_EQ(surSoi.Items().Count(), 1);
}

// A line 2 that is not a number fails the read and leaves the number of days as it was.
TEST_F(FichierConfigTest, AnUnreadableSecondLineKeepsTheNumberOfDays) {
    for (const std::string contenu : {"Nom\n", "Nom\ndeux\n", "Nom\n1,5\n11\t1\tTente\n**\n"}) {
        NbJours = 4;
        ws.AttendErreur(MsgLu("Nom"));
        EXPECT_FALSE(Lit(contenu)) << contenu;
        EXPECT_EQ(NbJours, 4) << contenu;
    }
}

// A missing file changes nothing and says nothing; one that cannot be opened gives the error with the
// former name, after the bag list was emptied.
TEST_F(FichierConfigTest, AMissingFileChangesNothingAndAnUnreadableOneIsReported) {
    NomConf = "Ancien";
    NbJours = 4;
    Ligne(sac, 0, "1");
    EXPECT_FALSE(LitConfiguration(Chemin("absent.trk"), sac, surSoi, arbo, 'C'));
    EXPECT_EQ(sac.Items().Count(), 1);
    EXPECT_EQ(NomConf, "Ancien");
    Socket socket(Chemin("socket.trk"));
    ws.AttendErreur(MsgLu("Ancien"));
    EXPECT_FALSE(LitConfiguration(Chemin("socket.trk"), sac, surSoi, arbo, 'C'));
    EXPECT_EQ(sac.Items().Count(), 0);
    EXPECT_EQ(NbJours, 4);
}

// An entry whose Id is -1 stays an item row through a save and a load; it does not come back as a header.
TEST_F(FichierConfigTest, AnEntryWithIdMinusOneStaysAnItemRow) {
    Elements[2].Id = -1;
    Ligne(sac, 2, "2");
    ASSERT_TRUE(EcritConfiguration(Chemin("conf.trk"), sac, surSoi));
    sac.Items().Clear();
    ASSERT_TRUE(LitConfiguration(Chemin("conf.trk"), sac, surSoi, arbo, 'C'));
    EXPECT_EQ(Lignes(sac), Textes{"Barre|2|100|0.12 #-1"});
}

// The first save under a new name leaves an empty backup beside the file; the next one keeps the first.
TEST_F(FichierConfigTest, SavingKeepsBackups) {
    RepDonnees = Chemin("Data/");
    fs::create_directory(RepDonnees);
    const std::string fichier = Chemin("rando.trk");
    Ligne(sac, 0, "1");
    ASSERT_TRUE(EcritConfiguration(fichier, sac, surSoi));
    EXPECT_TRUE(fs::exists(Chemin("rando.bak")));
    EXPECT_EQ(ContenuFichier(Chemin("rando.bak")), "");
    const std::string premier = ContenuFichier(fichier);
    Ligne(sac, 1, "2");
    ASSERT_TRUE(EcritConfiguration(fichier, sac, surSoi));
    EXPECT_EQ(ContenuFichier(Chemin("rando.bak")), premier);
    EXPECT_TRUE(NomsDuDossier(RepDonnees).empty()); // no temporary file left
}

// A missing folder is created, one level only; deeper, the write fails with its message and the state
// stays as it was.
TEST_F(FichierConfigTest, AMissingFolderIsCreatedOneLevelDeepOnly) {
    NomConf = "Nom";
    ASSERT_TRUE(EcritConfiguration(Chemin("nouveau/rando.trk"), sac, surSoi));
    EXPECT_EQ(ContenuFichier(Chemin("nouveau/rando.trk")), "Nom\n1\n**\n");
    ConfModifiee = true;
    ws.AttendErreur(MsgEnregistre("Nom"));
    EXPECT_FALSE(EcritConfiguration(Chemin("a/b/rando.trk"), sac, surSoi));
    EXPECT_FALSE(fs::exists(Chemin("a")));
    EXPECT_TRUE(ConfModifiee);
    EXPECT_EQ(FichierConf, Chemin("nouveau/rando.trk"));
}

// The backup name cannot be taken (a folder stands there): the backup message, and neither the file nor
// its backup changes.
TEST_F(FichierConfigTest, AnImpossibleBackupRotationChangesNeitherFile) {
    EcritFichier(Chemin("rando.trk"), "courant");
    fs::create_directory(Chemin("rando.bak"));
    EcritFichier(Chemin("rando.bak/ancien"), "ancien");
    Ligne(sac, 0, "1");
    ConfModifiee = true;
    ws.AttendErreur(MsgSauvegarde);
    EXPECT_FALSE(EcritConfiguration(Chemin("rando.trk"), sac, surSoi));
    EXPECT_EQ(ContenuFichier(Chemin("rando.trk")), "courant");
    EXPECT_EQ(ContenuFichier(Chemin("rando.bak/ancien")), "ancien");
    EXPECT_EQ(NomsDuDossier(Dossier()), (Textes{"rando.bak", "rando.trk"}));
    EXPECT_TRUE(ConfModifiee);
    EXPECT_EQ(FichierConf, "");
}

// A configuration on another file system than the data folder (a memory file system standing for a USB
// stick) is saved again and again, each time keeping the previous save in its backup.
TEST_F(FichierConfigTest, SavesOnAnotherFileSystemKeepThePreviousSaveAsBackup) {
    struct stat donnees {
    }, autre{};
    if (stat("/dev/shm", &autre) != 0 || stat(RepDonnees.c_str(), &donnees) != 0 ||
        autre.st_dev == donnees.st_dev)
        GTEST_SKIP() << "no other file system than the data folder's";
    std::string modele = "/dev/shm/randosac_cle_XXXXXX";
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    const std::string cle = modele + "/";
    const std::string fichier = cle + "rando.trk";
    std::string precedent;
    for (const char* quantite : {"1", "2", "3"}) {
        SCOPED_TRACE(quantite);
        sac.Items().Clear();
        Ligne(sac, 0, quantite);
        EXPECT_TRUE(EcritConfiguration(fichier, sac, surSoi));
        EXPECT_EQ(ContenuFichier(fichier), std::string("\n1\n11\t") + quantite + "\tTente\n**\n");
        EXPECT_EQ(ContenuFichier(cle + "rando.bak"), precedent);
        precedent = ContenuFichier(fichier);
    }
    EXPECT_EQ(NomsDuDossier(cle), (Textes{"rando.bak", "rando.trk"}));
    EXPECT_TRUE(NomsDuDossier(RepDonnees).empty());
    fs::remove_all(cle);
}

} // namespace
