// The configuration commands of the main window: new, load, merge, save, save under a name, quit, and the
// close query, driven through the menus and tool buttons with every dialog scripted.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "FenetreListes.h"

namespace {

namespace fs = std::filesystem;
using namespace listes;

const std::string QuestionModifiee = "La configuration est cours a été modifiée, l'enregistrer ?";
const std::string QuestionNonEnregistree = "La configuration est cours n'est pas enregistrée, le faire ?";
const std::string TitreNom = "Nom de la configuration";
const std::string InviteNom = "Exemple : Trek été 2 jours";
const std::string SansNom = "     Configuration non enregistrée";

// Two configurations of the catalogue below, as the program writes them.
const std::string FichierA =
    "Trek A\n2\n11\t1\tTente\n-1\tEn-tête\tCuisine\n22\t1\tRéchaud\n**\n44\t1\tVeste\n";
const std::string FichierB = "Trek B\n3.5\n33\t4\tBarre\n**\n22\t2\tRéchaud\n";

// The main window started on a catalogue of four entries, under a desktop whose decimal separator is ','
// (the catalogue's whole numbers read alike under both).
class ConfigCommandesTest : public FenetreListes {
protected:
    void SetUp() override {
        FenetreListes::SetUp();
        catalogue = QuatreAffaires();
        Redemarre();
    }

    // The program started afresh on the same folder.
    void Redemarre() {
        Application.Reset();
        SetWidgetSet(&ws);
        ws.Termine = false;
        Elements.clear();
        FixeSepDecimal(',');
        Demarre();
    }

    std::string Data(const std::string& nom) { return RepDonnees + nom; }

    // The files of the data folder, sorted.
    Textes NomsData() {
        Textes noms;
        for (const auto& e : fs::directory_iterator(RepDonnees))
            noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    // Deletes row i of the list with the Delete key.
    void Supprime(TListView& l, int i) {
        Presse(l, SurLigne(l, i));
        Touche(F(), VK_DELETE);
    }

    Textes Totaux() {
        return {F().edTotPSa->Text(), F().edTotVSa->Text(), F().edTotPSo->Text(), F().edTotVSo->Text()};
    }

    // The user's commands, through the tool bar and the menu.
    void Charge(const std::string& fichier) {
        ws.AttendOuverture(TFichierAttendu::Choisi(fichier).Dans(RepDonnees).Filtre(1));
        Clique(*F().ToolCharger);
    }
    void Fusionne(const std::string& fichier) {
        ws.AttendOuverture(TFichierAttendu::Choisi(fichier).Dans(RepDonnees).Filtre(1));
        Clique(*F().ToolFusion);
    }
    void Quitte() { ChoisitMenu(*F().MenuQuitter); }

    // Whether the program ended, forgotten for the next question.
    bool Fini() {
        const bool fini = ws.Termine;
        ws.Termine = false;
        return fini;
    }

    // Trek A loaded from the data folder.
    void ChargeA() {
        EcritFichier(Data("a.trk"), FichierA);
        Charge(Data("a.trk"));
        ASSERT_EQ(Sac().Items().Count(), 3);
    }
};

// Quitting at start-up, and after new with no row added, asks nothing; the desktop's separator is back.
TEST_F(ConfigCommandesTest, QuittingWithoutChangesAsksNothing) {
    EXPECT_EQ(SepDecimal(), '.');
    Quitte();
    EXPECT_TRUE(Fini());
    EXPECT_EQ(SepDecimal(), ',');

    FixeSepDecimal('.');
    ChoisitMenu(*F().MenuNouvConf);
    Clique(*F().ToolQuitter);
    EXPECT_TRUE(Fini());
    EXPECT_EQ(SepDecimal(), ',');
    EXPECT_TRUE(ws.Journal.empty());
}

// The close query by the three flags, through "Quitter" and through the close box: the question asked, if
// any; Cancel keeps the program running, No ends it without writing.
TEST_F(ConfigCommandesTest, ClosingFollowsTheTableOfAnswers) {
    struct Cas {
        bool enregistree, vide, modifiee;
        const std::string* question; // none: the program ends at once
    };
    const Cas cas[] = {
        {false, true, false, nullptr},
        {false, true, true, nullptr},
        {false, false, false, &QuestionNonEnregistree},
        {false, false, true, &QuestionNonEnregistree},
        {true, true, true, &QuestionModifiee},
        {true, false, true, &QuestionModifiee},
        {true, true, false, nullptr},
        {true, false, false, nullptr},
    };
    for (const Cas& k : cas) {
        for (bool boutonFermer : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "enregistrée " << k.enregistree << ", vide " << k.vide << ", modifiée "
                         << k.modifiee << ", case de fermeture " << boutonFermer);
            auto Ferme = [&] {
                FixeSepDecimal('.');
                if (boutonFermer)
                    F().Close();
                else
                    Quitte();
            };
            ConfEnregistree = k.enregistree;
            ConfVide = k.vide;
            ConfModifiee = k.modifiee;
            F().Show();
            if (k.question) {
                ws.AttendMessage(*k.question, mtWarning, mbYesNoCancel, mrCancel);
                Ferme();
                EXPECT_FALSE(Fini());
                EXPECT_TRUE(F().Visible());
                EXPECT_EQ(SepDecimal(), '.');
                ws.AttendMessage(*k.question, mtWarning, mbYesNoCancel, mrNo);
            }
            Ferme();
            EXPECT_TRUE(Fini());
            EXPECT_EQ(SepDecimal(), ',');
            EXPECT_EQ(F().Visible(), !boutonFermer);
            ws.VerifieFin();
        }
    }
    EXPECT_EQ(NomsData(), Textes{"Elements.txt"}) << "nothing written";
}

// A loaded configuration with a row added: the modified question; Yes writes the loaded file and ends, No
// ends without writing, Cancel keeps the program running.
TEST_F(ConfigCommandesTest, QuittingAModifiedLoadedConfigurationAsksToSaveIt) {
    const std::string avecBarre =
        "Trek A\n2\n11\t1\tTente\n-1\tEn-tête\tCuisine\n22\t1\tRéchaud\n**\n44\t1\tVeste\n33\t1\tBarre\n";
    for (TModalResult reponse : {mrYes, mrNo, mrCancel}) {
        SCOPED_TRACE(reponse);
        Redemarre();
        ChargeA();
        EXPECT_EQ(F().Config->Caption(), "     Trek A");
        EXPECT_FALSE(ConfModifiee);
        EXPECT_TRUE(ConfEnregistree);
        // Loading then quitting asks nothing.
        Quitte();
        EXPECT_TRUE(Fini());

        Ajoute("Barre", SurSoi());
        ws.AttendMessage(QuestionModifiee, mtWarning, mbYesNoCancel, reponse);
        Quitte();
        EXPECT_EQ(Fini(), reponse != mrCancel);
        EXPECT_EQ(ContenuFichier(Data("a.trk")), reponse == mrYes ? avecBarre : FichierA);
        EXPECT_EQ(ConfModifiee, reponse != mrYes);
    }
}

// Rows added to a configuration never saved: the never-saved question; Yes asks the name (empty at
// first) then the file; cancelling either keeps the program running, through the close box as through
// "Quitter"; choosing both saves and ends.
TEST_F(ConfigCommandesTest, ANeverSavedConfigurationAsksForANameBeforeClosing) {
    Ajoute("Tente", Sac());
    Ajoute("Veste", SurSoi());
    for (bool boutonFermer : {false, true}) {
        auto Ferme = [&] { boutonFermer ? F().Close() : Quitte(); };
        ws.AttendMessage(QuestionNonEnregistree, mtWarning, mbYesNoCancel, mrYes);
        ws.AttendSaisie(TitreNom, InviteNom, "", std::nullopt);
        Ferme();
        EXPECT_FALSE(Fini());
        EXPECT_TRUE(F().Visible());

        ws.AttendMessage(QuestionNonEnregistree, mtWarning, mbYesNoCancel, mrYes);
        ws.AttendSaisie(TitreNom, InviteNom, "", "Week-end");
        ws.AttendEnregistrement(TFichierAttendu::Annule().Dans(RepDonnees).Filtre(1));
        Ferme();
        EXPECT_FALSE(Fini());
        EXPECT_TRUE(F().Visible());
        // The name typed stays; the panel keeps its caption.
        EXPECT_EQ(NomConf, "Week-end");
        EXPECT_EQ(F().Config->Caption(), SansNom);
        NomConf.clear();
    }
    EXPECT_EQ(NomsData(), Textes{"Elements.txt"}) << "nothing written";

    ws.AttendMessage(QuestionNonEnregistree, mtWarning, mbYesNoCancel, mrYes);
    ws.AttendSaisie(TitreNom, InviteNom, "", "Week-end");
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Data("week-end")).Dans(RepDonnees).Filtre(1));
    F().Close();
    EXPECT_TRUE(Fini());
    EXPECT_EQ(ContenuFichier(Data("week-end.trk")), "Week-end\n1\n11\t1\tTente\n**\n44\t1\tVeste\n");
}

// Save before new, load and merge, by the answer: Yes saves to the loaded file and goes on, No goes on
// without saving, Cancel stops the command before any dialog and changes nothing.
TEST_F(ConfigCommandesTest, AsksToSaveBeforeReplacing) {
    EcritFichier(Data("b.trk"), FichierB);
    const std::string aModifie =
        "Trek A\n2\n11\t1\tTente\n-1\tEn-tête\tCuisine\n22\t1\tRéchaud\n33\t1\tBarre\n**\n44\t1\tVeste\n";
    enum Commande { Nouvelle, Charger, Fusionner };
    for (Commande c : {Nouvelle, Charger, Fusionner}) {
        for (TModalResult reponse : {mrYes, mrNo, mrCancel}) {
            SCOPED_TRACE(testing::Message() << "commande " << c << ", réponse " << reponse);
            Redemarre();
            ChargeA();
            Ajoute("Barre", Sac());
            const Textes sacAvant = Lignes(Sac());
            ws.AttendMessage(QuestionModifiee, mtWarning, mbYesNoCancel, reponse);
            if (reponse != mrCancel && c != Nouvelle)
                ws.AttendOuverture(TFichierAttendu::Choisi(Data("b.trk")).Dans(RepDonnees).Filtre(1));
            switch (c) {
            case Nouvelle:
                ChoisitMenu(*F().MenuNouvConf);
                break;
            case Charger:
                ChoisitMenu(*F().MenuLitConf);
                break;
            case Fusionner:
                ChoisitMenu(*F().MenuFusionner);
                break;
            }
            ws.VerifieFin();
            EXPECT_EQ(ContenuFichier(Data("a.trk")), reponse == mrYes ? aModifie : FichierA);
            if (reponse == mrCancel) {
                EXPECT_EQ(Lignes(Sac()), sacAvant);
                EXPECT_TRUE(ConfModifiee);
                EXPECT_EQ(FichierConf, Data("a.trk"));
                continue;
            }
            EXPECT_FALSE(ConfModifiee);
            switch (c) {
            case Nouvelle:
                EXPECT_TRUE(Lignes(Sac()).empty());
                EXPECT_EQ(FichierConf, Data("a.trk"));
                break;
            case Charger:
                EXPECT_EQ(F().ModeLecture, 'C');
                EXPECT_EQ(Lignes(Sac()), Textes{"Barre|4|200|0.00"});
                EXPECT_EQ(FichierConf, Data("b.trk"));
                break;
            case Fusionner:
                EXPECT_EQ(F().ModeLecture, 'F');
                EXPECT_EQ(Sac().Items().Count(), static_cast<int>(sacAvant.size()) + 1);
                EXPECT_EQ(FichierConf, Data("b.trk"));
                break;
            }
        }
    }
}

// Yes before a load in a configuration never saved, then the name dialog cancelled: the load stops before
// its open dialog, the configuration unchanged.
TEST_F(ConfigCommandesTest, CancellingTheNameAfterYesKeepsTheListsAndDoesNotLoad) {
    Ajoute("Tente", Sac());
    ws.AttendMessage(QuestionModifiee, mtWarning, mbYesNoCancel, mrYes);
    ws.AttendSaisie(TitreNom, InviteNom, "", std::nullopt);
    Clique(*F().ToolCharger);
    ws.VerifieFin();
    EXPECT_EQ(Lignes(Sac()), Textes{"Tente|1|1290|3.50"});
    EXPECT_TRUE(ConfModifiee);
    EXPECT_FALSE(ConfEnregistree);
    EXPECT_EQ(FichierConf, "");
    EXPECT_EQ(F().ModeLecture, 'C');
}

// Rows added then all deleted in a configuration never saved: loading asks nothing.
TEST_F(ConfigCommandesTest, EmptiedListsAreReplacedByALoadWithoutAQuestion) {
    Ajoute("Tente", Sac());
    Ajoute("Veste", SurSoi());
    Supprime(Sac(), 0);
    Supprime(SurSoi(), 0);
    ASSERT_TRUE(ConfModifiee);
    ASSERT_TRUE(ConfVide);
    ChargeA();
    EXPECT_EQ(Lignes(SurSoi()), Textes{"Veste|1|350|2.00"});
}

// Load fills both lists, the panel, the totals and the state; a merge appends the other file's rows to
// each list and takes its name, number of days and file; quitting right after asks nothing.
TEST_F(ConfigCommandesTest, LoadingThenMerging) {
    ChargeA();
    EXPECT_EQ(Lignes(Sac()), (Textes{"Tente|1|1290|3.50", "[Cuisine]", "Réchaud|1|80|0.40"}));
    EXPECT_EQ(Lignes(SurSoi()), Textes{"Veste|1|350|2.00"});
    EXPECT_EQ(F().Config->Caption(), "     Trek A");
    EXPECT_EQ(Totaux(), (Textes{"1370", "3.90", "350", "2.00"}));
    EXPECT_EQ(NbJours, 2);
    EXPECT_EQ(FichierConf, Data("a.trk"));
    EXPECT_FALSE(ConfVide);
    EXPECT_TRUE(F().ActionEnrgConf->Enabled());
    EXPECT_TRUE(F().ActionFusionner->Enabled());
    EXPECT_FALSE(F().WBouffe->Visible());

    EcritFichier(Data("b.trk"), FichierB);
    Fusionne(Data("b.trk"));
    EXPECT_EQ(Lignes(Sac()),
              (Textes{"Tente|1|1290|3.50", "[Cuisine]", "Réchaud|1|80|0.40", "Barre|4|200|0.00"}));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"Veste|1|350|2.00", "Réchaud|2|160|0.80"}));
    EXPECT_EQ(F().Config->Caption(), "     Trek B");
    EXPECT_EQ(Totaux(), (Textes{"1570", "3.90", "510", "2.80"}));
    EXPECT_EQ(NomConf, "Trek B");
    EXPECT_EQ(NbJours, 3.5L);
    EXPECT_EQ(FichierConf, Data("b.trk"));
    EXPECT_FALSE(ConfModifiee);
    EXPECT_TRUE(ConfEnregistree);
    EXPECT_TRUE(F().WBouffe->Visible()) << "the merged food shows";
    Quitte();
    EXPECT_TRUE(Fini());
    EXPECT_EQ(ContenuFichier(Data("b.trk")), FichierB);
}

// Save under a name: the dialogs in the data folder, the name proposed is the current one; the panel shows
// the typed name without the blanks of a load; a name without extension gets ".trk"; an existing file is
// overwritten only when the user agrees.
TEST_F(ConfigCommandesTest, SavingUnderAnotherName) {
    ChargeA();
    Ajoute("Barre", Sac());
    ws.AttendSaisie(TitreNom, InviteNom, "Trek A", "Trek été");
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Data("ete")).Dans(RepDonnees).Filtre(1));
    Clique(*F().ToolEnrgConfSous);
    const std::string ete =
        "Trek "
        "été\n2\n11\t1\tTente\n-1\tEn-tête\tCuisine\n22\t1\tRéchaud\n33\t1\tBarre\n**\n44\t1\tVeste\n";
    EXPECT_EQ(ContenuFichier(Data("ete.trk")), ete);
    EXPECT_EQ(ContenuFichier(Data("a.trk")), FichierA);
    EXPECT_EQ(F().Config->Caption(), "Trek été");
    EXPECT_EQ(FichierConf, Data("ete.trk"));
    EXPECT_FALSE(ConfModifiee);
    EXPECT_TRUE(ConfEnregistree);

    // Over an existing file: refusing the overwrite keeps it; agreeing writes it.
    Ajoute("Tente", SurSoi());
    ws.AttendSaisie(TitreNom, InviteNom, "Trek été", "Trek A bis");
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Data("a.trk")).Ecrasement(false));
    ChoisitMenu(*F().MenuEnrgConfSous);
    EXPECT_EQ(ContenuFichier(Data("a.trk")), FichierA);
    EXPECT_EQ(F().Config->Caption(), "Trek été");
    EXPECT_TRUE(ConfModifiee);
    ws.AttendSaisie(TitreNom, InviteNom, "Trek A bis", "Trek A bis");
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Data("a.trk")).Ecrasement(true));
    ChoisitMenu(*F().MenuEnrgConfSous);
    EXPECT_EQ(ContenuFichier(Data("a.trk")).substr(0, 13), "Trek A bis\n2\n");
    EXPECT_EQ(ContenuFichier(Data("a.bak")), FichierA);
    EXPECT_EQ(F().Config->Caption(), "Trek A bis");
    Quitte();
    EXPECT_TRUE(Fini());
}

// Beside "bar" and "bar.trk", saving under a new name, under "bar" and under "bar.trk", whatever filter the
// user leaves selected: ".trk" is added only to a name that is not there; the dialog asks about the file
// that is then written, and every other file is left alone.
TEST_F(ConfigCommandesTest, SavingUnderANameAsksAboutAndWritesTheFilesOfTheTable) {
    struct Cas {
        std::string tape;
        std::string question, ecrit; // "" when no question
    };
    Ajoute("Tente", Sac());
    int n = 0;
    for (int filtre = 1; filtre <= 3; ++filtre)
        for (const Cas& c : {
                 Cas{"neuf", "", "neuf.trk"},
                 Cas{"bar", "bar", "bar"},
                 Cas{"bar.trk", "bar.trk", "bar.trk"},
             }) {
            SCOPED_TRACE(c.tape + " under filter " + std::to_string(filtre));
            const std::string dir = RepDonnees + "cas" + std::to_string(++n) + "/";
            EcritFichier(dir + "bar", "ancien bar\n");
            EcritFichier(dir + "bar.trk", "ancien bar.trk\n");
            ws.AttendSaisie(TitreNom, InviteNom, NomConf, "Trek");
            TFichierAttendu choix = TFichierAttendu::Choisi(dir + c.tape).Filtre(1).ChoisitFiltre(filtre);
            if (!c.question.empty()) choix.Ecrasement(true);
            ws.AttendEnregistrement(choix);
            ws.Ecrasements.clear();
            Clique(*F().ToolEnrgConfSous);
            EXPECT_EQ(ws.EnAttente(), 0u);
            EXPECT_EQ(ws.Ecrasements, c.question.empty() ? Textes{} : Textes{dir + c.question});
            EXPECT_EQ(FichierConf, dir + c.ecrit);
            // The file written holds the configuration; the others are as they were (beside the backup).
            std::map<std::string, std::string> fichiers,
                attendus{{"bar", "ancien bar\n"}, {"bar.trk", "ancien bar.trk\n"}};
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() != ".bak")
                    fichiers[e.path().filename().string()] = ContenuFichier(e.path().string());
            EXPECT_EQ(fichiers[c.ecrit].substr(0, 5), "Trek\n");
            attendus[c.ecrit] = fichiers[c.ecrit];
            EXPECT_EQ(fichiers, attendus);
        }
}

// New empties the lists and the totals, disables the commands that need rows and keeps the name, the
// panel and the file: rows added then saved go to the previous file under the previous name.
TEST_F(ConfigCommandesTest, ANewConfigurationThenSaving) {
    ChargeA();
    ChoisitMenu(*F().MenuNouvConf);
    EXPECT_TRUE(Lignes(Sac()).empty());
    EXPECT_TRUE(Lignes(SurSoi()).empty());
    EXPECT_EQ(Totaux(), (Textes{"0", "0.00", "0", "0.00"}));
    EXPECT_TRUE(ConfVide);
    EXPECT_FALSE(ConfModifiee);
    EXPECT_FALSE(ConfEnregistree);
    for (TAction* a : {F().ActionFusionner, F().ActionEnrgConfSous, F().ActionEnrgConf, F().ActionPrevisu,
                       F().ActionImprimer})
        EXPECT_FALSE(a->Enabled()) << a->Name;
    EXPECT_EQ(F().Config->Caption(), "     Trek A");
    EXPECT_EQ(FichierConf, Data("a.trk"));

    Ajoute("Réchaud", Sac());
    Clique(*F().ToolEnregistrer);
    EXPECT_EQ(ContenuFichier(Data("a.trk")), "Trek A\n2\n22\t1\tRéchaud\n**\n");
    EXPECT_TRUE(ConfEnregistree);
    EXPECT_FALSE(ConfModifiee);
    Quitte();
    EXPECT_TRUE(Fini());
}

// A load whose file cannot be read: the reader's message, the panel unchanged, the rows read before the
// failure kept (and counted in the totals); quitting then asks the never-saved question.
TEST_F(ConfigCommandesTest, AnUnreadableFileIsReportedAndWhatWasReadIsKept) {
    EcritFichier(Data("casse.trk"), "Cassé\n1\n11\t2\tTente\nligne abîmée\n**\n44\t1\tVeste\n");
    ws.AttendOuverture(TFichierAttendu::Choisi(Data("casse.trk")));
    ws.AttendErreur("Le fichier de configuration \"Cassé\" n'a pas pu être lu");
    Clique(*F().ToolCharger);
    EXPECT_EQ(Lignes(Sac()), Textes{"Tente|2|2580|7.00"});
    EXPECT_EQ(F().Config->Caption(), SansNom);
    EXPECT_EQ(Totaux()[0], "2580");
    EXPECT_EQ(FichierConf, Data("casse.trk"));
    EXPECT_FALSE(ConfModifiee);
    EXPECT_FALSE(ConfEnregistree);
    ws.AttendMessage(QuestionNonEnregistree, mtWarning, mbYesNoCancel, mrCancel);
    Quitte();
    EXPECT_FALSE(Fini());

    // A file chosen that does not exist: nothing read, nothing said.
    Charge(Data("absent.trk"));
    EXPECT_EQ(Lignes(Sac()), Textes{"Tente|2|2580|7.00"});
    EXPECT_EQ(FichierConf, Data("absent.trk"));
}

// Cancelling the open dialog changes nothing.
TEST_F(ConfigCommandesTest, ACancelledOpeningKeepsTheLoadedConfiguration) {
    ChargeA();
    ws.AttendOuverture(TFichierAttendu::Annule().Dans(RepDonnees).Filtre(1));
    // The dialog was left on another filter and folder by an earlier use.
    F().OpenDialog->FilterIndex = 3;
    F().OpenDialog->InitialDir = "/tmp";
    Clique(*F().ToolCharger);
    EXPECT_EQ(Sac().Items().Count(), 3);
    EXPECT_EQ(FichierConf, Data("a.trk"));
    EXPECT_EQ(F().Config->Caption(), "     Trek A");
}

// A save that fails while writing, at quitting: the message, the program goes on, the file keeps its
// previous content and the configuration is still marked modified; a later save succeeds.
TEST_F(ConfigCommandesTest, AFailedSaveIsReportedAndKeepsTheFileAndTheProgram) {
    ChargeA();
    Ajoute("Barre", Sac());
    ws.AttendMessage(QuestionModifiee, mtWarning, mbYesNoCancel, mrYes);
    ws.AttendErreur("Le fichier de configuration \"Trek A\" n'a pas pu être enregistré");
    {
        LimiteTailleFichiers limite(16);
        Quitte();
    }
    EXPECT_FALSE(Fini());
    EXPECT_EQ(ContenuFichier(Data("a.trk")), FichierA);
    EXPECT_TRUE(ConfModifiee);
    EXPECT_EQ(Lignes(Sac()).size(), 4u);

    ws.AttendMessage(QuestionModifiee, mtWarning, mbYesNoCancel, mrYes);
    Quitte();
    EXPECT_TRUE(Fini());
    EXPECT_EQ(
        ContenuFichier(Data("a.trk")),
        "Trek A\n2\n11\t1\tTente\n-1\tEn-tête\tCuisine\n22\t1\tRéchaud\n33\t1\tBarre\n**\n44\t1\tVeste\n");
}

} // namespace
