// The help page, opened with the desktop's opener.
#include "ui/FntrBase.h"

void TFntrPrinc::ActionAideExecute(TObject* /*Sender*/) {}
