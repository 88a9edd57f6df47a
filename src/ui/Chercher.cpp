#include "ui/Chercher.h"

TFntrCherche* FntrCherche = nullptr;

TFntrCherche::TFntrCherche() {
    DecritFntrCherche(*this);
}

void TFntrCherche::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}
