#include "ui/APropos.h"

void DecritInfosPgm(TInfosPgm& f) {
    f.Name = "InfosPgm";
    f.SetCaption("A Propos");
    f.SetClientSize(314, 147);
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
