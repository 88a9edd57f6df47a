// Opening the entry editor on a tree entry or on a configuration row.
#include "ui/FntrBase.h"

void TFntrPrinc::ActionModifierExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionEditerExecute(TObject* /*Sender*/) {}
