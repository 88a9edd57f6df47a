#include "ui/Chercher.h"

void DecritFntrCherche(TFntrCherche& f) {
    f.Name = "FntrCherche";
    f.SetCaption("");
    f.SetClientSize(310, 115);
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.FormStyle = TFormStyle::fsStayOnTop;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
