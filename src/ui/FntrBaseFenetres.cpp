// The small windows opened from the main window: food summary, search, About box.
#include "ui/APropos.h"
#include "ui/Bouffe.h"
#include "ui/Chercher.h"
#include "ui/FntrBase.h"

void TFntrPrinc::WBouffeClick(TObject* /*Sender*/) {
    FntrBouffe->ShowModal();
}

void TFntrPrinc::ChercheElemClick(TObject* /*Sender*/) {
    FntrCherche->SetCaption("Recherche d'une affaire");
    FntrCherche->lbCherche->SetCaption("Donner tout ou partie du nom");
    // Not modal: the user goes on in this window. Already open, it only comes to the front.
    FntrCherche->Show();
}

void TFntrPrinc::ActionAProposExecute(TObject* /*Sender*/) {
    InfosPgm->ShowModal();
}
