// The main window's controls, components and event bindings.
#include <initializer_list>

#include "ui/FntrBase.h"

namespace {

// Pale yellow of read-only fields.
constexpr TColor JaunePale = 0xE0FFFF;

// The image list, in index order: stock pictures of the desktop where one fits, else the program's own.
const char* const Images[] = {
    "randosac-dossier-ouvert",     // 0 open folder with an arrow: expanded category
    "randosac-dossier",            // 1 closed yellow folder: collapsed category
    "randosac-element",            // 2 hand holding a sheet: item node
    "gtk-quit",                    // 3 exit
    "randosac-dossier-ouvert",     // 4 load a configuration
    "gtk-save",                    // 5 save
    "gtk-save-as",                 // 6 (unused)
    "gtk-print",                   // 7 print
    "randosac-imprimante-reglage", // 8 printer set-up
    "gtk-help",                    // 9 help
    "gtk-info",                    // 10 letter i: About
    "gtk-print-preview",           // 11 preview
    "randosac-dossier-feuille",    // 12 folder and sheet: merge
    "gtk-new",                     // 13 new configuration
    "randosac-importer",           // 14 import, insert a header
    "gtk-save-as",                 // 15 save under a name
    "randosac-calculatrice",       // 16 (unused)
    "randosac-entete",             // 17 header row
    "randosac-exporter",           // 18 export
};

// One row of the action table. DecritComposants turns each row into a TAction, stores it in the
// window member that membre points to, and wires handler to its OnExecute.
struct TDescAction {
    TAction* TFntrPrinc::*membre;
    const char* nom;
    const char* caption;
    const char* hint;
    TShortCut key;
    // Index into the image list, which follows the order of Images; -1 rows get no picture of
    // their own.
    int image;
    // False for the merge, both saves, preview and print, so these actions start greyed out, and
    // so do their menu items and toolbar buttons.
    bool enabled;
    void (TFntrPrinc::*handler)(TObject*);
};

// In this order: the Delete key reaches the first action that has it, the tree's delete.
const TDescAction Actions[] = {
    {&TFntrPrinc::ActionEditer, "ActionEditer", "Editer", "", scNone, -1, true,
     &TFntrPrinc::ActionEditerExecute},
    {&TFntrPrinc::ActionSupprimer, "ActionSupprimer", "Supprimer", "", ShortCut(VK_DELETE), -1, true,
     &TFntrPrinc::ActionSupprimerExecute},
    {&TFntrPrinc::ActionModifier, "ActionModifier", "Modifier", "", scNone, -1, true,
     &TFntrPrinc::ActionModifierExecute},
    {&TFntrPrinc::ActionCat, "ActionCat", "une catégorie", "", scNone, -1, true,
     &TFntrPrinc::ActionCatExecute},
    {&TFntrPrinc::ActionSousCat, "ActionSousCat", "une sous-catégorie", "", scNone, -1, true,
     &TFntrPrinc::ActionSousCatExecute},
    {&TFntrPrinc::ActionElem, "ActionElem", "un élément", "", scNone, -1, true,
     &TFntrPrinc::ActionElemExecute},
    {&TFntrPrinc::ActionSuppr, "ActionSuppr", "Supprimer", "", ShortCut(VK_DELETE), -1, true,
     &TFntrPrinc::ActionSupprExecute},
    {&TFntrPrinc::ActionQuantite, "ActionQuantite", "Quantité", "", scNone, -1, true,
     &TFntrPrinc::ActionQuantiteExecute},
    {&TFntrPrinc::ActionAide, "ActionAide", "Aide en ligne", "", ShortCut(VK_F1), 9, true,
     &TFntrPrinc::ActionAideExecute},
    {&TFntrPrinc::ActionAPropos, "ActionAPropos", "A Propos", "", scNone, 10, true,
     &TFntrPrinc::ActionAProposExecute},
    {&TFntrPrinc::ActionRenommer, "ActionRenommer", "Renommer", "", scNone, -1, true,
     &TFntrPrinc::ActionRenommerExecute},
    {&TFntrPrinc::ActionImportElem, "ActionImportElem", "Importer des éléments",
     "Importe des éléments dans la liste des affaires", scNone, 14, true,
     &TFntrPrinc::ActionImportElemExecute},
    {&TFntrPrinc::ActionNouvConf, "ActionNouvConf", "Nouvelle configuration",
     "Prépare l'espace pour une nouvelle configuration", scNone, 13, true,
     &TFntrPrinc::ActionNouvConfExecute},
    {&TFntrPrinc::ActionLitConf, "ActionLitConf", "Charger une configuration",
     "Charge un fichier de configuration", scNone, 4, true, &TFntrPrinc::ActionLitConfExecute},
    {&TFntrPrinc::ActionFusionner, "ActionFusionner", "Fusionner une configuration",
     "Charge une configuration pour la fusionner avec celle en cours", scNone, 12, false,
     &TFntrPrinc::ActionFusionnerExecute},
    {&TFntrPrinc::ActionEnrgConfSous, "ActionEnrgConfSous", "Enregistrer sous ...",
     "Enregistrer la configuration courante sous un nouveau nom", scNone, 15, false,
     &TFntrPrinc::ActionEnrgConfSousExecute},
    {&TFntrPrinc::ActionEnrgConf, "ActionEnrgConf", "Enregistrer la configuration",
     "Enregistre la configurantion courante", scNone, 5, false, &TFntrPrinc::ActionEnrgConfExecute},
    {&TFntrPrinc::ActionImprimante, "ActionImprimante", "Imprimante", "Réglage de l'imprimante", scNone, 8,
     true, &TFntrPrinc::ActionImprimanteExecute},
    {&TFntrPrinc::ActionPrevisu, "ActionPrevisu", "Aperçu avant impression", "", scNone, 11, false,
     &TFntrPrinc::ActionPrevisuExecute},
    {&TFntrPrinc::ActionImprimer, "ActionImprimer", "Imprimer", "Imprime la configuration courante", scNone,
     7, false, &TFntrPrinc::ActionImprimerExecute},
    {&TFntrPrinc::ActionQuitter, "ActionQuitter", "Quitter", "Quitter le programme", scNone, 3, true,
     &TFntrPrinc::ActionQuitterExecute},
    {&TFntrPrinc::ActionInserer, "ActionInserer", "Insérer un En-Tête",
     "Insère un en-tête entre deux éléments", scNone, 14, true, &TFntrPrinc::ActionInsererExecute},
    {&TFntrPrinc::ActionExportElem, "ActionExportElem", "ActionExportElem",
     "Exporte un ou plusieurs éléments de la liste des affaires", scNone, 18, true,
     &TFntrPrinc::ActionExportElemExecute},
};

// A menu item bound to its action, with the action's picture as its own.
TMenuItem* Item(TFntrPrinc& f, TMenuItem& parent, const char* nom, TAction* action,
                const std::string& caption = {}) {
    // The caption is empty unless the caller passes one; only the export item gets one here.
    TMenuItem& i = parent.Add(nom, caption);
    i.SetAction(action);
    // The bitmap is looked up by the action's image index, so the actions must already carry their
    // indexes.
    i.SetBitmap(f.ImageList->Item(action->ImageIndex()));
    return &i;
}

// Buttons are added to BarreOutils in call order, so BarreOutils must already exist. Each button
// takes the bar's button size and gets its picture and hint through the action.
TToolButton* Bouton(TFntrPrinc& f, const char* nom, TAction* action) {
    TToolButton& b = f.BarreOutils->Add<TToolButton>(nom, &f);
    b.SetBounds(0, 0, f.BarreOutils->ButtonWidth, f.BarreOutils->ButtonHeight);
    b.SetAction(action);
    return &b;
}

// A separator is 8 pixels wide and as tall as a button.
TToolButton* Separateur(TFntrPrinc& f, const char* nom) {
    TToolButton& b = f.BarreOutils->Add<TToolButton>(nom, &f);
    b.SetStyle(TToolButtonStyle::tbsSeparator);
    b.SetBounds(0, 0, 8, f.BarreOutils->ButtonHeight);
    return &b;
}

// A titled panel docked to one side, with its caption left-justified. The alignment is set before
// the height, so the height applies to a top or bottom strip.
TPanel& PanneauTitre(TFntrPrinc& f, TWinControl& parent, const char* nom, const char* caption, TAlign align,
                     int hauteur) {
    TPanel& p = parent.Add<TPanel>(nom, &f);
    p.Align = align;
    p.SetHeight(hauteur);
    p.SetCaption(caption);
    p.Alignment = TAlignment::taLeftJustify;
    return p;
}

// A read-only total field 21 pixels high at y 5 in a panel's title strip.
TEdit* Total(TFntrPrinc& f, TPanel& panel, const char* nom, int x, int largeur) {
    TEdit& e = panel.Add<TEdit>(nom, &f);
    e.SetBounds(x, 5, largeur, 21);
    // Anchored top-right, it keeps its distance to the right edge when the panel widens, and
    // TabStop false keeps it out of the tab cycle.
    e.Anchors = akTop | akRight;
    e.SetReadOnly(true);
    e.SetAlignment(TAlignment::taRightJustify);
    e.SetColor(JaunePale);
    e.ParentColor = false;
    e.TabStop = false;
    return &e;
}

// One of the two item lists: four report columns, whole-row selection, one selection at a time,
// and automatic drag.
TListView* Liste(TFntrPrinc& f, TWinControl& parent, const char* nom) {
    TListView& l = parent.Add<TListView>(nom, &f);
    l.Align = TAlign::alClient;
    l.ViewStyle = TViewStyle::vsReport;
    l.Columns = {{"Item", 145, TAlignment::taLeftJustify},
                 {"Qté", 35, TAlignment::taRightJustify},
                 {"Pt (g)", 42, TAlignment::taRightJustify},
                 {"Vt (dm³)", 55, TAlignment::taRightJustify}};
    l.RowSelect = true;
    l.MultiSelect = false;
    l.ReadOnly = true;
    l.SmallImages = f.ImageList;
    l.DragMode = TDragMode::dmAutomatic;
    // Both lists share their handlers; each works on the list that raised the event.
    l.OnMouseDown = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.ListeSacMouseDown(s, b, sh, x, y);
    };
    l.OnMouseUp = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.ListeSacMouseUp(s, b, sh, x, y);
    };
    l.OnSelectItem = [&f](TObject* s, TListItem* i, bool sel) { f.ListeSacSelectItem(s, i, sel); };
    l.OnDragOver = [&f](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
        f.ListeSacDragOver(s, src, x, y, st, a);
    };
    l.OnDragDrop = [&f](TObject* s, TObject* src, int x, int y) { f.ListeSacDragDrop(s, src, x, y); };
    // A double click calls the edit handler directly instead of going through the action object.
    l.OnDblClick = [&f](TObject* s) { f.ActionEditerExecute(s); };
    return &l;
}

// Must run before the toolbar and the panes are built. It fills ImageList and the action members
// that Item, Bouton and the lists read.
void DecritComposants(TFntrPrinc& f) {
    f.ImageList = &f.AddComponent<TImageList>("ImageList");
    // Each name is added in array order, so its position in Images is the index used by Actions
    // and ImageIndex. For example, index 9 is "gtk-help", used by ActionAide.
    for (const char* nom : Images)
        f.ImageList->Add(nom);

    f.ActionList = &f.AddComponent<TActionList>("ActionList");
    f.ActionList->Images = f.ImageList;
    // Every entry of Actions gives one TAction, so adding an action needs a row here and a
    // matching member and handler in TFntrPrinc.
    for (const TDescAction& d : Actions) {
        TAction& a = f.ActionList->Add(d.nom);
        a.SetCaption(d.caption);
        a.SetHint(d.hint);
        a.SetShortCut(d.key);
        a.SetImageIndex(d.image);
        a.SetEnabled(d.enabled);
        // The lambda copies the handler pointer and holds the window by reference. It calls the
        // handler on f with the sender.
        a.OnExecute = [&f, h = d.handler](TObject* s) { (f.*h)(s); };
        // Without this store, the menu and toolbar code below would read an empty action member.
        f.*d.membre = &a;
    }

    f.MainMenu = &f.AddComponent<TMainMenu>("MainMenu");
    f.MainMenu->Images = f.ImageList;
    TMenuItem& racine = f.MainMenu->Items();
    // The Fichier menu: import/export, a separator, the configuration commands, a separator,
    // printing, a separator, then quit.
    f.MenuFichier = &racine.Add("MenuFichier", "Fichier");
    f.MenuImportElem = Item(f, *f.MenuFichier, "MenuImportElem", f.ActionImportElem);
    f.MenuExportElem = Item(f, *f.MenuFichier, "MenuExportElem", f.ActionExportElem, "Exporter des éléments");
    // A "-" caption makes the item a separator line.
    f.MenuFichier->Add("N1", "-");
    f.MenuNouvConf = Item(f, *f.MenuFichier, "MenuNouvConf", f.ActionNouvConf);
    f.MenuLitConf = Item(f, *f.MenuFichier, "MenuLitConf", f.ActionLitConf);
    f.MenuFusionner = Item(f, *f.MenuFichier, "MenuFusionner", f.ActionFusionner);
    f.MenuEnrgConfSous = Item(f, *f.MenuFichier, "MenuEnrgConfSous", f.ActionEnrgConfSous);
    f.MenuEnrgConf = Item(f, *f.MenuFichier, "MenuEnrgConf", f.ActionEnrgConf);
    f.MenuFichier->Add("N2", "-");
    f.MenuImprimante = Item(f, *f.MenuFichier, "MenuImprimante", f.ActionImprimante);
    f.MenuPreVisu = Item(f, *f.MenuFichier, "MenuPreVisu", f.ActionPrevisu);
    f.MenuImprimer = Item(f, *f.MenuFichier, "MenuImprimer", f.ActionImprimer);
    f.MenuFichier->Add("N3", "-");
    f.MenuQuitter = Item(f, *f.MenuFichier, "MenuQuitter", f.ActionQuitter);
    f.MenuAide = &racine.Add("MenuAide", "Aide");
    f.MenuAideEnL = Item(f, *f.MenuAide, "MenuAideEnL", f.ActionAide);
    // The About item, bound to ActionAPropos.
    f.MenuItem3 = Item(f, *f.MenuAide, "MenuItem3", f.ActionAPropos);
    f.SetMenu(f.MainMenu);

    // Neither popup is attached to a control: the mouse handlers attach them on a right click.
    f.PopupMenuCat = &f.AddComponent<TPopupMenu>("PopupMenuCat");
    f.PopupMenuCat->Images = f.ImageList;
    f.PopupMenuCat->OnPopup = [&f](TObject* s) { f.PopupMenuCatPopup(s); };
    TMenuItem& cat = f.PopupMenuCat->Items();
    // A plain submenu with no action; its three children add a category, a subcategory or an item.
    f.MenuAjouter = &cat.Add("MenuAjouter", "Ajouter ...");
    f.MenuCat = Item(f, *f.MenuAjouter, "MenuCat", f.ActionCat);
    f.MenuSousCat = Item(f, *f.MenuAjouter, "MenuSousCat", f.ActionSousCat);
    f.MenuElem = Item(f, *f.MenuAjouter, "MenuElem", f.ActionElem);
    f.MenuRenommer = Item(f, cat, "MenuRenommer", f.ActionRenommer);
    // The tree's menu uses ActionSupprimer, and the list menu below uses ActionSuppr. Both are
    // bound to the Delete key.
    f.MenuSuppr = Item(f, cat, "MenuSuppr", f.ActionSupprimer);
    f.MenuModifier = Item(f, cat, "MenuModifier", f.ActionModifier);

    f.PopupMenuListe = &f.AddComponent<TPopupMenu>("PopupMenuListe");
    f.PopupMenuListe->Images = f.ImageList;
    f.PopupMenuListe->OnPopup = [&f](TObject* s) { f.PopupMenuListePopup(s); };
    TMenuItem& liste = f.PopupMenuListe->Items();
    f.MenuQuantite = Item(f, liste, "MenuQuantite", f.ActionQuantite);
    f.MenuEditElem = Item(f, liste, "MenuEditElem", f.ActionEditer);
    f.MenuInserer = Item(f, liste, "MenuInserer", f.ActionInserer);
    f.MenuSupprElem = Item(f, liste, "MenuSupprElem", f.ActionSuppr);

    // The default extension ".trk" is added to a name typed without one.
    f.SaveDialog = &f.AddComponent<TSaveDialog>("SaveDialog");
    f.SaveDialog->DefaultExt = ".trk";
    // Filter index 1 is .trk, 2 is .xpl and 3 is .txt here. The open dialog below lists .txt
    // before .xpl, so the same index means a different type in each dialog.
    f.SaveDialog->Filter = "Configuration de Trek (*.trk)|*.trk|Export d'éléments (*.xpl)|*.xpl|"
                           "Fichier texte (*.txt)|*.txt";
    // Only the save dialog asks before overwriting an existing file.
    f.SaveDialog->Options = ofOverwritePrompt | ofEnableSizing | ofViewDetail;

    f.OpenDialog = &f.AddComponent<TOpenDialog>("OpenDialog");
    f.OpenDialog->DefaultExt = ".trk";
    f.OpenDialog->Filter = "Configuration de Trek (*.trk)|*.trk|Fichier d'affaires (*.txt)|*.txt|"
                           "Import d'affaires (*.xpl)|*.xpl";
    f.OpenDialog->Options = ofEnableSizing | ofViewDetail;

    f.PrinterSetupDialog = &f.AddComponent<TPrinterSetupDialog>("PrinterSetupDialog");
}

// Needs the actions and ImageList from DecritComposants. The buttons take their pictures and
// enabled state from their actions.
void DecritBarreOutils(TFntrPrinc& f) {
    f.BarreOutils = &f.Add<TToolBar>("BarreOutils", &f);
    f.BarreOutils->Align = TAlign::alTop;
    f.BarreOutils->SetHeight(26);
    f.BarreOutils->Images = f.ImageList;
    // Buttons show only their images. Their text reaches the user as hints, which the status bar
    // shows through AutoHint.
    f.BarreOutils->ShowCaptions = false;
    f.ToolQuitter = Bouton(f, "ToolQuitter", f.ActionQuitter);
    f.ToolSep1 = Separateur(f, "ToolSep1");
    f.ToolImportElem = Bouton(f, "ToolImportElem", f.ActionImportElem);
    f.ToolExportElem = Bouton(f, "ToolExportElem", f.ActionExportElem);
    f.ToolSep2 = Separateur(f, "ToolSep2");
    f.ToolNouvConf = Bouton(f, "ToolNouvConf", f.ActionNouvConf);
    f.ToolSep3 = Separateur(f, "ToolSep3");
    f.ToolCharger = Bouton(f, "ToolCharger", f.ActionLitConf);
    f.ToolSep4 = Separateur(f, "ToolSep4");
    f.ToolFusion = Bouton(f, "ToolFusion", f.ActionFusionner);
    f.ToolSep5 = Separateur(f, "ToolSep5");
    f.ToolEnrgConfSous = Bouton(f, "ToolEnrgConfSous", f.ActionEnrgConfSous);
    f.ToolSep6 = Separateur(f, "ToolSep6");
    f.ToolEnregistrer = Bouton(f, "ToolEnregistrer", f.ActionEnrgConf);
}

// The left pane: a title strip with the search and sort buttons, and the category tree under it.
// It must be built after DecritConfiguration so that it fills only the width the right pane
// leaves.
void DecritCatalogue(TFntrPrinc& f, TWinControl& zone) {
    f.ScrollBox5 = &zone.Add<TScrollBox>("ScrollBox5", &f);
    f.ScrollBox5->Align = TAlign::alClient;

    // The strip is added before the tree, so the top 26 pixels are its own and the tree, aligned
    // to the client, fills what remains below.
    f.Panel3 = &PanneauTitre(f, *f.ScrollBox5, "Panel3", "     Liste des affaires", TAlign::alTop, 26);
    f.ChercheElem = &f.Panel3->Add<TSpeedButton>("ChercheElem", &f);
    // The two buttons are anchored to the right edge, 32 pixels apart, so they follow the pane's
    // width.
    f.ChercheElem->SetBounds(180, 2, 23, 22);
    f.ChercheElem->Anchors = akTop | akRight;
    f.ChercheElem->SetGlyph("randosac-jumelles");
    f.ChercheElem->SetHint("Recherche d'un élément");
    f.ChercheElem->ShowHint = true;
    f.ChercheElem->OnClick = [&f](TObject* s) { f.ChercheElemClick(s); };
    f.TriAlpha = &f.Panel3->Add<TSpeedButton>("TriAlpha", &f);
    f.TriAlpha->SetBounds(212, 2, 23, 22);
    f.TriAlpha->Anchors = akTop | akRight;
    f.TriAlpha->SetGlyph("randosac-tri-az");
    f.TriAlpha->SetHint("Tri alphabétique");
    f.TriAlpha->ShowHint = true;
    f.TriAlpha->OnClick = [&f](TObject* s) { f.TriAlphaClick(s); };

    // The tree is both stored in f.Arborescence and set up through the local reference a.
    TTreeView& a = f.ScrollBox5->Add<TTreeView>("Arborescence", &f);
    f.Arborescence = &a;
    a.Align = TAlign::alClient;
    a.Images = f.ImageList;
    // The same list serves as both the node images and the state images, so the folder pictures 0
    // and 1 and the item picture 2 come from it.
    a.StateImages = f.ImageList;
    a.ItemHeight = 16;
    a.MultiSelect = true;
    a.ReadOnly = true;
    // A right click also selects the node, so the mouse handlers and popup work on the node under
    // the pointer.
    a.RightClickSelect = true;
    a.ShowLines = a.ShowButtons = a.ShowRoot = true;
    a.ToolTips = true;
    a.HotTrack = true;
    a.HideSelection = true;
    a.DragMode = TDragMode::dmAutomatic;
    // The tree sorts its nodes by their text.
    a.SortType = TSortType::stText;
    a.OnAdvancedCustomDraw = [&f](TObject* s) { f.ArborescenceAdvancedCustomDraw(s); };
    a.OnCollapsed = [&f](TObject* s, TTreeNode* n) { f.ArborescenceCollapsed(s, n); };
    a.OnExpanded = [&f](TObject* s, TTreeNode* n) { f.ArborescenceExpanded(s, n); };
    a.OnMouseDown = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.ArborescenceMouseDown(s, b, sh, x, y);
    };
    a.OnMouseUp = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.ArborescenceMouseUp(s, b, sh, x, y);
    };
    a.OnDragOver = [&f](TObject* s, TObject* src, int x, int y, TDragState st, bool& acc) {
        f.ArborescenceDragOver(s, src, x, y, st, acc);
    };
    a.OnDragDrop = [&f](TObject* s, TObject* src, int x, int y) { f.ArborescenceDragDrop(s, src, x, y); };
    // A double click calls the modify handler directly, not through ActionModifier.
    a.OnDblClick = [&f](TObject* s) { f.ActionModifierExecute(s); };
    // The edited text is passed by reference, so the handler can change it.
    a.OnEdited = [&f](TObject* s, TTreeNode* n, std::string& t) { f.ArborescenceEdited(s, n, t); };
}

// The right pane, 608 pixels wide and docked to the right: a title strip with the food button,
// then two side-by-side columns for the items in the pack and the items worn.
void DecritConfiguration(TFntrPrinc& f, TWinControl& zone) {
    f.ScrollBox4 = &zone.Add<TScrollBox>("ScrollBox4", &f);
    f.ScrollBox4->Align = TAlign::alRight;
    f.ScrollBox4->SetWidth(608);

    f.Config =
        &PanneauTitre(f, *f.ScrollBox4, "Config", "     Configuration non enregistrée", TAlign::alTop, 26);
    // The food button is anchored to the strip's right edge, and TabStop false keeps it out of the
    // tab cycle. A click opens the food window through WBouffeClick.
    f.WBouffe = &f.Config->Add<TBitBtn>("WBouffe", &f);
    f.WBouffe->SetBounds(480, 1, 106, 24);
    f.WBouffe->Anchors = akTop | akRight;
    f.WBouffe->SetCaption("Nourriture");
    f.WBouffe->SetGlyph("randosac-carotte");
    f.WBouffe->SetHint("Caractéristiques énergétiques de la nourriture");
    f.WBouffe->ShowHint = true;
    f.WBouffe->TabStop = false;
    f.WBouffe->OnClick = [&f](TObject* s) { f.WBouffeClick(s); };

    // The left column is 302 wide, and the right column, aligned to the client, takes what remains
    // of the 608.
    f.ScrollBox2 = &f.ScrollBox4->Add<TScrollBox>("ScrollBox2", &f);
    f.ScrollBox2->Align = TAlign::alLeft;
    f.ScrollBox2->SetWidth(302);
    f.ScrollBox3 = &f.ScrollBox4->Add<TScrollBox>("ScrollBox3", &f);
    f.ScrollBox3->Align = TAlign::alClient;

    // Pointers to members let one loop build both columns and store every control in the matching
    // window field.
    struct Colonne {
        TScrollBox* boite;
        TPanel* TFntrPrinc::*panel;
        const char* nomPanel;
        const char* caption;
        TListView* TFntrPrinc::*liste;
        const char* nomListe;
        TEdit* TFntrPrinc::*poids;
        const char* nomPoids;
        TEdit* TFntrPrinc::*volume;
        const char* nomVolume;
        // The volume field is 52 wide in the pack column and 51 in the worn column.
        int largeurVolume;
    };
    for (const Colonne& c :
         {Colonne{f.ScrollBox2, &TFntrPrinc::Panel1, "Panel1", "     Dans le sac", &TFntrPrinc::ListeSac,
                  "ListeSac", &TFntrPrinc::edTotPSa, "edTotPSa", &TFntrPrinc::edTotVSa, "edTotVSa", 52},
          Colonne{f.ScrollBox3, &TFntrPrinc::Panel2, "Panel2", "     Sur soi", &TFntrPrinc::ListeSurSoi,
                  "ListeSurSoi", &TFntrPrinc::edTotPSo, "edTotPSo", &TFntrPrinc::edTotVSo, "edTotVSo", 51}}) {
        // Each column gets a bold 32-pixel bottom strip holding its caption, its weight total at x
        // 172 and its volume total at x 228.
        TPanel& p = PanneauTitre(f, *c.boite, c.nomPanel, c.caption, TAlign::alBottom, 32);
        p.Font.Style = fsBold;
        p.FontChanged();
        f.*c.panel = &p;
        f.*c.poids = Total(f, p, c.nomPoids, 172, 52);
        f.*c.volume = Total(f, p, c.nomVolume, 228, c.largeurVolume);
        // The list is added after its bottom strip, so it fills the column above the strip.
        f.*c.liste = Liste(f, *c.boite, c.nomListe);
    }
}

} // namespace

// Builds the main window. The components and actions come first, since the toolbar, status bar and
// panes all read them. The close and create events are routed to the window's handlers.
void DecritFntrPrinc(TFntrPrinc& f) {
    f.Name = "FntrPrinc";
    f.SetCaption("Randosac");
    f.SetBounds(291, 164, 860, 526);
    // With the right pane fixed at 608, a width of 800 still leaves the left pane about 192
    // pixels. The search and sort buttons sit within about 23 to 55 pixels of that pane's right
    // edge.
    f.MinWidth = 800;
    f.MinHeight = 400;
    f.ShowHint = true;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    // The handler can clear the flag it receives by reference to keep the window open.
    f.OnCloseQuery = [&f](TObject* s, bool& c) { f.FormCloseQuery(s, c); };
    f.OnClose = [&f](TObject* s, TCloseAction& a) { f.FormClose(s, a); };

    DecritComposants(f);
    DecritBarreOutils(f);

    // The status bar is added before ScrollBox1, so it keeps its bottom strip before the scroll
    // box fills the client area.
    f.Statut = &f.Add<TStatusBar>("Statut", &f);
    f.Statut->Align = TAlign::alBottom;
    f.Statut->SetHeight(23);
    f.Statut->SetSimplePanel(true);
    // Hints of the focused control or action are shown in this single-panel bar.
    f.Statut->AutoHint = true;

    f.ScrollBox1 = &f.Add<TScrollBox>("ScrollBox1", &f);
    f.ScrollBox1->Align = TAlign::alClient;
    // The right pane first: the left one takes what it leaves.
    DecritConfiguration(f, *f.ScrollBox1);
    DecritCatalogue(f, *f.ScrollBox1);
}
