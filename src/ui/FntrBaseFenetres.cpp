// The small windows opened from the main window: food summary, search, About box.
#include "ui/FntrBase.h"

void TFntrPrinc::WBouffeClick(TObject* /*Sender*/) {}

void TFntrPrinc::ChercheElemClick(TObject* /*Sender*/) {}

void TFntrPrinc::ActionAProposExecute(TObject* /*Sender*/) {}
