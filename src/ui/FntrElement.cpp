#include "ui/FntrElement.h"

TActionElement ModeEdition = Ajout;
TFntrElem* FntrElem = nullptr;

TFntrElem::TFntrElem() {
    DecritFntrElem(*this);
}

void TFntrElem::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}

bool TFntrElem::SaisitElement(const std::string& /*Categorie*/) {
    return false;
}
