#include "ui/APropos.h"

TInfosPgm* InfosPgm = nullptr;

TInfosPgm::TInfosPgm() {
    DecritInfosPgm(*this);
}

void TInfosPgm::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}
