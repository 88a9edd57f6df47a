#include "ui/FntrElement.h"

void DecritFntrElem(TFntrElem& f) {
    f.Name = "FntrElem";
    f.SetCaption("Caractéristiques d'un équipement");
    f.SetBounds(0, 0, 315, 523);
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
