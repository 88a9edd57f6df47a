// The help page, opened with the desktop's opener.
#include "ui/FntrBase.h"
#include "ui/OuvreDoc.h"

void TFntrPrinc::ActionAideExecute(TObject* /*Sender*/) {
    OuvreAide();
}
