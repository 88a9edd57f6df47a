// The mouse buttons and the status bar hints of every control.
#include "toolkit/gtk/Souris.h"

#include "toolkit/ComCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/gtk/PeerCommun.h"

// ---------------------------------------------------------------- mouse

namespace {
TMouseButton Bouton(guint b) {
    return b == 1 ? TMouseButton::mbLeft : b == 3 ? TMouseButton::mbRight : TMouseButton::mbMiddle;
}
TShiftState DrapeauBouton(guint b) {
    return b == 1 ? ssLeft : b == 3 ? ssRight : ssMiddle;
}
// The button pressed last on a control: a release elsewhere than where it was pressed clicks nothing.
TControl* ControlePresse = nullptr;
} // namespace

void SourisBasWidget(TPeerCommun& p, GdkEventButton* e, TPoint client) {
    TControl* c = &p.Controle;
    if (e->type == GDK_2BUTTON_PRESS) {
        if (e->button == 1) Evenement([c] { c->DblClick(); });
        return;
    }
    if (e->type != GDK_BUTTON_PRESS) return;
    ControlePresse = c;
    TMouseButton b = Bouton(e->button);
    TShiftState s = Decalage(e->state) | DrapeauBouton(e->button);
    Evenement([=] { c->MouseDown(b, s, client.X, client.Y); });
}

void SourisHautWidget(TPeerCommun& p, GdkEventButton* e, TPoint client) {
    if (e->type != GDK_BUTTON_RELEASE) return;
    TControl* c = &p.Controle;
    TMouseButton b = Bouton(e->button);
    TShiftState s = Decalage(e->state) & ~DrapeauBouton(e->button);
    Evenement([=] { c->MouseUp(b, s, client.X, client.Y); });
    if (b == TMouseButton::mbRight) OuvrePopupControle(*c, client);
    ControlePresse = nullptr;
}

void OuvrePopupControle(TControl& c, TPoint client) {
    TPopupMenu* m = c.PopupMenu();
    if (!m) return;
    m->PopupComponent = &c;
    TPoint ecran = c.ClientToScreen(client);
    Evenement([m, ecran] { m->Popup(ecran.X, ecran.Y); });
}

// ---------------------------------------------------------------- hints

namespace {
// Puts texte in the status bars below w that show hints; with ancien, only in those that still show it.
void BarresIndication(TWinControl& w, const std::string& texte, const std::string* ancien = nullptr) {
    for (auto& e : w.Controls()) {
        if (auto* b = dynamic_cast<TStatusBar*>(e.get());
            b && b->AutoHint && (!ancien || b->SimpleText() == *ancien))
            b->SetSimpleText(texte);
        if (auto* cw = dynamic_cast<TWinControl*>(e.get())) BarresIndication(*cw, texte, ancien);
    }
}
std::string IndicationLongue(const std::string& h) {
    size_t barre = h.find('|');
    return barre == std::string::npos ? h : h.substr(barre + 1);
}
} // namespace

void AfficheIndication(TForm* f, const std::string& texte) {
    Application.Hint = texte;
    if (f) Evenement([f, texte] { BarresIndication(*f, texte); });
}

void MontreIndication(TControl& c) {
    AfficheIndication(GetParentForm(&c), IndicationLongue(c.Hint()));
}

void RetireIndication(TForm* f, const std::string& texte) {
    if (Application.Hint == texte) Application.Hint.clear();
    // What the program wrote in a bar since (the entry editor's advice) is not the hint: it stays. A modal
    // window's grab takes the pointer from the control under it right after such a text was written.
    if (f) Evenement([f, texte] { BarresIndication(*f, {}, &texte); });
}

void EffaceIndication(TControl& c) {
    const std::string h = IndicationLongue(c.Hint());
    if (Application.Hint != h) return;
    RetireIndication(GetParentForm(&c), h);
}
