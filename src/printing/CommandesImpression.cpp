// The main window's print commands: printer set-up, preview, print.
#include "ui/FntrBase.h"

void TFntrPrinc::ActionImprimanteExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionPrevisuExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionImprimerExecute(TObject* /*Sender*/) {}
