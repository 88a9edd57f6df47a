// The catalogue tree: its mouse and context menu, moves by drag and drop, and the editing commands.
#include "ui/FntrBase.h"

void TFntrPrinc::ArborescenceMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                       int /*X*/, int /*Y*/) {}

void TFntrPrinc::ArborescenceMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                     int /*X*/, int /*Y*/) {}

void TFntrPrinc::ArborescenceDragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/,
                                      TDragState /*State*/, bool& Accept) {
    Accept = false;
}

void TFntrPrinc::ArborescenceDragDrop(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/) {}

void TFntrPrinc::ArborescenceEdited(TObject* /*Sender*/, TTreeNode* /*Node*/, std::string& /*S*/) {}

void TFntrPrinc::RenommeChemins(TTreeNode* /*Noeud*/, const std::string& /*AncienChemin*/,
                                const std::string& /*NouveauChemin*/, int32_t& /*Compteur*/) {}

void TFntrPrinc::PopupMenuCatPopup(TObject* /*Sender*/) {}

void TFntrPrinc::ActionCatExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionSousCatExecute(TObject* Sender) {
    ActionCatExecute(Sender);
}

void TFntrPrinc::ActionElemExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionRenommerExecute(TObject* /*Sender*/) {}

// The Delete key is the shortcut of both delete actions and reaches this one first: outside the tree it is
// the deletion of the selected configuration row.
void TFntrPrinc::ActionSupprimerExecute(TObject* Sender) {
    if (!Arborescence->Focused()) {
        ActionSupprExecute(Sender);
        return;
    }
}

void TFntrPrinc::TriAlphaClick(TObject* /*Sender*/) {}
