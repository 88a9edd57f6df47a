#include "ui/Bouffe.h"

TValBouffe ValBouffe[2];
TFntrBouffe* FntrBouffe = nullptr;

TFntrBouffe::TFntrBouffe() {
    DecritFntrBouffe(*this);
}

void TFntrBouffe::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}
