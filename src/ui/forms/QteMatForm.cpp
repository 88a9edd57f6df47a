#include "ui/QteMat.h"

void DecritFntrQte(TFntrQte& f) {
    f.Name = "FntrQte";
    f.SetCaption("   Quantité");
    f.SetClientSize(225, 36);
    f.BorderStyle = TFormBorderStyle::bsSizeToolWin;
    f.BorderIcons = 0;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
