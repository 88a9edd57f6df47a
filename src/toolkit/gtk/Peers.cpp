// The peers of the ordinary controls, and what every peer shares.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gdkmm/cursor.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/statusbar.h>
#include <gtkmm/textview.h>
#include <gtkmm/viewport.h>
#include <gtkmm/window.h>
#include <glibmm/main.h>

#include <cairo.h>

#include <algorithm>
#include <type_traits>

#include "toolkit/Canvas.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/Grids.h"
#include "toolkit/ImgList.h"
#include "toolkit/ListView.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"
#include "toolkit/gtk/Conteneur.h"
#include "toolkit/gtk/PeersGtk.h"

bool DispositionEnCours = false;

// ---------------------------------------------------------------- helpers

void Evenement(const std::function<void()>& f) {
    Application.Dispatch(f);
}

std::string Mnemonique(const std::string& legende) {
    std::string r;
    for (size_t i = 0; i < legende.size(); ++i) {
        char c = legende[i];
        if (c == '&') {
            if (i + 1 < legende.size() && legende[i + 1] == '&') {
                r += '&';
                ++i;
            } else {
                r += '_';
            }
        } else if (c == '_') {
            r += "__";
        } else {
            r += c;
        }
    }
    return TexteAffichable(r);
}

Gdk::Color CouleurGdk(TColor c) {
    Gdk::Color g;
    g.set_rgb(RougeDe(c) * 257, VertDe(c) * 257, BleuDe(c) * 257);
    return g;
}

Pango::FontDescription PoliceGdk(const TFont& f) {
    Pango::FontDescription d;
    d.set_family(f.Name.empty() ? TCairoCanvas::DefaultFace : TexteAffichable(f.Name));
    d.set_size((f.Size > 0 ? f.Size : 8) * PANGO_SCALE);
    d.set_weight(f.Style & fsBold ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
    d.set_style(f.Style & fsItalic ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL);
    return d;
}

const TFont& PoliceEffective(const TControl& c) {
    const TControl* p = &c;
    while (p->ParentFont && p->Parent())
        p = p->Parent();
    return p->Font;
}

bool MontreBulle(const TControl& c) {
    if (!Application.ShowHint) return false;
    for (const TControl* p = &c; p; p = p->Parent())
        if (p->ShowHint) return true;
    return false;
}

TShiftState Decalage(unsigned etat) {
    TShiftState s = 0;
    if (etat & GDK_SHIFT_MASK) s |= ssShift;
    if (etat & GDK_CONTROL_MASK) s |= ssCtrl;
    if (etat & GDK_MOD1_MASK) s |= ssAlt;
    if (etat & GDK_BUTTON1_MASK) s |= ssLeft;
    if (etat & GDK_BUTTON3_MASK) s |= ssRight;
    if (etat & GDK_BUTTON2_MASK) s |= ssMiddle;
    return s;
}

namespace {
struct TCorrespondance {
    unsigned Keyval;
    TKey Touche;
};
constexpr TCorrespondance Touches[] = {
    {GDK_KEY_BackSpace, VK_BACK}, {GDK_KEY_Tab, VK_TAB},         {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Return, VK_RETURN},  {GDK_KEY_KP_Enter, VK_RETURN}, {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},    {GDK_KEY_Page_Up, VK_PRIOR},   {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},        {GDK_KEY_Home, VK_HOME},       {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},          {GDK_KEY_Right, VK_RIGHT},     {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},  {GDK_KEY_Delete, VK_DELETE},   {GDK_KEY_KP_Delete, VK_DELETE},
    {GDK_KEY_KP_Left, VK_LEFT},   {GDK_KEY_KP_Right, VK_RIGHT},  {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_KP_Down, VK_DOWN},   {GDK_KEY_KP_Home, VK_HOME},    {GDK_KEY_KP_End, VK_END},
};
} // namespace

TKey ToucheDe(unsigned keyval) {
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return TKey('A' + (keyval - GDK_KEY_a));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return TKey('A' + (keyval - GDK_KEY_A));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return TKey('0' + (keyval - GDK_KEY_0));
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return TKey(VK_F1 + (keyval - GDK_KEY_F1));
    for (auto& t : Touches)
        if (t.Keyval == keyval) return t.Touche;
    return 0;
}

unsigned KeyvalDe(TKey key) {
    if (key >= 'A' && key <= 'Z') return GDK_KEY_a + (key - 'A');
    if (key >= '0' && key <= '9') return GDK_KEY_0 + (key - '0');
    if (key >= VK_F1 && key <= VK_F12) return GDK_KEY_F1 + (key - VK_F1);
    for (auto& t : Touches)
        if (t.Touche == key) return t.Keyval;
    return 0;
}

// ---------------------------------------------------------------- control lookup

namespace {
constexpr const char* CleControle = "randosac-controle";
}

void AssocieControle(Gtk::Widget& w, TControl& c) {
    g_object_set_data(G_OBJECT(w.gobj()), CleControle, &c);
}

TControl* ControleDe(GtkWidget* w) {
    for (; w; w = gtk_widget_get_parent(w))
        if (void* c = g_object_get_data(G_OBJECT(w), CleControle)) return static_cast<TControl*>(c);
    return nullptr;
}

TPeerCommun* PeerDe(const TControl& c) {
    return dynamic_cast<TPeerCommun*>(c.Peer());
}

// ---------------------------------------------------------------- TPeerCommun

TPeerCommun::~TPeerCommun() {
    Deconnecte();
}

void TPeerCommun::Deconnecte() {
    for (auto& c : Connexions)
        c.disconnect();
    Connexions.clear();
    for (auto& [objet, id] : SignauxC)
        if (g_signal_handler_is_connected(objet, id)) g_signal_handler_disconnect(objet, id);
    SignauxC.clear();
    for (Gtk::Widget* w : {Externe, Principal})
        if (w && ControleDe(w->gobj()) == &Controle)
            g_object_set_data(G_OBJECT(w->gobj()), CleControle, nullptr);
    Externe = Principal = nullptr;
    Interieur = nullptr;
}

void TPeerCommun::SignalC(void* objet, const char* nom, void (*f)(), void* donnees) {
    SignauxC.push_back({objet, g_signal_connect(objet, nom, f, donnees)});
}

void TPeerCommun::NouvelAncrage() {
    Ancrage.Conception = {Controle.Left(), Controle.Top(), Controle.Left() + Controle.Width(),
                          Controle.Top() + Controle.Height()};
    TWinControl* parent = Controle.Parent();
    TPeerCommun* pp = parent ? PeerDe(*parent) : nullptr;
    if (pp && (pp->LargeurClient > 0 || pp->HauteurClient > 0)) {
        Ancrage.LargeurParent = pp->LargeurClient;
        Ancrage.HauteurParent = pp->HauteurClient;
    } else if (parent) {
        Ancrage.LargeurParent = parent->ClientWidth();
        Ancrage.HauteurParent = parent->ClientHeight();
    }
}

namespace {

// The modify_font of a widget and of its inner parts, without reaching the widgets of other controls.
void PoliceWidget(GtkWidget* w, const PangoFontDescription* police, const TControl* proprietaire) {
    TControl* c = static_cast<TControl*>(g_object_get_data(G_OBJECT(w), CleControle));
    if (c && c != proprietaire) return;
    gtk_widget_modify_font(w, const_cast<PangoFontDescription*>(police));
    if (GTK_IS_CONTAINER(w)) {
        struct TArgs {
            const PangoFontDescription* police;
            const TControl* proprietaire;
        } args{police, proprietaire};
        gtk_container_forall(
            GTK_CONTAINER(w),
            [](GtkWidget* e, gpointer d) {
                auto* a = static_cast<TArgs*>(d);
                PoliceWidget(e, a->police, a->proprietaire);
            },
            &args);
    }
}

} // namespace

void TPeerCommun::PoliceSpecifique(const Pango::FontDescription& p) {
    if (Principal) PoliceWidget(Principal->gobj(), p.gobj(), &Controle);
    if (Externe && Externe != Principal) PoliceWidget(Externe->gobj(), p.gobj(), &Controle);
}

void TPeerCommun::AppliquePolice() {
    PoliceSpecifique(PoliceGdk(PoliceEffective(Controle)));
    if (Interieur) Interieur->queue_draw();
    if (auto* w = dynamic_cast<TWinControl*>(&Controle))
        for (auto& e : w->Controls())
            if (e->ParentFont)
                if (TPeerCommun* p = PeerDe(*e)) p->AppliquePolice();
}

void TPeerCommun::AppliqueCouleur() {
    if (!Principal) return;
    if (!Controle.ParentColor && Controle.Color() != clDefault)
        Principal->modify_bg(Gtk::STATE_NORMAL, CouleurGdk(Controle.Color()));
    else
        Principal->unset_bg(Gtk::STATE_NORMAL);
}

void TPeerCommun::AppliqueBulle() {
    if (!Principal) return;
    std::string h = Controle.Hint();
    h = h.substr(0, h.find('|'));
    if (MontreBulle(Controle) && !h.empty())
        Principal->set_tooltip_text(TexteAffichable(h));
    else
        Principal->set_has_tooltip(false);
}

void TPeerCommun::AppliqueCurseur() {
    if (!Principal || !Principal->get_realized()) return;
    Glib::RefPtr<Gdk::Window> w = Principal->get_window();
    if (!w) return;
    switch (Controle.Cursor()) {
    case TCursor::crHandPoint:
        w->set_cursor(Gdk::Cursor(Gdk::HAND2));
        break;
    case TCursor::crHourGlass:
        w->set_cursor(Gdk::Cursor(Gdk::WATCH));
        break;
    case TCursor::crNoDrop:
        w->set_cursor(Gdk::Cursor(Gdk::X_CURSOR));
        break;
    case TCursor::crDrag:
        w->set_cursor(Gdk::Cursor(Gdk::FLEUR));
        break;
    case TCursor::crDefault:
        w->set_cursor();
        break;
    }
}

void TPeerCommun::Focus() {
    if (Principal && Principal->get_can_focus()) Principal->grab_focus();
}

TPoint TPeerCommun::VersEcran(TPoint p) const {
    Gtk::Widget* w = Principal ? Principal : Externe;
    if (!w) return p;
    Gtk::Widget* haut = w->get_toplevel();
    int x = p.X, y = p.Y;
    if (haut && haut != w) w->translate_coordinates(*haut, p.X, p.Y, x, y);
    if (haut && haut->get_realized()) {
        int ox = 0, oy = 0;
        haut->get_window()->get_origin(ox, oy);
        return {ox + x, oy + y};
    }
    if (TForm* f = GetParentForm(&Controle)) return {f->Left() + x, f->Top() + y};
    return {x, y};
}

TPoint TPeerCommun::PointClient(Gtk::Widget&, GdkWindow*, double xRacine, double yRacine) {
    TPoint o = VersEcran({0, 0});
    return {static_cast<int>(xRacine) - o.X, static_cast<int>(yRacine) - o.Y};
}

void TPeerCommun::Changement(TChange c) {
    bool forme = dynamic_cast<TForm*>(&Controle) != nullptr;
    switch (c) {
    case TChange::Bounds:
        if (DispositionEnCours || forme) break;
        NouvelAncrage();
        if (Externe)
            if (Gtk::Widget* p = Externe->get_parent()) p->queue_resize();
        break;
    case TChange::Visible:
        if (forme || !Externe) break;
        Externe->set_visible(Controle.Visible());
        if (Gtk::Widget* p = Externe->get_parent()) p->queue_resize();
        break;
    case TChange::Enabled:
        if (Externe) Externe->set_sensitive(Controle.Enabled());
        break;
    case TChange::Hint:
        AppliqueBulle();
        break;
    case TChange::Color:
        AppliqueCouleur();
        break;
    case TChange::Font:
        AppliquePolice();
        break;
    case TChange::Cursor:
        AppliqueCurseur();
        break;
    default:
        break;
    }
    Specifique(c);
}

void TPeerCommun::Installe() {
    for (Gtk::Widget* w : {Externe, Principal})
        if (w) AssocieControle(*w, Controle);
    NouvelAncrage();
    if (Principal) Principal->show();
    if (Externe && !dynamic_cast<TForm*>(&Controle)) Externe->set_visible(Controle.Visible());
    if (Externe) Externe->set_sensitive(Controle.Enabled());
    AppliqueBulle();
    AppliqueCouleur();
    if (!Principal) return;
    Connexions.push_back(Principal->signal_realize().connect([this] { AppliqueCurseur(); }, true));
    Principal->add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    Connexions.push_back(Principal->signal_enter_notify_event().connect(
        [this](GdkEventCrossing*) {
            MontreIndication(Controle);
            return false;
        },
        false));
    Connexions.push_back(Principal->signal_leave_notify_event().connect(
        [this](GdkEventCrossing*) {
            EffaceIndication(Controle);
            return false;
        },
        false));
    if (GereSouris()) {
        Principal->add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
        Connexions.push_back(Principal->signal_button_press_event().connect(
            [this](GdkEventButton* e) {
                SourisBasWidget(*this, e, PointClient(*Principal, e->window, e->x_root, e->y_root));
                return false;
            },
            false));
        Connexions.push_back(Principal->signal_button_release_event().connect(
            [this](GdkEventButton* e) {
                SourisHautWidget(*this, e, PointClient(*Principal, e->window, e->x_root, e->y_root));
                return false;
            },
            false));
    }
    InstalleGlisser(*this);
}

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

// ---------------------------------------------------------------- containers

namespace {

class TPeerConteneur : public TPeer<TControlPeer> {
public:
    explicit TPeerConteneur(TWinControl& c) : TPeer(c) {
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Libre));
        ct->Panneau = dynamic_cast<TPanel*>(&c) != nullptr;
        Externe = Principal = Interieur = ct;
        Installe();
        Connexions.push_back(ct->signal_button_release_event().connect(
            [this](GdkEventButton* e) {
                if (e->button == 1 && e->type == GDK_BUTTON_RELEASE) Evenement([this] { Controle.Click(); });
                return false;
            },
            true));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption || c == TChange::Other) Interieur->queue_draw();
    }
};

class TPeerDefilement : public TPeer<TControlPeer> {
public:
    explicit TPeerDefilement(TScrollBox& c) : TPeer(c) {
        auto* defil = Gtk::manage(new Gtk::ScrolledWindow);
        auto* vue = Gtk::manage(new Gtk::Viewport(*defil->get_hadjustment(), *defil->get_vadjustment()));
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Defilement));
        vue->set_shadow_type(Gtk::SHADOW_NONE);
        vue->add(*ct);
        vue->show();
        defil->add(*vue);
        auto politique = [&](const TControlScrollBar& b) {
            return !b.Visible ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC;
        };
        defil->set_policy(politique(c.HorzScrollBar), politique(c.VertScrollBar));
        defil->set_shadow_type(Gtk::SHADOW_NONE);
        Externe = defil;
        Principal = Interieur = ct;
        Installe();
    }
};

class TPeerGroupe : public TPeer<TControlPeer> {
public:
    explicit TPeerGroupe(TGroupBox& c) : TPeer(c) {
        cadre_ = Gtk::manage(new Gtk::Frame(TexteAffichable(c.Caption())));
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Libre));
        cadre_->add(*ct);
        Externe = cadre_;
        Principal = Interieur = ct;
        Installe();
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) cadre_->set_label(TexteAffichable(Controle.Caption()));
    }

private:
    Gtk::Frame* cadre_;
};

class TPeerBarreEtat : public TPeer<TControlPeer> {
public:
    explicit TPeerBarreEtat(TStatusBar& c) : TPeer(c), barre_(c) {
        w_ = Gtk::manage(new Gtk::Statusbar);
        w_->set_has_resize_grip(false);
        Externe = Principal = w_;
        Installe();
        Montre();
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption || c == TChange::Other) Montre();
    }

private:
    void Montre() {
        std::string t = barre_.SimplePanel() ? barre_.SimpleText() : std::string();
        if (!barre_.SimplePanel())
            for (auto& p : barre_.Panels)
                t += (t.empty() ? "" : "  ") + p.Text;
        w_->pop();
        w_->push(TexteAffichable(t));
    }
    TStatusBar& barre_;
    Gtk::Statusbar* w_;
};

// ---------------------------------------------------------------- text

class TPeerEtiquette : public TPeer<TControlPeer> {
public:
    explicit TPeerEtiquette(TLabel& c) : TPeer(c), etiquette_(c) {
        w_ = Gtk::manage(new Gtk::Label);
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Other);
        Specifique(TChange::Caption);
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) {
            w_->set_text_with_mnemonic(Mnemonique(etiquette_.Caption()));
            if (Gtk::Widget* p = w_->get_parent()) p->queue_resize();
        } else if (c == TChange::Other) {
            float x = etiquette_.Alignment == TAlignment::taCenter         ? 0.5f
                      : etiquette_.Alignment == TAlignment::taRightJustify ? 1.0f
                                                                           : 0.0f;
            float y = etiquette_.Layout == TTextLayout::tlCenter   ? 0.5f
                      : etiquette_.Layout == TTextLayout::tlBottom ? 1.0f
                                                                   : 0.0f;
            w_->set_alignment(x, y);
            w_->set_line_wrap(etiquette_.WordWrap);
            w_->set_justify(x == 1.0f   ? Gtk::JUSTIFY_RIGHT
                            : x == 0.5f ? Gtk::JUSTIFY_CENTER
                                        : Gtk::JUSTIFY_LEFT);
        }
    }
    void AppliqueCouleur() override {}

private:
    TLabel& etiquette_;
    Gtk::Label* w_;
};

class TPeerEdition : public TPeer<TEditPeer> {
public:
    explicit TPeerEdition(TCustomEdit& c) : TPeer(c), edit_(c) {
        w_ = Gtk::manage(new Gtk::Entry);
        Externe = Principal = w_;
        Installe();
        Applique();
        Specifique(TChange::ReadOnly);
        Specifique(TChange::Other);
        if (c.MaxLength > 0) w_->set_max_length(c.MaxLength);
        Connexions.push_back(w_->signal_insert_text().connect(
            [this](const Glib::ustring&, int* position) { Saisie(*position); }, true));
        Connexions.push_back(
            w_->signal_delete_text().connect([this](int debut, int) { Saisie(debut); }, true));
        auto selection = [this] {
            // While the model's text waits to be shown, GTK's own caret moves do not count.
            if (synchro_ || saisie_ || attente_.connected()) return;
            int a = 0, b = 0;
            if (!w_->get_selection_bounds(a, b)) a = b = w_->get_position();
            edit_.SelectionFromWidget(std::min(a, b), std::abs(b - a));
        };
        Connexions.push_back(w_->property_cursor_position().signal_changed().connect(selection));
        Connexions.push_back(w_->property_selection_bound().signal_changed().connect(selection));
        Connexions.push_back(w_->signal_key_press_event().connect(
            [this](GdkEventKey* e) {
                if (!edit_.OnKeyPress || e->length != 1 || static_cast<unsigned char>(e->string[0]) < 32)
                    return false;
                char k = e->string[0];
                Evenement([&] { edit_.OnKeyPress(&edit_, k); });
                return k == 0;
            },
            false));
    }
    ~TPeerEdition() override { attente_.disconnect(); }

    void TextChanged() override { Synchronise(); }
    void SelectionChanged() override { Synchronise(); }
    void Specifique(TChange c) override {
        if (c == TChange::ReadOnly) w_->set_editable(!edit_.ReadOnly());
        if (c == TChange::Other)
            w_->set_alignment(edit_.Alignment() == TAlignment::taRightJustify ? 1.0f
                              : edit_.Alignment() == TAlignment::taCenter     ? 0.5f
                                                                              : 0.0f);
    }
    void AppliqueCouleur() override {
        if (!edit_.ParentColor && edit_.Color() != clDefault)
            w_->modify_base(Gtk::STATE_NORMAL, CouleurGdk(edit_.Color()));
        else
            w_->unset_base(Gtk::STATE_NORMAL);
    }

private:
    // The user changed the text: the model takes it, caret included.
    void Saisie(int caret) {
        if (synchro_) return;
        saisie_ = true;
        std::string texte = w_->get_text();
        Evenement([&] { edit_.UserEdit(texte, caret); });
        saisie_ = false;
    }
    // The model's text and caret go to the entry; while GTK is still inside the user's change, once
    // it has finished (it would otherwise put its own caret back).
    void Synchronise() {
        if (!saisie_) {
            Applique();
            return;
        }
        if (attente_.connected()) return;
        attente_ = Glib::signal_idle().connect(
            [this] {
                Applique();
                return false;
            },
            Glib::PRIORITY_HIGH);
    }
    void Applique() {
        synchro_ = true;
        std::string t = TexteAffichable(edit_.Text());
        if (w_->get_text() != t) w_->set_text(t);
        if (edit_.SelLength() > 0)
            w_->select_region(edit_.SelStart(), edit_.SelStart() + edit_.SelLength());
        else
            w_->set_position(edit_.SelStart());
        synchro_ = false;
    }

    TCustomEdit& edit_;
    Gtk::Entry* w_;
    bool synchro_ = false, saisie_ = false;
    sigc::connection attente_;
};

class TPeerMemo : public TPeer<TEditPeer> {
public:
    explicit TPeerMemo(TMemo& c) : TPeer(c), memo_(c) {
        defil_ = Gtk::manage(new Gtk::ScrolledWindow);
        vue_ = Gtk::manage(new Gtk::TextView);
        defil_->add(*vue_);
        defil_->set_shadow_type(Gtk::SHADOW_IN);
        auto politique = [&](bool h) {
            switch (c.ScrollBars) {
            case TScrollStyle::ssBoth:
                return Gtk::POLICY_ALWAYS;
            case TScrollStyle::ssHorizontal:
                return h ? Gtk::POLICY_ALWAYS : Gtk::POLICY_NEVER;
            case TScrollStyle::ssVertical:
                return h ? Gtk::POLICY_NEVER : Gtk::POLICY_ALWAYS;
            case TScrollStyle::ssAutoBoth:
                return Gtk::POLICY_AUTOMATIC;
            case TScrollStyle::ssAutoHorizontal:
                return h ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER;
            case TScrollStyle::ssAutoVertical:
                return h ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC;
            case TScrollStyle::ssNone:
                break;
            }
            return Gtk::POLICY_NEVER;
        };
        defil_->set_policy(politique(true), politique(false));
        vue_->set_wrap_mode(c.WordWrap ? Gtk::WRAP_WORD : Gtk::WRAP_NONE);
        Externe = defil_;
        Principal = vue_;
        Installe();
        TextChanged();
        Specifique(TChange::ReadOnly);
        Connexions.push_back(vue_->get_buffer()->signal_changed().connect([this] {
            if (synchro_) return;
            auto b = vue_->get_buffer();
            std::string texte = b->get_text();
            int caret = b->get_insert()->get_iter().get_offset();
            Evenement([&] { memo_.UserEdit(texte, caret); });
        }));
    }
    void TextChanged() override {
        synchro_ = true;
        vue_->get_buffer()->set_text(TexteAffichable(memo_.Text()));
        synchro_ = false;
        SelectionChanged();
    }
    void SelectionChanged() override {
        synchro_ = true;
        auto b = vue_->get_buffer();
        b->select_range(b->get_iter_at_offset(memo_.SelStart() + memo_.SelLength()),
                        b->get_iter_at_offset(memo_.SelStart()));
        synchro_ = false;
    }
    void Specifique(TChange c) override {
        if (c == TChange::ReadOnly) vue_->set_editable(!memo_.ReadOnly());
    }
    void AppliqueCouleur() override {
        if (!memo_.ParentColor && memo_.Color() != clDefault)
            vue_->modify_base(Gtk::STATE_NORMAL, CouleurGdk(memo_.Color()));
        else
            vue_->unset_base(Gtk::STATE_NORMAL);
    }

private:
    TMemo& memo_;
    Gtk::ScrolledWindow* defil_;
    Gtk::TextView* vue_;
    bool synchro_ = false;
};

// ---------------------------------------------------------------- buttons

Gtk::Image* ImageWidget(const Glib::RefPtr<Gdk::Pixbuf>& p) {
    if (!p) return nullptr;
    auto* i = Gtk::manage(new Gtk::Image(p));
    i->show();
    return i;
}

const char* StockGenre(TBitBtnKind k) {
    switch (k) {
    case TBitBtnKind::bkOK:
        return "gtk-ok";
    case TBitBtnKind::bkCancel:
        return "gtk-cancel";
    case TBitBtnKind::bkHelp:
        return "gtk-help";
    case TBitBtnKind::bkYes:
        return "gtk-yes";
    case TBitBtnKind::bkNo:
        return "gtk-no";
    case TBitBtnKind::bkClose:
        return "gtk-close";
    case TBitBtnKind::bkAbort:
        return "gtk-stop";
    case TBitBtnKind::bkRetry:
        return "gtk-refresh";
    case TBitBtnKind::bkIgnore:
        return "gtk-dialog-warning";
    case TBitBtnKind::bkAll:
        return "gtk-apply";
    case TBitBtnKind::bkCustom:
        break;
    }
    return nullptr;
}

class TPeerBouton : public TPeer<TControlPeer> {
public:
    explicit TPeerBouton(TButton& c) : TPeer(c), bouton_(c) {
        w_ = Gtk::manage(new Gtk::Button);
        w_->set_use_underline(true);
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Caption);
        Specifique(TChange::Image);
        Connexions.push_back(w_->signal_clicked().connect([this] {
            Evenement([this] {
                FocusFromWidget(&bouton_);
                bouton_.Click();
            });
        }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) {
            w_->set_label(Mnemonique(Controle.Caption()));
            w_->set_use_underline(true);
        }
        if (c == TChange::Image) {
            auto* b = dynamic_cast<TBitBtn*>(&bouton_);
            if (!b) return;
            Glib::RefPtr<Gdk::Pixbuf> p;
            if (!b->Glyph().empty())
                p = ImageNommee(b->Glyph());
            else if (const char* s = StockGenre(b->Kind()))
                p = ImageNommee(s);
            if (Gtk::Image* i = ImageWidget(p)) w_->set_image(*i);
            w_->set_image_position(b->Layout == TButtonLayout::blGlyphRight    ? Gtk::POS_RIGHT
                                   : b->Layout == TButtonLayout::blGlyphTop    ? Gtk::POS_TOP
                                   : b->Layout == TButtonLayout::blGlyphBottom ? Gtk::POS_BOTTOM
                                                                               : Gtk::POS_LEFT);
        }
    }

private:
    TButton& bouton_;
    Gtk::Button* w_;
};

class TPeerBoutonPlat : public TPeer<TControlPeer> {
public:
    // A speed button or a tool button: flat, outside the focus chain, a picture and maybe a caption.
    TPeerBoutonPlat(TControl& c, std::function<Glib::RefPtr<Gdk::Pixbuf>()> image, bool plat)
        : TPeer(c), image_(std::move(image)) {
        w_ = Gtk::manage(new Gtk::Button);
        w_->set_name("randosac-outil");
        if (plat) w_->set_relief(Gtk::RELIEF_NONE);
        w_->set_can_focus(false);
        w_->set_focus_on_click(false);
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Image);
        Connexions.push_back(
            w_->signal_clicked().connect([this] { Evenement([this] { Controle.Click(); }); }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Image) {
            Glib::RefPtr<Gdk::Pixbuf> p = image_();
            if (Gtk::Image* i = ImageWidget(p))
                w_->set_image(*i);
            else
                w_->set_label(Mnemonique(Controle.Caption()));
        }
    }

private:
    std::function<Glib::RefPtr<Gdk::Pixbuf>()> image_;
    Gtk::Button* w_;
};

class TPeerSeparateur : public TPeer<TControlPeer> {
public:
    explicit TPeerSeparateur(TControl& c) : TPeer(c) {
        auto* s = Gtk::manage(new Gtk::VSeparator);
        Externe = Principal = s;
        Installe();
    }
    bool GereSouris() const override { return false; }
};

// A radio button or a check box: the model checks and unchecks, the widget follows; the user's click
// reaches the model as a click.
template <class M, class W> class TPeerCoche : public TPeer<TControlPeer> {
public:
    static constexpr bool Radio = std::is_same_v<M, TRadioButton>;

    explicit TPeerCoche(M& c) : TPeer(c), modele_(c) {
        w_ = Gtk::manage(new W(Mnemonique(c.Caption()), true));
        // One group of radio buttons per parent, as the model unchecks the siblings.
        if constexpr (Radio)
            if (TWinControl* p = c.Parent())
                for (auto& e : p->Controls())
                    if (auto* sp = dynamic_cast<TPeerCoche*>(e->Peer()); sp && e.get() != &c) {
                        Gtk::RadioButton::Group g = sp->w_->get_group();
                        w_->set_group(g);
                        break;
                    }
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Other);
        Connexions.push_back(w_->signal_toggled().connect([this] {
            if (synchro_ || w_->get_active() == modele_.Checked()) return;
            // A radio button that GTK unchecks for its neighbour: the model does the same itself.
            if (Radio && !w_->get_active()) return;
            Evenement([this] {
                FocusFromWidget(&modele_);
                modele_.Click();
            });
        }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) w_->set_label(Mnemonique(Controle.Caption()));
        if (c == TChange::Other && w_->get_active() != modele_.Checked()) {
            synchro_ = true;
            w_->set_active(modele_.Checked());
            synchro_ = false;
        }
    }

private:
    M& modele_;
    W* w_;
    bool synchro_ = false;
};

// ---------------------------------------------------------------- pictures

// Shows a bitmap of the model (an image control's picture, a grid's painting).
class TPeerDessin : public TPeer<TControlPeer> {
public:
    TPeerDessin(TControl& c, std::function<const TBitmap*()> image) : TPeer(c), image_(std::move(image)) {
        zone_ = Gtk::manage(new Gtk::DrawingArea);
        Externe = Principal = zone_;
        Installe();
        Connexions.push_back(zone_->signal_expose_event().connect([this](GdkEventExpose* e) {
            Dessine(e);
            return true;
        }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Image || c == TChange::Other) zone_->queue_draw();
    }

protected:
    void Dessine(GdkEventExpose* e) {
        const TBitmap* b = image_();
        if (!b || b->Empty() || !b->Surface()) return;
        cairo_t* cr = gdk_cairo_create(e->window);
        gdk_cairo_region(cr, e->region);
        cairo_clip(cr);
        Gtk::Allocation a = zone_->get_allocation();
        double x = 0, y = 0, sx = 1, sy = 1;
        if (auto* i = dynamic_cast<TImage*>(&Controle)) {
            if (i->Stretch) {
                sx = double(a.get_width()) / b->Width();
                sy = double(a.get_height()) / b->Height();
                if (i->Proportional) sx = sy = std::min(sx, sy);
            }
            if (i->Center) {
                x = (a.get_width() - b->Width() * sx) / 2;
                y = (a.get_height() - b->Height() * sy) / 2;
            }
        }
        cairo_translate(cr, x, y);
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, b->Surface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }

    std::function<const TBitmap*()> image_;
    Gtk::DrawingArea* zone_;
};

class TPeerGrille : public TPeerDessin {
public:
    explicit TPeerGrille(TDrawGrid& g)
        : TPeerDessin(g, [&g]() -> const TBitmap* { return &g.Image(); }), grille_(g) {
        Connexions.push_back(zone_->signal_size_allocate().connect([this](Gtk::Allocation& a) {
            if (a.get_width() == grille_.Image().Width() && a.get_height() == grille_.Image().Height())
                return;
            if (peinture_.connected()) return;
            // The layout has written the new size into the model; the cells are painted at it.
            peinture_ = Glib::signal_idle().connect(
                [this] {
                    Evenement([this] { grille_.Invalidate(); });
                    return false;
                },
                Glib::PRIORITY_HIGH_IDLE);
        }));
    }
    ~TPeerGrille() override { peinture_.disconnect(); }

private:
    TDrawGrid& grille_;
    sigc::connection peinture_;
};

class TPeerVide : public TPeer<TControlPeer> {
public:
    explicit TPeerVide(TControl& c) : TPeer(c) {
        auto* z = Gtk::manage(new Gtk::DrawingArea);
        Externe = Principal = z;
        Installe();
    }
};

std::unique_ptr<TControlPeer> CreePeer(TControl& c) {
    if (dynamic_cast<TTreeView*>(&c)) return CreePeerArbre(c);
    if (dynamic_cast<TListView*>(&c)) return CreePeerListe(c);
    if (auto* m = dynamic_cast<TMemo*>(&c)) return std::make_unique<TPeerMemo>(*m);
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) return std::make_unique<TPeerEdition>(*e);
    if (auto* b = dynamic_cast<TButton*>(&c)) return std::make_unique<TPeerBouton>(*b);
    if (auto* r = dynamic_cast<TRadioButton*>(&c))
        return std::make_unique<TPeerCoche<TRadioButton, Gtk::RadioButton>>(*r);
    if (auto* k = dynamic_cast<TCheckBox*>(&c))
        return std::make_unique<TPeerCoche<TCheckBox, Gtk::CheckButton>>(*k);
    if (auto* l = dynamic_cast<TLabel*>(&c)) return std::make_unique<TPeerEtiquette>(*l);
    if (auto* s = dynamic_cast<TSpeedButton*>(&c))
        return std::make_unique<TPeerBoutonPlat>(
            c, [s] { return s->Glyph().empty() ? Glib::RefPtr<Gdk::Pixbuf>() : ImageNommee(s->Glyph()); },
            s->Flat);
    if (auto* t = dynamic_cast<TToolButton*>(&c)) {
        if (t->IsSeparator()) return std::make_unique<TPeerSeparateur>(c);
        return std::make_unique<TPeerBoutonPlat>(
            c,
            [t] {
                auto* barre = dynamic_cast<TToolBar*>(t->Parent());
                return ImageDeListe(barre ? barre->Images : nullptr, t->ImageIndex());
            },
            true);
    }
    if (auto* i = dynamic_cast<TImage*>(&c))
        return std::make_unique<TPeerDessin>(c, [i]() -> const TBitmap* { return &i->Picture().Bitmap(); });
    if (auto* g = dynamic_cast<TDrawGrid*>(&c)) return std::make_unique<TPeerGrille>(*g);
    if (auto* s = dynamic_cast<TStatusBar*>(&c)) return std::make_unique<TPeerBarreEtat>(*s);
    if (auto* s = dynamic_cast<TScrollBox*>(&c)) return std::make_unique<TPeerDefilement>(*s);
    if (auto* g = dynamic_cast<TGroupBox*>(&c)) return std::make_unique<TPeerGroupe>(*g);
    if (auto* w = dynamic_cast<TWinControl*>(&c)) return std::make_unique<TPeerConteneur>(*w);
    return std::make_unique<TPeerVide>(c);
}

} // namespace

void CreePeers(TControl& c) {
    if (!c.Peer()) c.SetPeer(dynamic_cast<TForm*>(&c) ? CreePeerForme(static_cast<TForm&>(c)) : CreePeer(c));
    TPeerCommun* p = PeerDe(c);
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w || !p) return;
    for (auto& e : w->Controls()) {
        CreePeers(*e);
        TPeerCommun* pe = PeerDe(*e);
        if (p->Interieur && pe && pe->Externe && !pe->Externe->get_parent())
            p->Interieur->Place(*pe->Externe, *e);
    }
}

void DisposeModeles(TWinControl& w, int largeur, int hauteur) {
    TPeerCommun* p = PeerDe(w);
    if (!p) return;
    p->LargeurClient = largeur;
    p->HauteurClient = hauteur;
    for (auto& e : w.Controls())
        if (TPeerCommun* pe = PeerDe(*e)) {
            pe->Ancrage.Conception = {e->Left(), e->Top(), e->Left() + e->Width(), e->Top() + e->Height()};
            pe->Ancrage.LargeurParent = largeur;
            pe->Ancrage.HauteurParent = hauteur;
        }
    auto placements = Dispose(
        w, largeur, hauteur, [](const TControl& c) { return PeerDe(c)->Ancrage; },
        [](const TControl& c) { return PeerDe(c) != nullptr; });
    DispositionEnCours = true;
    for (auto& pl : placements)
        pl.Controle->SetBounds(pl.Rect.Left, pl.Rect.Top, pl.Rect.Width(), pl.Rect.Height());
    DispositionEnCours = false;
    for (auto& pl : placements)
        if (auto* cw = dynamic_cast<TWinControl*>(pl.Controle)) {
            // A group box's frame and caption take a little of its area.
            bool groupe = dynamic_cast<TGroupBox*>(cw) != nullptr;
            DisposeModeles(*cw, std::max(0, pl.Rect.Width() - (groupe ? 4 : 0)),
                           std::max(0, pl.Rect.Height() - (groupe ? 20 : 0)));
        }
}
