#include "ui/QteMat.h"

TFntrQte* FntrQte = nullptr;

TFntrQte::TFntrQte() {
    DecritFntrQte(*this);
}

void TFntrQte::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}
