// Export and import of entries from the main window: the selection in the tree, the file dialogs, the
// files and photos written, the catalogue grown and its links to the configuration lists.
#include "FenetreListes.h"

#include <map>

#include "inventory/Echange.h"

namespace {

namespace fs = std::filesystem;
using namespace listes;

const std::string Question = "Import réussi. Voulez-vous enregistrer la liste des affaires actuelles "
                             "augmentée de celles de l'import ?";
const std::string MsgIncorrect =
    "La liste des affaires contient un élément incorrect. Il n'est pas pris en compte";

// Every file of the folder with its contents.
std::map<std::string, std::string> Contenus(const std::string& dossier) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(dossier))
        r[e.path().filename().string()] = ContenuFichier(e.path().string());
    return r;
}

Textes Noms(const std::string& dossier) {
    Textes r;
    for (const auto& e : fs::directory_iterator(dossier))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

class EchangeFenetreTest : public FenetreListes {
protected:
    void SetUp() override {
        FenetreListes::SetUp();
        Demarre();
    }

    std::string Data(const std::string& nom) { return RepDonnees + nom; }

    // A click with Ctrl on the node, as the headless tree lays out its visible rows.
    void ClicCtrl(const std::string& texte) {
        TTreeView& a = *F().Arborescence;
        TTreeNode* n = Noeud(texte);
        ASSERT_NE(n, nullptr);
        n->MakeVisible();
        int rangee = 0;
        for (TTreeNode* v = a.Items().GetFirstNode(); v && v != n; ++rangee) {
            if (v->Expanded() && v->HasChildren()) {
                v = v->GetFirstChild();
                continue;
            }
            while (v && !v->GetNextSibling())
                v = v->Parent();
            if (v) v = v->GetNextSibling();
        }
        ClicSouris(a, TMouseButton::mbLeft, (n->Level() + 1) * a.Indent + 4,
                   rangee * a.ItemHeight + a.ItemHeight / 2, ssCtrl);
    }

    // The lines of the entries of Elements with these Ids (the first of each), as a file holds them.
    std::string LignesDe(std::initializer_list<int32_t> ids) {
        std::string r;
        for (int32_t id : ids)
            for (const TElement& e : Elements)
                if (e.Id == id) {
                    r += LigneElement(e) + "\n";
                    break;
                }
        return r;
    }

    // Runs the import of fichier through the tool button: the reader reports its bad lines, the question
    // is answered, then an error may come.
    void Importe(const std::string& fichier, TModalResult reponse, int mauvaises = 0,
                 const std::string& erreurApres = {}) {
        ws.AttendOuverture(TFichierAttendu::Choisi(fichier).Dans(RepDonnees).Filtre(3));
        for (int i = 0; i < mauvaises; ++i)
            ws.AttendErreur(MsgIncorrect);
        ws.AttendMessage(Question, mtInformation, mbYesNo, reponse);
        if (!erreurApres.empty()) ws.AttendErreur(erreurApres);
        Clique(*F().ToolImportElem);
    }

    // Every item node and item row points at an entry of Elements.
    void LiensValides() {
        auto dans = [](void* p) {
            return p >= static_cast<void*>(Elements.data()) &&
                   p < static_cast<void*>(Elements.data() + Elements.size());
        };
        for (TTreeNode* n : F().Arborescence->Items().InOrder())
            if (n->Data) {
                EXPECT_TRUE(dans(n->Data)) << n->Text();
                if (dans(n->Data)) {
                    EXPECT_EQ(static_cast<TElement*>(n->Data)->Designation, n->Text());
                }
            }
        for (TListView* l : {&Sac(), &SurSoi()})
            for (int i = 0; i < l->Items().Count(); ++i)
                if (TListItem* it = l->Items().Item(i); it->Data) {
                    EXPECT_TRUE(dans(it->Data)) << it->Caption();
                }
    }

    // The paths of the tree's nodes, sorted: what the tree holds, whatever order it shows.
    Textes Arbre() {
        Textes r;
        for (TTreeNode* n : F().Arborescence->Items().InOrder())
            r.push_back(F().CheminNoeud(n));
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The name the export writes, for each ending of the chosen name under each filter of the main window's
// save dialog.
TEST_F(EchangeFenetreTest, ExportNameTakesTheExtensionOfTheChosenFilter) {
    TSaveDialog& d = *F().SaveDialog;
    struct Cas {
        std::string nom;
        std::string filtres[3];
    };
    const std::string dir = "/home/rando/un.dossier/";
    for (const Cas& c : {
             Cas{"sac.trk", {"sac.trk", "sac.xpl", "sac"}},
             Cas{"sac.xpl", {"sac.trk", "sac.xpl", "sac"}},
             Cas{"sac.XpL", {"sac.trk", "sac.xpl", "sac"}},
             Cas{"sac", {"sac.trk", "sac.xpl", "sac"}},
             Cas{"sac.txt", {"sac.txt", "sac.txt", "sac.txt"}},
             Cas{"sac.jpg", {"sac.jpg", "sac.jpg", "sac.jpg"}},
             Cas{"sac.", {"sac.", "sac.", "sac."}},
         }) {
        for (int filtre = 1; filtre <= 3; ++filtre) {
            SCOPED_TRACE(c.nom + " under filter " + std::to_string(filtre));
            d.FileName = dir + c.nom;
            d.FilterIndex = filtre;
            EXPECT_EQ(NomAvecExtension(d), dir + c.filtres[filtre - 1]);
        }
    }
}

TEST_F(EchangeFenetreTest, ExportWithNothingSelectedAsksForASelection) {
    ws.AttendMessage("Veuillez sélectionner un ou plusieurs éléments dans la liste des affaires",
                     mtInformation, {mbOK}, mrOK);
    ChoisitMenu(*F().MenuExportElem);
}

// Beside "bar" and "bar.trk", an export to a new name, to "bar" and to "bar.trk" under each filter: the file
// the dialog asks about (".trk" is added only to a name that is not there), the one the export asks about
// when it changes the name into an existing one, and the one written; every other file is left alone.
TEST_F(EchangeFenetreTest, ExportAsksAboutAndWritesTheFilesOfTheTable) {
    struct Cas {
        std::string tape;
        int filtre;
        std::string dialogue, exportation, ecrit; // "" when no question
    };
    F().Arborescence->SetSelected(Noeud("Gourde"));
    int n = 0;
    for (const Cas& c : {
             Cas{"neuf", 1, "", "", "neuf.trk"},
             Cas{"bar", 1, "bar", "bar.trk", "bar.trk"},
             Cas{"bar.trk", 1, "bar.trk", "", "bar.trk"},
             Cas{"neuf", 2, "", "", "neuf.xpl"},
             Cas{"bar", 2, "bar", "", "bar.xpl"},
             Cas{"bar.trk", 2, "bar.trk", "", "bar.xpl"},
             Cas{"neuf", 3, "", "", "neuf"},
             Cas{"bar", 3, "bar", "", "bar"},
             Cas{"bar.trk", 3, "bar.trk", "bar", "bar"},
         }) {
        SCOPED_TRACE(c.tape + " under filter " + std::to_string(c.filtre));
        const std::string dir = Chemin("cas" + std::to_string(++n) + "/");
        EcritFichier(dir + "bar", "ancien bar\n");
        EcritFichier(dir + "bar.trk", "ancien bar.trk\n");
        TFichierAttendu choix = TFichierAttendu::Choisi(dir + c.tape).Filtre(2).ChoisitFiltre(c.filtre);
        if (!c.dialogue.empty()) choix.Ecrasement(true);
        ws.AttendEnregistrement(choix);
        if (!c.exportation.empty())
            ws.AttendMessage(QuestionRemplacement(dir + c.exportation), mtConfirmation, mbYesNo, mrYes);
        ws.Ecrasements.clear();
        Clique(*F().ToolExportElem);
        EXPECT_EQ(ws.EnAttente(), 0u);
        EXPECT_EQ(ws.Ecrasements, c.dialogue.empty() ? Textes{} : Textes{dir + c.dialogue});
        std::map<std::string, std::string> attendus{{"bar", "ancien bar\n"}, {"bar.trk", "ancien bar.trk\n"}};
        attendus[c.ecrit] = LignesDe({1});
        EXPECT_EQ(Contenus(dir), attendus);
    }
}

// Three entries and a category chosen with Ctrl-clicks; the name typed without extension is written as
// ".xpl" under the export filter, the photos beside it; the dialog keeps the name for its next use.
TEST_F(EchangeFenetreTest, ExportWritesTheCtrlClickedEntriesInClickOrder) {
    EcritFichier(RepImages + "El4.jpg", "photo veste");
    fs::create_directories(Chemin("envoi"));
    for (const char* n : {"Veste", "Cuisine", "Gourde", "Popote"})
        ClicCtrl(n);
    ASSERT_EQ(F().Arborescence->SelectionCount(), 4);
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("envoi/sac")).Dans(RepDonnees).Filtre(2));
    ChoisitMenu(*F().MenuExportElem);
    EXPECT_EQ(ContenuFichier(Chemin("envoi/sac.xpl")), LignesDe({4, 1, 3}));
    EXPECT_EQ(Noms(Chemin("envoi")), (Textes{"Img", "sac.xpl"}));
    EXPECT_EQ(ContenuFichier(Chemin("envoi/Img/El4.jpg")), "photo veste");
    EXPECT_EQ(F().SaveDialog->FileName, Chemin("envoi/sac.xpl"));

    // Cancelled: nothing happens.
    ws.AttendEnregistrement(TFichierAttendu::Annule().Filtre(2));
    Clique(*F().ToolExportElem);
}

// The dialog asked about "sac.trk"; the export writes "sac.xpl", an earlier export: asked again, "Non"
// keeps it, "Oui" replaces it. A name kept as chosen is asked about once, by the dialog.
TEST_F(EchangeFenetreTest, ExportAsksBeforeReplacingAFileUnderTheChangedName) {
    EcritFichier(Chemin("sac.xpl"), "export précédent\n");
    F().Arborescence->SetSelected(Noeud("Gourde"));
    const std::string question = "Le fichier « sac.xpl » existe déjà. Voulez-vous le remplacer ?";
    for (TModalResult r : {mrNo, mrYes}) {
        ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("sac.trk")).Filtre(2));
        ws.AttendMessage(question, mtConfirmation, mbYesNo, r);
        Clique(*F().ToolExportElem);
        EXPECT_EQ(ContenuFichier(Chemin("sac.xpl")), r == mrNo ? "export précédent\n" : LignesDe({1}));
        EXPECT_FALSE(fs::exists(Chemin("sac.trk")));
    }
    F().Arborescence->SetSelected(Noeud("Popote"));
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("sac.xpl")).Filtre(2).Ecrasement(true));
    Clique(*F().ToolExportElem);
    EXPECT_EQ(ContenuFichier(Chemin("sac.xpl")), LignesDe({3}));
}

// The entries come after the catalogue's in file order, bad lines reported one by one before the question;
// an Id already present gives a second entry and a second node; the rows of both lists keep their entries,
// captions and numbers; a category without entries is gone; "Non" writes nothing.
TEST_F(EchangeFenetreTest, ImportAppendsTheEntriesAndKeepsTheListsLinked) {
    Ajoute("Réchaud", Sac());
    Ajoute("Veste", Sac());
    Ajoute("Bonnet", SurSoi());
    const Textes sac = Lignes(Sac()), surSoi = Lignes(SurSoi());
    F().Arborescence->Items().AddChild(nullptr, "Vide")->SetImageIndex(ImgDossierFerme);
    TElement neuf{.Genre = 1,
                  .Id = 100,
                  .Designation = "Sac étanche",
                  .Categorie = "Neuf/Rangé",
                  .Poids = 45,
                  .Volume = 2000};
    neuf.Lien = "https://example.org/sac";
    const TElement double_{.Genre = 1,
                           .Id = 2,
                           .Designation = "Réchaud de l'ami",
                           .Categorie = "Cuisine",
                           .Poids = 300,
                           .Volume = 800};
    EcritFichier(Chemin("ami/envoi.xpl"),
                 LigneElement(neuf) + "\nmauvaise ligne\n" + LigneElement(double_) + "\n1\tx\n");
    EcritFichier(Chemin("ami/Img/El100.jpg"), "photo");
    const std::string catalogue = ContenuFichier(Data("Elements.txt"));

    Importe(Chemin("ami/envoi.xpl"), mrNo, 2);

    ASSERT_EQ(Elements.size(), 8u);
    EXPECT_EQ(LigneElement(Elements[6]), LigneElement(neuf));
    EXPECT_EQ(LigneElement(Elements[7]), LigneElement(double_));
    EXPECT_EQ(Arbre(),
              (Textes{"Cuisine", "Cuisine/Popote", "Cuisine/Réchaud", "Cuisine/Réchaud de l'ami", "Eau",
                      "Eau/Gourde", "Neuf", "Neuf/Rangé", "Neuf/Rangé/Sac étanche", "Nourriture",
                      "Nourriture/Semoule", "Vêtements", "Vêtements/Bonnet", "Vêtements/Veste"}));
    EXPECT_EQ(Lignes(Sac()), sac);
    EXPECT_EQ(Lignes(SurSoi()), surSoi);
    EXPECT_EQ(Sac().Items().Item(0)->Data, &Elements[1]);
    EXPECT_EQ(SurSoi().Items().Item(0)->Data, &Elements[4]);
    LiensValides();
    EXPECT_EQ(ContenuFichier(Data("Elements.txt")), catalogue);
    EXPECT_FALSE(fs::exists(RepImages));
}

// "Oui" writes the catalogue in tree order, then takes in every photo beside the import file, replacing the
// one of the same Id.
TEST_F(EchangeFenetreTest, ImportAnsweredYesWritesTheCatalogueAndCopiesThePhotos) {
    EcritFichier(RepImages + "El2.jpg", "mon réchaud");
    EcritFichier(Chemin("ami/envoi.xpl"), LigneElement(TElement{.Genre = 1,
                                                                .Id = 2,
                                                                .Designation = "Réchaud de l'ami",
                                                                .Categorie = "Cuisine",
                                                                .Poids = 300,
                                                                .Volume = 800}) +
                                              "\n");
    EcritFichier(Chemin("ami/Img/El2.jpg"), "le réchaud de l'ami");
    EcritFichier(Chemin("ami/Img/El9.jpg"), "une autre");
    Importe(Chemin("ami/envoi.xpl"), mrYes);
    ASSERT_EQ(Elements.size(), 7u);
    std::string attendu;
    for (TTreeNode* n : F().Arborescence->Items().InOrder())
        if (n->Data) attendu += LigneElement(*static_cast<TElement*>(n->Data)) + "\n";
    EXPECT_EQ(ContenuFichier(Data("Elements.txt")), attendu);
    EXPECT_NE(attendu.find("Réchaud de l'ami"), std::string::npos);
    EXPECT_EQ(Noms(RepImages), (Textes{"El2.jpg", "El9.jpg"}));
    EXPECT_EQ(ContenuFichier(RepImages + "El2.jpg"), "le réchaud de l'ami");
}

// No photo folder beside the file: the catalogue only. A missing or empty file adds nothing and still asks.
TEST_F(EchangeFenetreTest, ImportWithoutPhotosOrEntries) {
    EcritFichier(
        Chemin("ami/envoi.xpl"),
        LigneElement(TElement{
            .Genre = 1, .Id = 100, .Designation = "Sac", .Categorie = "Neuf", .Poids = 45, .Volume = 2000}) +
            "\n");
    Importe(Chemin("ami/envoi.xpl"), mrYes);
    EXPECT_EQ(Elements.size(), 7u);
    EXPECT_NE(ContenuFichier(Data("Elements.txt")).find("\tSac\tNeuf\t"), std::string::npos);
    EXPECT_FALSE(fs::exists(RepImages));

    EcritFichier(Chemin("vide.xpl"), "");
    for (const std::string& f : {Chemin("absent.xpl"), Chemin("vide.xpl")}) {
        SCOPED_TRACE(f);
        Importe(f, mrNo);
        EXPECT_EQ(Elements.size(), 7u);
        EXPECT_EQ(F().Arborescence->Items().Count(), 12);
    }
    ws.AttendOuverture(TFichierAttendu::Annule().Filtre(3));
    Clique(*F().ToolImportElem);
    EXPECT_EQ(Elements.size(), 7u);
}

// A photo that cannot be copied is named in an error; the catalogue is written and the photos copied
// before it stay.
TEST_F(EchangeFenetreTest, ImportReportsAPhotoThatCannotBeCopied) {
    EcritFichier(
        Chemin("ami/envoi.xpl"),
        LigneElement(TElement{
            .Genre = 1, .Id = 100, .Designation = "Sac", .Categorie = "Neuf", .Poids = 45, .Volume = 2000}) +
            "\n");
    EcritFichier(Chemin("ami/Img/El100.jpg"), "photo");
    fs::create_directories(RepImages + "El100.jpg"); // a folder where the photo should go
    Importe(Chemin("ami/envoi.xpl"), mrYes, 0,
            "La photo « El100.jpg » n'a pas pu être copiée dans le dossier des photos");
    EXPECT_NE(ContenuFichier(Data("Elements.txt")).find("\tSac\tNeuf\t"), std::string::npos);
}

// The catalogue cannot be written (a folder holds its name): its error is shown, and the photos are taken
// in all the same.
TEST_F(EchangeFenetreTest, ImportCopiesThePhotosEvenWhenTheCatalogueCannotBeWritten) {
    EcritFichier(
        Chemin("ami/envoi.xpl"),
        LigneElement(TElement{
            .Genre = 1, .Id = 100, .Designation = "Sac", .Categorie = "Neuf", .Poids = 45, .Volume = 2000}) +
            "\n");
    EcritFichier(Chemin("ami/Img/El100.jpg"), "photo");
    fs::remove(Data("Elements.txt"));
    fs::create_directories(Data("Elements.txt"));
    Importe(Chemin("ami/envoi.xpl"), mrYes, 0,
            "Le fichier \"" + Data("Elements.txt") + "\" n'a pas pu être créé");
    EXPECT_EQ(ContenuFichier(RepImages + "El100.jpg"), "photo");
}

// Exported, then imported again from the data folder itself (the photo folder is then the program's own):
// the same entries come back, and the photos stay whole.
TEST_F(EchangeFenetreTest, ExportThenImportGivesTheSameEntries) {
    TElement& rechaud = Elements[1];
    rechaud.Commentaire = std::string("deux\0lignes", 11);
    rechaud.Lien = "https://example.org/r";
    rechaud.Marque = "Optimus";
    EcritFichier(RepImages + "El2.jpg", std::string("\xFF\xD8\0jpeg", 7));
    for (const char* n : {"Semoule", "Réchaud", "Popote"})
        ClicCtrl(n);
    const std::string exportees = LignesDe({6, 2, 3});
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Data("envoi.xpl")).Filtre(2));
    ChoisitMenu(*F().MenuExportElem);
    ASSERT_EQ(ContenuFichier(Data("envoi.xpl")), exportees);

    Importe(Data("envoi.xpl"), mrYes);
    ASSERT_EQ(Elements.size(), 9u);
    std::string importees;
    for (size_t i = 6; i < 9; ++i)
        importees += LigneElement(Elements[i]) + "\n";
    EXPECT_EQ(importees, exportees);
    EXPECT_EQ(ContenuFichier(RepImages + "El2.jpg"), std::string("\xFF\xD8\0jpeg", 7));
}

} // namespace
