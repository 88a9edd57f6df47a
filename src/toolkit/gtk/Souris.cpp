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
void BarresIndication(TWinControl& w, const std::string& texte) {
    for (auto& e : w.Controls()) {
        if (auto* b = dynamic_cast<TStatusBar*>(e.get()); b && b->AutoHint) b->SetSimpleText(texte);
        if (auto* cw = dynamic_cast<TWinControl*>(e.get())) BarresIndication(*cw, texte);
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

void EffaceIndication(TControl& c) {
    if (Application.Hint != IndicationLongue(c.Hint())) return;
    AfficheIndication(GetParentForm(&c), {});
}
