#include "ui/Bouffe.h"

void DecritFntrBouffe(TFntrBouffe& f) {
    f.Name = "FntrBouffe";
    f.SetCaption("   Caractéristiques de l'ensemble de la nourriture");
    f.SetClientSize(524, 98);
    f.BorderStyle = TFormBorderStyle::bsToolWindow;
    f.BorderIcons = biSystemMenu;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
