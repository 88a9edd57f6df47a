// The configuration lists: rows, drag and drop, quantities, headers, deletion; totals and state.
#include "ui/FntrBase.h"

void TFntrPrinc::ListeSacMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                   int /*X*/, int /*Y*/) {}

void TFntrPrinc::ListeSacMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                 int /*X*/, int /*Y*/) {}

void TFntrPrinc::ListeSacSelectItem(TObject* /*Sender*/, TListItem* /*Item*/, bool /*Selected*/) {}

void TFntrPrinc::ListeSacDragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/,
                                  TDragState /*State*/, bool& Accept) {
    Accept = false;
}

void TFntrPrinc::ListeSacDragDrop(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/) {}

void TFntrPrinc::PopupMenuListePopup(TObject* /*Sender*/) {}

void TFntrPrinc::ActionQuantiteExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionInsererExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionSupprExecute(TObject* /*Sender*/) {}

void TFntrPrinc::MajLignesElement(TListView& /*Liste*/, TElement* /*Element*/) {}

void TFntrPrinc::CalculeNourriture() {}

void TFntrPrinc::MarqueModification() {}
