/*
 * Builds the About dialog: a fixed 314 x 147 dialog centred on screen, with the logo at the top
 * left, two bold labels beside it and a close button that takes the focus. The logo comes from PNG
 * bytes compiled into the program, and OnCreate and OnShow are routed to the window's FormCreate
 * and FormShow.
 */
#include "ui/APropos.h"

namespace {

// The logo: a 64 x 64 PNG with transparency (scripts/logo-apropos).
constexpr unsigned char Logo[] = {
#include "LogoAPropos.inc"
};

// Adds a bold label at x 85, just right of the 64-pixel logo placed at x 10. The caller sets the
// caption.
TLabel* Titre(TInfosPgm& f, const char* nom, int y) {
    TLabel& l = f.Add<TLabel>(nom, &f);
    l.SetBounds(85, y, 0, 0);
    l.Font.Style = fsBold;
    l.FontChanged();
    return &l;
}

} // namespace

void DecritInfosPgm(TInfosPgm& f) {
    f.Name = "InfosPgm";
    f.SetCaption("A Propos");
    f.SetClientSize(314, 147);
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnShow = [&f](TObject* s) { f.FormShow(s); };

    f.Logo = &f.Add<TImage>("Logo", &f);
    f.Logo->SetBounds(10, 10, 64, 64);
    f.Logo->Transparent = true;
    f.Logo->Picture().Bitmap().SetTransparent(true);
    f.Logo->Picture().Bitmap().LoadFromPngData(Logo, sizeof Logo);

    f.VerPgm = Titre(f, "VerPgm", 15);
    f.VerPgm->SetCaption("VerPgm");
    f.Label2 = Titre(f, "Label2", 45);
    f.Label2->SetWidth(221);
    f.Label2->SetCaption("Poids et volume de matériel de trek");

    f.OK = &f.Add<TBitBtn>("OK", &f);
    f.OK->SetBounds(110, 110, 95, 30);
    f.OK->SetKind(TBitBtnKind::bkClose);
    f.OK->SetCaption("&Fermer");
    f.SetActiveControl(f.OK);
}
