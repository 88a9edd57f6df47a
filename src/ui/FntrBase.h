#pragma once
// The main window: the catalogue tree, the two configuration lists with their totals, and every command.
#include <cstdint>
#include <string>

#include "toolkit/ActnList.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/ImgList.h"
#include "toolkit/ListView.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"

struct TElement;

// The handlers are spread over several files, one per group of commands: FntrBase.cpp (start-up and
// tree building), FntrBaseListes.cpp (configuration rows and state), FntrBaseConfig.cpp (configuration
// files), FntrBaseArbre.cpp (tree mouse, drag and editing), FntrBaseElement.cpp (the entry editor's
// commands), FntrBaseEchange.cpp (export and import), FntrBaseFenetres.cpp (food summary, search, About),
// FntrBaseAide.cpp (help), FntrBaseImpression.cpp (printing).
// Members are public so that every one of those files, and the tests, reach them.
class TFntrPrinc : public TForm {
public:
    TFntrPrinc();

    // ---- Controls (the form description builds them; the form owns them).
    TToolBar* BarreOutils = nullptr;
    TToolButton *ToolQuitter = nullptr, *ToolSep1 = nullptr, *ToolImportElem = nullptr,
                *ToolExportElem = nullptr, *ToolSep2 = nullptr, *ToolNouvConf = nullptr, *ToolSep3 = nullptr,
                *ToolCharger = nullptr, *ToolSep4 = nullptr, *ToolFusion = nullptr, *ToolSep5 = nullptr,
                *ToolEnrgConfSous = nullptr, *ToolSep6 = nullptr, *ToolEnregistrer = nullptr;
    TScrollBox* ScrollBox1 = nullptr; // work area
    TScrollBox* ScrollBox5 = nullptr; // left pane: the catalogue
    TPanel* Panel3 = nullptr;
    TSpeedButton* ChercheElem = nullptr;
    TSpeedButton* TriAlpha = nullptr;
    TTreeView* Arborescence = nullptr;
    TScrollBox* ScrollBox4 = nullptr; // right pane: the configuration
    TPanel* Config = nullptr;
    TBitBtn* WBouffe = nullptr;
    TScrollBox* ScrollBox2 = nullptr; // bag column
    TListView* ListeSac = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* edTotPSa = nullptr;
    TEdit* edTotVSa = nullptr;
    TScrollBox* ScrollBox3 = nullptr; // worn column
    TListView* ListeSurSoi = nullptr;
    TPanel* Panel2 = nullptr;
    TEdit* edTotPSo = nullptr;
    TEdit* edTotVSo = nullptr;
    TStatusBar* Statut = nullptr;

    // ---- Components.
    TImageList* ImageList = nullptr;
    TActionList* ActionList = nullptr;
    TAction *ActionEditer = nullptr, *ActionSupprimer = nullptr, *ActionModifier = nullptr,
            *ActionCat = nullptr, *ActionSousCat = nullptr, *ActionElem = nullptr, *ActionSuppr = nullptr,
            *ActionQuantite = nullptr, *ActionAide = nullptr, *ActionAPropos = nullptr,
            *ActionRenommer = nullptr, *ActionImportElem = nullptr, *ActionNouvConf = nullptr,
            *ActionLitConf = nullptr, *ActionFusionner = nullptr, *ActionEnrgConfSous = nullptr,
            *ActionEnrgConf = nullptr, *ActionImprimante = nullptr, *ActionPrevisu = nullptr,
            *ActionImprimer = nullptr, *ActionQuitter = nullptr, *ActionInserer = nullptr,
            *ActionExportElem = nullptr;

    TMainMenu* MainMenu = nullptr;
    TMenuItem *MenuFichier = nullptr, *MenuImportElem = nullptr, *MenuExportElem = nullptr,
              *MenuNouvConf = nullptr, *MenuLitConf = nullptr, *MenuFusionner = nullptr,
              *MenuEnrgConfSous = nullptr, *MenuEnrgConf = nullptr, *MenuImprimante = nullptr,
              *MenuPreVisu = nullptr, *MenuImprimer = nullptr, *MenuQuitter = nullptr, *MenuAide = nullptr,
              *MenuAideEnL = nullptr, *MenuItem3 = nullptr;

    TPopupMenu* PopupMenuCat = nullptr;
    TMenuItem *MenuAjouter = nullptr, *MenuCat = nullptr, *MenuSousCat = nullptr, *MenuElem = nullptr,
              *MenuRenommer = nullptr, *MenuSuppr = nullptr, *MenuModifier = nullptr;
    TPopupMenu* PopupMenuListe = nullptr;
    TMenuItem *MenuQuantite = nullptr, *MenuEditElem = nullptr, *MenuInserer = nullptr,
              *MenuSupprElem = nullptr;

    TSaveDialog* SaveDialog = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog = nullptr;

    // ---- State of the window.
    char AncienSepDecimal = 0;          // the decimal separator in force before start-up
    TTreeNode* NoeudClic = nullptr;     // node under the last press in the tree
    TTreeNode* NoeudCible = nullptr;    // drop target of a drag inside the tree
    TListItem* ItemClic = nullptr;      // row under the last press in a list
    TListItem* ItemCible = nullptr;     // row under the cursor during a drag over a list
    TListView* ListeCourante = nullptr; // the list the list commands act on
    std::string AncienNom;              // a category's name when its in-place rename started
    bool NomRefuse = false;             // outcome of the last name check
    char ModeLecture = 0;               // 'C' load, 'F' merge

    // ---- Start-up and close.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // ---- The catalogue tree.
    void RemplitArborescence();
    void AjouteChemin(const std::string& Reste, TTreeNode* Noeud, TElement* Element);
    std::string CheminNoeud(TTreeNode* Noeud);
    void ArborescenceExpanded(TObject* Sender, TTreeNode* Node);
    void ArborescenceCollapsed(TObject* Sender, TTreeNode* Node);
    void ArborescenceAdvancedCustomDraw(TObject* Sender);
    void ArborescenceMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ArborescenceMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ArborescenceDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ArborescenceDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void ArborescenceEdited(TObject* Sender, TTreeNode* Node, std::string& S);
    void RenommeChemins(TTreeNode* Noeud, const std::string& AncienChemin, const std::string& NouveauChemin,
                        int32_t& Compteur);
    void PopupMenuCatPopup(TObject* Sender);
    // The name check of the add and rename commands: S against the children of Parent (the top-level
    // nodes when null); warns and sets NomRefuse when one bears it. Gives whether S was accepted.
    bool ControleNom(const std::string& S, TTreeNode* Parent);

    // ---- Catalogue editing commands.
    void ActionCatExecute(TObject* Sender);
    void ActionSousCatExecute(TObject* Sender);
    void ActionElemExecute(TObject* Sender);
    void ActionModifierExecute(TObject* Sender);
    void ActionRenommerExecute(TObject* Sender);
    void ActionSupprimerExecute(TObject* Sender);
    void TriAlphaClick(TObject* Sender);

    // ---- The configuration lists.
    void ListeSacMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListeSacMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListeSacSelectItem(TObject* Sender, TListItem* Item, bool Selected);
    void ListeSacDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ListeSacDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void PopupMenuListePopup(TObject* Sender);
    void ActionQuantiteExecute(TObject* Sender);
    void ActionInsererExecute(TObject* Sender);
    void ActionSupprExecute(TObject* Sender);
    void MajLignesElement(TListView& Liste, TElement* Element);

    // ---- Configuration totals and state.
    // The totals of one list into its own pair of fields; of both lists.
    void CalculeTotauxListe(TListView& Liste);
    void CalculeTotauxListes();
    void CalculeNourriture();
    void MarqueModification();

    // ---- Configuration files.
    void ActionNouvConfExecute(TObject* Sender);
    void ActionLitConfExecute(TObject* Sender); // without a sender: merge
    void ActionFusionnerExecute(TObject* Sender);
    void ActionEnrgConfExecute(TObject* Sender);
    void ActionEnrgConfSousExecute(TObject* Sender);
    void ActionQuitterExecute(TObject* Sender);
    bool EnregistreConf(const std::string& Fichier);
    bool EnregistreConfSous();

    // ---- Export and import of entries.
    void ActionImportElemExecute(TObject* Sender);
    void ActionExportElemExecute(TObject* Sender);

    // ---- Entry editor, food summary, search, About box, help.
    void ActionEditerExecute(TObject* Sender);
    void WBouffeClick(TObject* Sender);
    void ChercheElemClick(TObject* Sender);
    void ActionAProposExecute(TObject* Sender);
    void ActionAideExecute(TObject* Sender);

    // ---- Printing.
    void ActionImprimanteExecute(TObject* Sender);
    void ActionPrevisuExecute(TObject* Sender);
    void ActionImprimerExecute(TObject* Sender);
};

extern TFntrPrinc* FntrPrinc;

// The weight and volume totals of a configuration list into its two total fields.
void CalculeTotaux(TListView& liste, TEdit& edPoids, TEdit& edVolume);

// For tests only: the executable path from which start-up derives the program folder, in place of the
// real one ("" goes back to the real one).
void SimuleCheminExecutable(const std::string& chemin);
// The executable's path as the program uses it (the one given above, else the real one).
std::string CheminProgramme();

// Builds the window's controls, components and event bindings (src/ui/forms/FntrBaseForm.cpp).
void DecritFntrPrinc(TFntrPrinc& f);
