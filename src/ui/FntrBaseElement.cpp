// Opening the entry editor on a tree entry or on a configuration row.
#include "inventory/Elements.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

void TFntrPrinc::ActionModifierExecute(TObject* /*Sender*/) {
    // The selected node, not the one under the pointer: a double click beside the nodes opens it too.
    TTreeNode* n = Arborescence->Selected();
    if (!n || n->ImageIndex() != ImgElement || !n->Data) return;
    ModeEdition = Modif;
    FntrElem->ElementEdite = static_cast<TElement*>(n->Data);
    FntrElem->ShowModal();
}

void TFntrPrinc::ActionEditerExecute(TObject* /*Sender*/) {
    if (!ListeCourante) return;
    if (TListItem* r = ListeCourante->Selected()) {
        if (r->Data) {
            FntrElem->ElementEdite = static_cast<TElement*>(r->Data);
            ModeEdition = Edit;
            FntrElem->ShowModal();
        } else if (r->ImageIndex() != ImgEnTete) {
            MessageDlg("Cet élément n'est plus dans la liste des affaires", mtWarning, {mbOK});
        }
    }
    ListeCourante = nullptr;
}
