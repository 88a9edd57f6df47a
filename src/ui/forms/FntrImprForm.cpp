// The preview window's controls and event bindings.
#include "ui/FntrImpr.h"

namespace {

// Toolbar buttons go into Panel1 at y 4 and are 25 high, so Panel1 must exist first. The image
// names the glyph.
TBitBtn* Bouton(TFntrImpr& f, const char* nom, const char* caption, int gauche, int largeur,
                const char* image) {
    TBitBtn& b = f.Panel1->Add<TBitBtn>(nom, &f);
    b.SetBounds(gauche, 4, largeur, 25);
    b.SetCaption(caption);
    b.SetGlyph(image);
    return &b;
}

} // namespace

void DecritFntrImpr(TFntrImpr& f) {
    f.Name = "FntrImpr";
    f.SetCaption("FntrImpr");
    f.SetClientSize(765, 649);
    f.SetLeft(304);
    f.SetTop(247);
    // Smooth tracking makes the window's vertical scroll bar scroll the content while its thumb is
    // dragged.
    f.VertScrollBar.Smooth = true;
    f.VertScrollBar.Tracking = true;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnShow = [&f](TObject* s) { f.FormShow(s); };
    f.OnClose = [&f](TObject* s, TCloseAction& a) { f.FormClose(s, a); };

    f.Panel1 = &f.Add<TPanel>("Panel1", &f);
    f.Panel1->Align = TAlign::alTop;
    f.Panel1->SetBounds(0, 0, 765, 32);

    f.Imprimer = Bouton(f, "Imprimer", "Imprimer", 16, 80, "gtk-print");
    f.Imprimer->OnClick = [&f](TObject* s) { f.ImprimerClick(s); };
    f.PagePrec = Bouton(f, "PagePrec", "Page Préc.", 120, 83, "gtk-go-back");
    // Both page buttons start disabled.
    f.PagePrec->SetEnabled(false);
    f.PagePrec->OnClick = [&f](TObject* s) { f.PagePrecClick(s); };
    f.PageSuiv = Bouton(f, "PageSuiv", "Page Suiv.", 208, 80, "gtk-go-forward");
    f.PageSuiv->SetEnabled(false);
    f.PageSuiv->Layout = TButtonLayout::blGlyphRight;
    f.PageSuiv->OnClick = [&f](TObject* s) { f.PageSuivClick(s); };
    // Given an empty glyph, this button then takes the close kind.
    f.BitBtn2 = Bouton(f, "BitBtn2", "&Fermer", 312, 96, "");
    f.BitBtn2->SetKind(TBitBtnKind::bkClose);

    // The page view keeps the width of a page; its height follows the window within a page's height.
    f.BoiteImpr = &f.Add<TScrollBox>("BoiteImpr", &f);
    f.BoiteImpr->Align = TAlign::alClient;
    // The starting height of 617 is the 649 client height less the 32-pixel button panel.
    f.BoiteImpr->SetBounds(0, 32, TFntrImpr::LargeurPage, 649 - 32);
    f.BoiteImpr->MinWidth = f.BoiteImpr->MaxWidth = TFntrImpr::LargeurPage;
    f.BoiteImpr->MinHeight = 100;
    f.BoiteImpr->MaxHeight = TFntrImpr::HauteurPage;

    f.ImgImpr = &f.BoiteImpr->Add<TImage>("ImgImpr", &f);
    f.ImgImpr->Align = TAlign::alTop;
    // The image is one full page in size and is shown unscaled from its top-left corner, so the
    // box scrolls over it.
    f.ImgImpr->SetBounds(0, 0, TFntrImpr::LargeurPage, TFntrImpr::HauteurPage);
    f.ImgImpr->Stretch = false;
    f.ImgImpr->Center = false;
}
