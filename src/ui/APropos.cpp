/*
 * Registers the About box's description and, each time the box is shown, fills its version label
 * with a fixed string.
 */
#include "ui/APropos.h"

TInfosPgm* InfosPgm = nullptr;

void InitAPropos() {
    Resources.Add("TInfosPgm", "FORMDATA", [](TForm& f) { DecritInfosPgm(static_cast<TInfosPgm&>(f)); });
}

void TInfosPgm::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}

void TInfosPgm::FormShow(TObject* /*Sender*/) {
    VerPgm->SetCaption(NumVersion());
}

std::string TInfosPgm::NumVersion() const {
    return "1.3 Linux";
}
