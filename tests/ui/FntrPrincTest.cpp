// Start-up of the program and the main window as built: folders, catalogue, tree, actions, menus, tool bar,
// decimal separator, and the Delete key's way to the row deletion.
#include <clocale>
#include <filesystem>
#include <fstream>

#include "support/Headless.h"

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "ui/APropos.h"
#include "ui/AffPhoto.h"
#include "ui/Bouffe.h"
#include "ui/Chercher.h"
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"
#include "ui/FntrImpr.h"
#include "ui/QteMat.h"

namespace {

// The error text expected once for each catalogue line that cannot be read.
const std::string MessageLigneIncorrecte =
    "La liste des affaires contient un élément incorrect. Il n'est pas pris en compte";

// Records, in order, the messages shown and the forms shown, to tell which came first.
class TEspion : public THeadless {
public:
    // One entry per call: "message" for any message dialog and "montre <Name>" for each form
    // shown. This keeps the order between the two kinds, which THeadless's separate records do not
    // give.
    std::vector<std::string> Sequence;
    TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override {
        Sequence.push_back("message");
        // Forwards to the base, so the answers queued with AttendErreur are still given and
        // checked.
        return THeadless::MessageDlg(msg, type, buttons, defaultButton);
    }
    void ShowForm(TForm& form) override {
        Sequence.push_back("montre " + form.Name);
        THeadless::ShowForm(form);
    }
};

// Captions of n's children, or of the tree's top level when n is null, in the tree's order. A
// whole level can then be compared in one check.
std::vector<std::string> Textes(const TTreeNode* n, TTreeView& arbo) {
    std::vector<std::string> t;
    // Count and TopLevelCount pick the level, and the same null test picks Item or TopLevelItem
    // below, so both stay on the same level.
    int nb = n ? n->Count() : arbo.Items().TopLevelCount();
    for (int i = 0; i < nb; ++i)
        t.push_back((n ? n->Item(i) : arbo.Items().TopLevelItem(i))->Text());
    return t;
}

class FntrPrincTest : public TestFenetres {
protected:
    void SetUp() override {
        TestFenetres::SetUp();
        // The spy replaces the base widget set for the whole test, so every message and shown form
        // goes through it. TearDown runs its VerifieFin.
        SetWidgetSet(&espion);
        // The program switches the runtime separator to '.' at start-up, as the locale tests show.
        // The separator in force before is saved here and put back in TearDown.
        sepAvant_ = SepDecimal();
        // Elements is a global catalogue shared by the tests. It is emptied on both sides of each
        // test so that no entries carry over.
        Elements.clear();
        // The program folder is the test's folder, as if the executable lay there.
        SimuleCheminExecutable(Chemin("randosac"));
    }
    void TearDown() override {
        espion.VerifieFin();
        TestFenetres::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
        FixeSepDecimal(sepAvant_);
    }

    // Writes Data/Elements.txt beside the executable: the entries' lines, then the extra lines as given.
    void Catalogue(const std::vector<TElement>& entrees, const std::vector<std::string>& autres = {}) {
        // The folder and file are made only when a test calls Catalogue. Without that call the
        // test folder stays empty, which the first test requires.
        std::filesystem::create_directories(Chemin("Data"));
        // Binary mode with explicit "\r\n" writes CRLF line ends on every platform.
        std::ofstream f(Chemin("Data/Elements.txt"), std::ios::binary);
        for (const TElement& e : entrees)
            f << LigneElement(e) << "\r\n";
        // Extra lines go out as given, for feeding malformed lines such as one with too few
        // fields.
        for (const std::string& l : autres)
            f << l << "\r\n";
    }

    // The program body, up to the event loop (the headless loop returns at once).
    void Demarre() { ASSERT_EQ(CorpsProgramme(), 0); }

    TFntrPrinc& F() { return *FntrPrinc; }

    TEspion espion;

private:
    char sepAvant_ = '.';
};

// No Data folder: an empty catalogue, no message, nothing created; the eight windows exist in order and
// the main one shows, in its starting state.
TEST_F(FntrPrincTest, StartingWithoutADataFolderCreatesNothing) {
    Demarre();

    // All three folders come from the simulated executable's folder, each with a trailing slash.
    EXPECT_EQ(RepProgramme, Dossier());
    EXPECT_EQ(RepDonnees, Dossier() + "Data/");
    EXPECT_EQ(RepImages, Dossier() + "Data/Img/");
    EXPECT_TRUE(std::filesystem::is_empty(Dossier())) << "start-up must create nothing";
    EXPECT_TRUE(espion.Journal.empty());
    EXPECT_EQ(F().Arborescence->Items().Count(), 0);

    // Application.Forms must hold these eight forms in this creation order, with the main form
    // first.
    const std::vector<TForm*> attendues{FntrPrinc, FntrElem, FntrQte,     FntrBouffe,
                                        InfosPgm,  FntrImpr, FntrCherche, FntrPhoto};
    ASSERT_EQ(Application.Forms().size(), attendues.size());
    for (size_t i = 0; i < attendues.size(); ++i) {
        ASSERT_NE(attendues[i], nullptr) << i;
        EXPECT_EQ(Application.Forms()[i].get(), attendues[i]) << i;
    }
    EXPECT_EQ(Application.MainForm(), FntrPrinc);
    EXPECT_EQ(espion.FormesMontrees, std::vector<TForm*>{FntrPrinc});
    // The font size of 8 is checked on six forms; FntrElem and FntrPhoto are left out of that
    // check.
    for (TForm* f :
         {static_cast<TForm*>(FntrPrinc), static_cast<TForm*>(FntrQte), static_cast<TForm*>(FntrBouffe),
          static_cast<TForm*>(InfosPgm), static_cast<TForm*>(FntrImpr), static_cast<TForm*>(FntrCherche)})
        EXPECT_EQ(f->Font.Size, 8) << f->Name;

    EXPECT_EQ(F().Caption(), "Randosac");
    EXPECT_EQ(F().Config->Caption(), "     Configuration non enregistrée");
    EXPECT_FALSE(F().WBouffe->Visible());
    for (TEdit* e : {F().edTotPSa, F().edTotVSa, F().edTotPSo, F().edTotVSo})
        EXPECT_EQ(e->Text(), "") << e->Name;
    for (TListView* l : {F().ListeSac, F().ListeSurSoi}) {
        EXPECT_EQ(l->Items().Count(), 0);
        EXPECT_TRUE(l->GridLines && l->HotTrack && l->HandPointHotTrack) << l->Name;
    }
    // The flags describe an unsaved, unmodified, empty configuration with no file and no name.
    EXPECT_FALSE(ConfEnregistree);
    EXPECT_FALSE(ConfModifiee);
    EXPECT_TRUE(ConfVide);
    EXPECT_EQ(FichierConf, "");
    EXPECT_EQ(NomConf, "");
    // The trip length starts at one day.
    EXPECT_EQ(NbJours, 1.0L);
    EXPECT_EQ(F().NoeudClic, nullptr);
    EXPECT_EQ(F().ListeCourante, nullptr);
    EXPECT_EQ(F().ModeLecture, 0);
}

// The folders come from the executable's path alone, whatever the working folder holds.
TEST_F(FntrPrincTest, FoldersAreTheProgramsNotTheCurrentFolders) {
    Catalogue({TElement{.Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 100}});
    // A decoy catalogue in the working folder.
    TDossierTemporaire courant;
    // The decoy catalogue lies in the working folder, under a category that must not appear in the
    // tree.
    std::filesystem::create_directories(courant.Chemin() + "Data");
    std::ofstream(courant.Chemin() + "Data/Elements.txt")
        << LigneElement(
               TElement{.Genre = 1, .Id = 2, .Designation = "Leurre", .Categorie = "Leurre", .Poids = 100})
        << "\n";
    const auto avant = std::filesystem::current_path();
    // The working folder is changed only around Demarre and restored right after. An ASSERT
    // failure inside Demarre returns only from Demarre, so the restore still runs.
    std::filesystem::current_path(courant.Chemin());
    Demarre();
    std::filesystem::current_path(avant);

    // Only "Eau" shows, so the decoy's "Leurre" was never read.
    EXPECT_EQ(Textes(nullptr, *F().Arborescence), std::vector<std::string>{"Eau"});
}

// One bad line: one error message, shown before the main window; the other entries are in the tree.
TEST_F(FntrPrincTest, ABadCatalogueLineIsReportedAndTheRestLoads) {
    // The third line holds only three tab-separated fields, too few for an entry.
    Catalogue({TElement{.Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 100},
               TElement{.Genre = 1, .Id = 2, .Designation = "Barre", .Categorie = "Vivres", .Poids = 100}},
              {"1\t3\tTrop court"});
    espion.AttendErreur(MessageLigneIncorrecte);
    Demarre();

    // The error appears before the main window is shown, not after it.
    EXPECT_EQ(espion.Sequence, (std::vector<std::string>{"message", "montre FntrPrinc"}));
    // The two valid entries load; only the short line is left out.
    EXPECT_EQ(Elements.size(), 2u);
    EXPECT_EQ(Textes(nullptr, *F().Arborescence), (std::vector<std::string>{"Eau", "Vivres"}));
}

// The tree as the builder makes it, every category closed; expanding and collapsing move the folder icon.
TEST_F(FntrPrincTest, TheTreeShowsTheCatalogueWithFolderIcons) {
    // The categories are "b", "a" and the sub-category "b/d". A slash in Categorie nests one
    // category inside another.
    Catalogue({TElement{.Genre = 1, .Id = 1, .Designation = "x", .Categorie = "b", .Poids = 100},
               TElement{.Genre = 1, .Id = 2, .Designation = "y", .Categorie = "a", .Poids = 100},
               TElement{.Genre = 1, .Id = 3, .Designation = "z", .Categorie = "b/d", .Poids = 100},
               TElement{.Genre = 1, .Id = 4, .Designation = "c", .Categorie = "b", .Poids = 100}});
    Demarre();
    TTreeView& arbo = *F().Arborescence;

    // The top level keeps the order of first appearance, so "b" comes before "a".
    ASSERT_EQ(Textes(nullptr, arbo), (std::vector<std::string>{"b", "a"}));
    TTreeNode* b = arbo.Items().TopLevelItem(0);
    // Under b, the expected order c, d, x is alphabetical and mixes the items c and x with the
    // sub-category d.
    ASSERT_EQ(Textes(b, arbo), (std::vector<std::string>{"c", "d", "x"}));
    TTreeNode* d = b->Item(1);
    ASSERT_EQ(Textes(d, arbo), std::vector<std::string>{"z"});
    for (TTreeNode* n : arbo.Items().InOrder()) {
        EXPECT_FALSE(n->Expanded()) << n->Text();
        EXPECT_EQ(n->SelectedIndex(), -1) << n->Text();
        if (n->HasChildren()) {
            // A node with children is a category, shown as a closed folder with no Data. A leaf
            // carries its entry in Data, under the item icon.
            EXPECT_EQ(n->ImageIndex(), ImgDossierFerme) << n->Text();
            EXPECT_EQ(n->Data, nullptr) << n->Text();
        } else {
            EXPECT_EQ(n->ImageIndex(), ImgElement) << n->Text();
            ASSERT_NE(n->Data, nullptr) << n->Text();
            EXPECT_EQ(static_cast<TElement*>(n->Data)->Designation, n->Text());
            // CheminNoeud of the leaf's parent must rebuild the entry's Categorie: "b/d" for z,
            // "b" for x and c.
            EXPECT_EQ(F().CheminNoeud(n->Parent()), static_cast<TElement*>(n->Data)->Categorie);
        }
    }

    // ExpandFromWidget acts as the widget's own expand and collapse. Each category's icon follows
    // its own state, whatever its parent's.
    arbo.ExpandFromWidget(b, true);
    arbo.ExpandFromWidget(d, true);
    EXPECT_EQ(b->ImageIndex(), ImgDossierOuvert);
    EXPECT_EQ(d->ImageIndex(), ImgDossierOuvert);
    EXPECT_EQ(d->Item(0)->ImageIndex(), ImgElement);
    arbo.ExpandFromWidget(d, false);
    EXPECT_EQ(d->ImageIndex(), ImgDossierFerme);
    EXPECT_EQ(b->ImageIndex(), ImgDossierOuvert);
    arbo.ExpandFromWidget(b, false);
    EXPECT_EQ(b->ImageIndex(), ImgDossierFerme);
    EXPECT_EQ(b->SelectedIndex(), -1) << "the selected icon does not follow";
}

// One row per action. The member pointer lets the test check that the form's named field is the
// list's i-th action itself.
struct TActionAttendue {
    const char* nom;
    TAction* TFntrPrinc::*membre;
    const char* caption;
    const char* hint;
    TShortCut touche;
    int image;
    bool active;
};

// Every action, in the list's order (the Delete key reaches the first that has it).
const TActionAttendue ActionsAttendues[] = {
    {"ActionEditer", &TFntrPrinc::ActionEditer, "Editer", "", scNone, -1, true},
    {"ActionSupprimer", &TFntrPrinc::ActionSupprimer, "Supprimer", "", ShortCut(VK_DELETE), -1, true},
    {"ActionModifier", &TFntrPrinc::ActionModifier, "Modifier", "", scNone, -1, true},
    {"ActionCat", &TFntrPrinc::ActionCat, "une catégorie", "", scNone, -1, true},
    {"ActionSousCat", &TFntrPrinc::ActionSousCat, "une sous-catégorie", "", scNone, -1, true},
    {"ActionElem", &TFntrPrinc::ActionElem, "un élément", "", scNone, -1, true},
    {"ActionSuppr", &TFntrPrinc::ActionSuppr, "Supprimer", "", ShortCut(VK_DELETE), -1, true},
    {"ActionQuantite", &TFntrPrinc::ActionQuantite, "Quantité", "", scNone, -1, true},
    {"ActionAide", &TFntrPrinc::ActionAide, "Aide en ligne", "", ShortCut(VK_F1), 9, true},
    {"ActionAPropos", &TFntrPrinc::ActionAPropos, "A Propos", "", scNone, 10, true},
    {"ActionRenommer", &TFntrPrinc::ActionRenommer, "Renommer", "", scNone, -1, true},
    {"ActionImportElem", &TFntrPrinc::ActionImportElem, "Importer des éléments",
     "Importe des éléments dans la liste des affaires", scNone, 14, true},
    {"ActionNouvConf", &TFntrPrinc::ActionNouvConf, "Nouvelle configuration",
     "Prépare l'espace pour une nouvelle configuration", scNone, 13, true},
    {"ActionLitConf", &TFntrPrinc::ActionLitConf, "Charger une configuration",
     "Charge un fichier de configuration", scNone, 4, true},
    {"ActionFusionner", &TFntrPrinc::ActionFusionner, "Fusionner une configuration",
     "Charge une configuration pour la fusionner avec celle en cours", scNone, 12, false},
    {"ActionEnrgConfSous", &TFntrPrinc::ActionEnrgConfSous, "Enregistrer sous ...",
     "Enregistrer la configuration courante sous un nouveau nom", scNone, 15, false},
    {"ActionEnrgConf", &TFntrPrinc::ActionEnrgConf, "Enregistrer la configuration",
     "Enregistre la configurantion courante", scNone, 5, false},
    {"ActionImprimante", &TFntrPrinc::ActionImprimante, "Imprimante", "Réglage de l'imprimante", scNone, 8,
     true},
    {"ActionPrevisu", &TFntrPrinc::ActionPrevisu, "Aperçu avant impression", "", scNone, 11, false},
    {"ActionImprimer", &TFntrPrinc::ActionImprimer, "Imprimer", "Imprime la configuration courante", scNone,
     7, false},
    {"ActionQuitter", &TFntrPrinc::ActionQuitter, "Quitter", "Quitter le programme", scNone, 3, true},
    {"ActionInserer", &TFntrPrinc::ActionInserer, "Insérer un En-Tête",
     "Insère un en-tête entre deux éléments", scNone, 14, true},
    {"ActionExportElem", &TFntrPrinc::ActionExportElem, "ActionExportElem",
     "Exporte un ou plusieurs éléments de la liste des affaires", scNone, 18, true},
};

// Each action as the table gives it; a disabled action greys its menu items and tool buttons.
TEST_F(FntrPrincTest, ActionsAreBuiltAsDesigned) {
    Demarre();
    TActionList& liste = *F().ActionList;
    // The table has 23 rows, five of them disabled, and the list must match it in count and in
    // order.
    ASSERT_EQ(liste.Count(), static_cast<int>(std::size(ActionsAttendues)));
    EXPECT_EQ(liste.Images, F().ImageList);
    for (int i = 0; i < liste.Count(); ++i) {
        const TActionAttendue& a = ActionsAttendues[i];
        SCOPED_TRACE(a.nom);
        TAction* action = liste.Item(i);
        EXPECT_EQ(action->Name, a.nom);
        // F().*a.membre reads the form's field through the member pointer. It must be the very
        // object the list holds at i.
        EXPECT_EQ(F().*a.membre, action);
        EXPECT_EQ(action->Caption(), a.caption);
        EXPECT_EQ(action->Hint(), a.hint);
        EXPECT_EQ(action->ShortCut(), a.touche);
        EXPECT_EQ(action->ImageIndex(), a.image);
        EXPECT_EQ(action->Enabled(), a.active);
        // Every action has an OnExecute handler attached.
        EXPECT_TRUE(action->OnExecute);
        // Clients are the menu items and tool buttons linked to the action. Each must show the
        // action's Enabled state.
        for (TActionClient* c : action->Clients()) {
            if (auto* m = dynamic_cast<TMenuItem*>(c)) {
                EXPECT_EQ(m->Enabled(), a.active) << m->Name;
            }
            if (auto* b = dynamic_cast<TToolButton*>(c)) {
                EXPECT_EQ(b->Enabled(), a.active) << b->Name;
            }
        }
    }
    // The five greyed ones come back with their menu items and buttons.
    F().ActionImprimer->SetEnabled(true);
    EXPECT_TRUE(F().MenuImprimer->Enabled());
    F().ActionFusionner->SetEnabled(true);
    EXPECT_TRUE(F().ToolFusion->Enabled());
    EXPECT_TRUE(F().MenuFusionner->Enabled());
}

// The image list: 19 pictures; the tree's and the lists' icons at their indices.
TEST_F(FntrPrincTest, TheImageListHoldsTheIcons) {
    Demarre();
    const TImageList& il = *F().ImageList;
    // Nineteen pictures, none of them empty.
    ASSERT_EQ(il.Count(), 19);
    for (int i = 0; i < il.Count(); ++i)
        EXPECT_FALSE(il.Item(i).empty()) << i;
    EXPECT_NE(il.Item(ImgDossierOuvert), il.Item(ImgDossierFerme));
    EXPECT_NE(il.Item(ImgElement), il.Item(ImgDossierFerme));
    // Index 4, which ActionLitConf uses, is the same picture as the open folder of the tree.
    EXPECT_EQ(il.Item(4), il.Item(ImgDossierOuvert)) << "the same open folder";
    // Index 6 and index 15, the one ActionEnrgConfSous uses, are the same picture.
    EXPECT_EQ(il.Item(6), il.Item(15)) << "the same floppy disk with sparks";
    // One image list serves the tree, both configuration lists, the tool bar and the main menu.
    EXPECT_EQ(F().Arborescence->Images, &il);
    EXPECT_EQ(F().ListeSac->SmallImages, &il);
    EXPECT_EQ(F().ListeSurSoi->SmallImages, &il);
    EXPECT_EQ(F().BarreOutils->Images, &il);
    EXPECT_EQ(F().MainMenu->Images, &il);
}

// One line per menu item: its name, its action ("-" for a separator) and the caption it shows.
struct TItemAttendu {
    const char* nom;
    const char* action;
    const char* caption;
};

// Walks the menu's items in order. A separator is only checked to be a line. Every other item must
// be found on the form by its name, point at the expected action, and copy that action's hint,
// shortcut, image index and bitmap.
void VerifieMenu(TFntrPrinc& f, const TMenuItem& menu, const std::vector<TItemAttendu>& attendus) {
    SCOPED_TRACE(menu.Name);
    ASSERT_EQ(menu.Count(), static_cast<int>(attendus.size()));
    for (int i = 0; i < menu.Count(); ++i) {
        const TMenuItem& m = *menu.Item(i);
        const TItemAttendu& a = attendus[i];
        // An action of "-" marks a separator; its name and caption in the table are not read.
        if (std::string(a.action) == "-") {
            EXPECT_TRUE(m.IsLine()) << i;
            continue;
        }
        EXPECT_EQ(m.Name, a.nom);
        EXPECT_EQ(f.FindComponent(a.nom), &m) << a.nom;
        ASSERT_NE(m.Action(), nullptr) << a.nom;
        EXPECT_EQ(m.Action()->Name, a.action);
        // The caption checked is the item's own, not the action's. MenuExportElem shows "Exporter
        // des éléments" while its action's caption is its own name.
        EXPECT_EQ(m.Caption(), a.caption);
        EXPECT_EQ(m.Hint(), m.Action()->Hint()) << a.nom;
        EXPECT_EQ(m.ShortCut(), m.Action()->ShortCut()) << a.nom;
        EXPECT_EQ(m.ImageIndex(), m.Action()->ImageIndex()) << a.nom;
        EXPECT_EQ(m.Bitmap(), f.ImageList->Item(m.Action()->ImageIndex())) << a.nom;
    }
}

TEST_F(FntrPrincTest, MenusAreBuiltAsDesigned) {
    Demarre();
    TFntrPrinc& f = F();
    ASSERT_EQ(f.Menu(), f.MainMenu);
    const TMenuItem& barre = f.MainMenu->Items();
    // The menu bar holds exactly two entries: Fichier, then Aide.
    ASSERT_EQ(barre.Count(), 2);
    EXPECT_EQ(barre.Item(0), f.MenuFichier);
    EXPECT_EQ(f.MenuFichier->Caption(), "Fichier");
    EXPECT_EQ(barre.Item(1), f.MenuAide);
    EXPECT_EQ(f.MenuAide->Caption(), "Aide");
    VerifieMenu(f, *f.MenuFichier,
                {{"MenuImportElem", "ActionImportElem", "Importer des éléments"},
                 {"MenuExportElem", "ActionExportElem", "Exporter des éléments"},
                 {"", "-", ""},
                 {"MenuNouvConf", "ActionNouvConf", "Nouvelle configuration"},
                 {"MenuLitConf", "ActionLitConf", "Charger une configuration"},
                 {"MenuFusionner", "ActionFusionner", "Fusionner une configuration"},
                 {"MenuEnrgConfSous", "ActionEnrgConfSous", "Enregistrer sous ..."},
                 {"MenuEnrgConf", "ActionEnrgConf", "Enregistrer la configuration"},
                 {"", "-", ""},
                 {"MenuImprimante", "ActionImprimante", "Imprimante"},
                 {"MenuPreVisu", "ActionPrevisu", "Aperçu avant impression"},
                 {"MenuImprimer", "ActionImprimer", "Imprimer"},
                 {"", "-", ""},
                 {"MenuQuitter", "ActionQuitter", "Quitter"}});
    VerifieMenu(f, *f.MenuAide,
                {{"MenuAideEnL", "ActionAide", "Aide en ligne"}, {"MenuItem3", "ActionAPropos", "A Propos"}});

    // The popup menus, attached to no control until a right click does it.
    EXPECT_EQ(f.Arborescence->PopupMenu(), nullptr);
    EXPECT_EQ(f.ListeSac->PopupMenu(), nullptr);
    EXPECT_EQ(f.ListeSurSoi->PopupMenu(), nullptr);
    const TMenuItem& cat = f.PopupMenuCat->Items();
    ASSERT_EQ(cat.Count(), 4);
    EXPECT_EQ(cat.Item(0), f.MenuAjouter);
    EXPECT_EQ(f.MenuAjouter->Caption(), "Ajouter ...");
    // MenuAjouter only opens a sub-menu, so it has no action of its own.
    EXPECT_EQ(f.MenuAjouter->Action(), nullptr);
    VerifieMenu(f, *f.MenuAjouter,
                {{"MenuCat", "ActionCat", "une catégorie"},
                 {"MenuSousCat", "ActionSousCat", "une sous-catégorie"},
                 {"MenuElem", "ActionElem", "un élément"}});
    // The three items after Ajouter are checked only by name and action. The arrays are read from
    // item 1, hence the i - 1.
    for (int i = 1; i < cat.Count(); ++i) {
        const char* noms[] = {"MenuRenommer", "MenuSuppr", "MenuModifier"};
        const char* actions[] = {"ActionRenommer", "ActionSupprimer", "ActionModifier"};
        EXPECT_EQ(cat.Item(i)->Name, noms[i - 1]);
        ASSERT_NE(cat.Item(i)->Action(), nullptr);
        EXPECT_EQ(cat.Item(i)->Action()->Name, actions[i - 1]);
    }
    VerifieMenu(f, f.PopupMenuListe->Items(),
                {{"MenuQuantite", "ActionQuantite", "Quantité"},
                 {"MenuEditElem", "ActionEditer", "Editer"},
                 {"MenuInserer", "ActionInserer", "Insérer un En-Tête"},
                 {"MenuSupprElem", "ActionSuppr", "Supprimer"}});
    // MenuSuppr takes the Delete shortcut from ActionSupprimer.
    EXPECT_EQ(f.MenuSuppr->ShortCut(), ShortCut(VK_DELETE));
}

// The tool bar from left to right: seven groups parted by 8-pixel separators, images from the actions.
TEST_F(FntrPrincTest, TheToolBarIsBuiltAsDesigned) {
    Demarre();
    TFntrPrinc& f = F();
    // A null entry marks a separator. Seven buttons from Quitter to Enregistrer are parted by six
    // separators, fourteen entries in all.
    const std::vector<std::pair<TToolButton*, const char*>> attendus{
        {f.ToolQuitter, "ActionQuitter"},
        {nullptr, nullptr},
        {f.ToolImportElem, "ActionImportElem"},
        {f.ToolExportElem, "ActionExportElem"},
        {nullptr, nullptr},
        {f.ToolNouvConf, "ActionNouvConf"},
        {nullptr, nullptr},
        {f.ToolCharger, "ActionLitConf"},
        {nullptr, nullptr},
        {f.ToolFusion, "ActionFusionner"},
        {nullptr, nullptr},
        {f.ToolEnrgConfSous, "ActionEnrgConfSous"},
        {nullptr, nullptr},
        {f.ToolEnregistrer, "ActionEnrgConf"}};
    TToolBar& barre = *f.BarreOutils;
    EXPECT_EQ(barre.Align, TAlign::alTop);
    EXPECT_EQ(barre.Height(), 26);
    EXPECT_FALSE(barre.ShowCaptions);
    ASSERT_EQ(barre.ButtonCount(), static_cast<int>(attendus.size()));
    for (int i = 0; i < barre.ButtonCount(); ++i) {
        SCOPED_TRACE(i);
        TToolButton* b = barre.Buttons(i);
        if (!attendus[i].first) {
            EXPECT_TRUE(b->IsSeparator());
            EXPECT_EQ(b->Width(), 8);
            continue;
        }
        EXPECT_EQ(b, attendus[i].first);
        EXPECT_FALSE(b->IsSeparator());
        ASSERT_NE(b->Action(), nullptr);
        EXPECT_EQ(b->Action()->Name, attendus[i].second);
        // Each button's image and hint come from its action.
        EXPECT_EQ(b->ImageIndex(), b->Action()->ImageIndex());
        EXPECT_EQ(b->Hint(), b->Action()->Hint());
    }
}

// The dialogs' filters, default extensions and options.
TEST_F(FntrPrincTest, FileDialogsHaveTheirFiltersAndOptions) {
    Demarre();
    TFntrPrinc& f = F();
    // Both dialogs default to ".trk", but their second and third filters come in different orders.
    EXPECT_EQ(f.SaveDialog->DefaultExt, ".trk");
    EXPECT_EQ(f.SaveDialog->Filtres(),
              (std::vector<TFiltreFichier>{{"Configuration de Trek (*.trk)", "*.trk"},
                                           {"Export d'éléments (*.xpl)", "*.xpl"},
                                           {"Fichier texte (*.txt)", "*.txt"}}));
    // Only the save dialog asks before overwriting a file.
    EXPECT_TRUE(f.SaveDialog->Options & ofOverwritePrompt);
    EXPECT_EQ(f.OpenDialog->DefaultExt, ".trk");
    EXPECT_EQ(f.OpenDialog->Filtres(),
              (std::vector<TFiltreFichier>{{"Configuration de Trek (*.trk)", "*.trk"},
                                           {"Fichier d'affaires (*.txt)", "*.txt"},
                                           {"Import d'affaires (*.xpl)", "*.xpl"}}));
    EXPECT_FALSE(f.OpenDialog->Options & ofOverwritePrompt);
    EXPECT_NE(f.PrinterSetupDialog, nullptr);
}

// Under a French desktop the program writes and reads '.', from the catalogue on; closing the window puts
// the desktop's separator back.
TEST_F(FntrPrincTest, UnderAFrenchLocaleTheProgramUsesThePoint) {
    // The locale name is copied into a std::string, because the pointer setlocale returns may be
    // overwritten by the next call.
    const std::string ancienLocale = std::setlocale(LC_ALL, nullptr);
    // Machines without a French UTF-8 locale skip the test instead of failing it.
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no fr_FR.UTF-8 locale";
    Catalogue({TElement{.Genre = 1,
                        .Id = 1,
                        .Designation = "Gourde",
                        .Categorie = "Eau",
                        .Poids = 180.5L}}); // written with '.', as the program writes it
    // The separator a French desktop gives (the runtime takes it from the environment on first use).
    FixeSepDecimal(',');

    Demarre();
    // At start-up the program sets '.' and keeps the desktop's ',' in AncienSepDecimal, to put it
    // back on quitting.
    EXPECT_EQ(SepDecimal(), '.');
    EXPECT_EQ(F().AncienSepDecimal, ',');
    // The catalogue's "180.5" reads only because the separator is switched to '.' before the
    // catalogue is loaded.
    ASSERT_EQ(Elements.size(), 1u) << "the catalogue's 180.5 must read";
    EXPECT_EQ(Elements[0].Poids, 180.5L);
    EXPECT_EQ(FormatReel("%.1f", 180.5L), "180.5");

    // Quitting at start-up asks nothing and ends the program.
    ASSERT_TRUE(F().ActionQuitter->Execute());
    EXPECT_TRUE(espion.Termine);
    // After quitting, the runtime separator is ',' again.
    EXPECT_EQ(SepDecimal(), ',');
    std::setlocale(LC_ALL, ancienLocale.c_str());
}

// The close box too ends the program and restores the separator.
TEST_F(FntrPrincTest, ClosingRestoresTheSeparator) {
    // The separator a French desktop gives, set before start-up as in the locale test but without
    // changing the locale.
    FixeSepDecimal(',');
    Demarre();
    EXPECT_EQ(SepDecimal(), '.');
    // Closing the main form ends the program, as ActionQuitter does.
    F().Close();
    EXPECT_TRUE(espion.Termine);
    EXPECT_EQ(SepDecimal(), ',');
}

// Delete with the focus in a configuration list deletes that list's selected row, not a tree node; with
// the focus in the tree and no node selected, nothing is deleted.
TEST_F(FntrPrincTest, TheDeleteKeyInAListDeletesItsSelectedRow) {
    Catalogue({TElement{.Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 100}});
    Demarre();
    TFntrPrinc& f = F();
    // A header row: a caption and the header image, with no sub-items and no Data.
    auto EnTete = [](TListView& l, const std::string& titre) {
        TListItem* r = l.Items().Add();
        r->SetCaption(titre);
        r->SetImageIndex(ImgEnTete);
        return r;
    };

    EnTete(*f.ListeSac, "Matin");
    EnTete(*f.ListeSac, "Soir");
    EnTete(*f.ListeSurSoi, "Porté");
    // The tree's node count is saved to show later that the Delete key removed no node.
    const int noeuds = f.Arborescence->Items().Count();

    // Focus in the tree, no node selected: the tree's delete does nothing, and keeps the key.
    f.ListeSac->SetSelected(f.ListeSac->Items().Item(1));
    f.ListeCourante = f.ListeSac;
    Focus(*f.Arborescence);
    // With the tree focused and no node selected, nothing is deleted; both header rows stay.
    Touche(f, VK_DELETE);
    EXPECT_EQ(f.ListeSac->Items().Count(), 2);

    Focus(*f.ListeSac);
    // Delete, now with the focus in ListeSac, removes its selected row "Soir" and leaves "Matin".
    Touche(f, VK_DELETE);
    ASSERT_EQ(f.ListeSac->Items().Count(), 1);
    EXPECT_EQ(f.ListeSac->Items().Item(0)->Caption(), "Matin");
    // The other list and the tree are left as they were.
    EXPECT_EQ(f.ListeSurSoi->Items().Count(), 1);
    EXPECT_EQ(f.Arborescence->Items().Count(), noeuds);
}

} // namespace
