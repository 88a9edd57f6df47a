/*
 * Lays out a 320 x 320 dialog that stays on top and is filled by one stretched image, so every
 * picture is scaled to that square.
 */
#include "ui/AffPhoto.h"

void DecritFntrPhoto(TFntrPhoto& f) {
    f.Name = "FntrPhoto";
    f.SetClientSize(320, 320);
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.BorderIcons = biSystemMenu;
    f.FormStyle = TFormStyle::fsStayOnTop;

    f.Image = &f.Add<TImage>("Image", &f);
    f.Image->SetBounds(0, 0, 320, 320);
    f.Image->Stretch = true;
}
