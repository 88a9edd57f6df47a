// What every peer shares: the helpers, the lookup from widget to control, and the common handling of a
// control's changes and events.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gdkmm/cursor.h>
#include <gtkmm/window.h>

#include "toolkit/Canvas.h"
#include "toolkit/Forms.h"
#include "toolkit/gtk/Conteneur.h"
#include "toolkit/gtk/GlisserDeposer.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/Souris.h"

// While true, Changement ignores a Bounds change: no new anchoring is taken and no parent resize
// is queued.
bool DispositionEnCours = false;

// ---------------------------------------------------------------- helpers

void Evenement(const std::function<void()>& f) {
    // The tree peer passes its selection, expansion and edit reports to the program through here,
    // so the application's dispatcher decides how they run.
    Application.Dispatch(f);
}

// Turns the program's '&' mnemonic markers into GTK's '_' ones. "&&" stays a literal '&', and a
// literal '_' is doubled so that GTK shows it. For example, "&File_a&&b" gives "_File__a&b". A
// lone trailing '&' still becomes '_'.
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
    // Scales each 0..255 channel to GDK's 0..65535 range: 255 * 257 = 65535 and 0 stays 0.
    g.set_rgb(RougeDe(c) * 257, VertDe(c) * 257, BleuDe(c) * 257);
    return g;
}

void AppliqueFond(Gtk::Widget& w, const TControl& c) {
    // A colour of the control's own that is not clDefault is used; otherwise the theme's base
    // colour comes back.
    if (!c.ParentColor && c.Color() != clDefault)
        w.modify_base(Gtk::STATE_NORMAL, CouleurGdk(c.Color()));
    else
        w.unset_base(Gtk::STATE_NORMAL);
}

Pango::FontDescription PoliceGdk(const TFont& f) {
    Pango::FontDescription d;
    // An empty name falls back to the canvas's default face and a size of 0 or less to 8 points.
    // Pango sizes are in points times PANGO_SCALE. Only bold and italic carry over from the style.
    d.set_family(f.Name.empty() ? TCairoCanvas::DefaultFace : TexteAffichable(f.Name));
    d.set_size((f.Size > 0 ? f.Size : 8) * PANGO_SCALE);
    d.set_weight(f.Style & fsBold ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
    d.set_style(f.Style & fsItalic ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL);
    return d;
}

bool MontreBulle(const TControl& c) {
    // The application switch comes first; after it, ShowHint on the control or on any of its
    // ancestors enables the tooltip.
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
    // GDK numbers the right button 3 and the middle one 2, hence the crossed order.
    if (etat & GDK_BUTTON3_MASK) s |= ssRight;
    if (etat & GDK_BUTTON2_MASK) s |= ssMiddle;
    return s;
}

namespace {
struct TCorrespondance {
    unsigned Keyval;
    TKey Touche;
};
// Several keyvals share one key, such as Tab with ISO_Left_Tab and the keypad keys with the main
// ones. KeyvalDe takes the first match, so VK_TAB gives GDK_KEY_Tab and VK_LEFT gives
// GDK_KEY_Left.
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
    // Both letter cases give the upper-case key, so GDK_KEY_c and GDK_KEY_C both give 'C'. A
    // keyval not listed anywhere gives 0.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return TKey('A' + (keyval - GDK_KEY_a));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return TKey('A' + (keyval - GDK_KEY_A));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return TKey('0' + (keyval - GDK_KEY_0));
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return TKey(VK_F1 + (keyval - GDK_KEY_F1));
    for (auto& t : Touches)
        if (t.Keyval == keyval) return t.Touche;
    return 0;
}

unsigned KeyvalDe(TKey key) {
    // Letters come back as the lower-case keyval. A key not covered gives 0.
    if (key >= 'A' && key <= 'Z') return GDK_KEY_a + (key - 'A');
    if (key >= '0' && key <= '9') return GDK_KEY_0 + (key - '0');
    if (key >= VK_F1 && key <= VK_F12) return GDK_KEY_F1 + (key - VK_F1);
    for (auto& t : Touches)
        if (t.Touche == key) return t.Keyval;
    return 0;
}

// ---------------------------------------------------------------- control lookup

namespace {
// The data key under which a widget's GObject holds a pointer to its control.
constexpr const char* CleControle = "randosac-controle";
}

void AssocieControle(Gtk::Widget& w, TControl& c) {
    g_object_set_data(G_OBJECT(w.gobj()), CleControle, &c);
}

TControl* ControleDe(GtkWidget* w) {
    // Walks up the widget's parents, so an inner widget of a control (a view inside its scrolled
    // window) still finds that control. It returns null when no ancestor carries one.
    for (; w; w = gtk_widget_get_parent(w))
        if (void* c = g_object_get_data(G_OBJECT(w), CleControle)) return static_cast<TControl*>(c);
    return nullptr;
}

TPeerCommun* PeerDe(const TControl& c) {
    // Null when the control has no peer of this kind.
    return dynamic_cast<TPeerCommun*>(c.Peer());
}

// ---------------------------------------------------------------- TPeerCommun

TPeerCommun::~TPeerCommun() {
    Deconnecte();
}

void TPeerCommun::Deconnecte() {
    // Handlers are checked before disconnecting, since a destroyed object has already dropped
    // them.
    for (auto& c : Connexions)
        c.disconnect();
    Connexions.clear();
    for (auto& [objet, id] : SignauxC)
        if (g_signal_handler_is_connected(objet, id)) g_signal_handler_disconnect(objet, id);
    SignauxC.clear();
    // The link is cleared only where it still names this control. If the widget has been
    // associated since with another control, it keeps that link. A second call finds empty lists
    // and null widgets and does nothing.
    for (Gtk::Widget* w : {Externe, Principal})
        if (w && ControleDe(w->gobj()) == &Controle)
            g_object_set_data(G_OBJECT(w->gobj()), CleControle, nullptr);
    Externe = Principal = nullptr;
    Interieur = nullptr;
}

void TPeerCommun::SignalC(void* objet, const char* nom, void (*f)(), void* donnees) {
    // Kept so that Deconnecte can undo the connection.
    SignauxC.push_back({objet, g_signal_connect(objet, nom, f, donnees)});
}

void TPeerCommun::NouvelAncrage() {
    // The design rectangle is kept as left, top, right, bottom: Left 10 and Width 100 give a right
    // edge of 110.
    Ancrage.Conception = {Controle.Left(), Controle.Top(), Controle.Left() + Controle.Width(),
                          Controle.Top() + Controle.Height()};
    TWinControl* parent = Controle.Parent();
    TPeerCommun* pp = parent ? PeerDe(*parent) : nullptr;
    // The parent peer's client size wins once it has reported one. Otherwise the parent's own
    // client size is used, and with no parent the previous values stay.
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
    // Stops at a widget that belongs to another control. Unassociated inner widgets and the
    // owner's own widgets take the font. gtk_container_forall reaches internal children too.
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
    // The outer widget is often the main one; it is not styled twice.
    if (Externe && Externe != Principal) PoliceWidget(Externe->gobj(), p.gobj(), &Controle);
}

void TPeerCommun::AppliquePolice(bool tous) {
    PoliceSpecifique(PoliceGdk(PoliceEffective(Controle)));
    if (Interieur) Interieur->queue_draw();
    // Children take the font again when all are asked for, or when they inherit the parent's font.
    // The call recurses through their own children.
    if (auto* w = dynamic_cast<TWinControl*>(&Controle))
        for (auto& e : w->Controls())
            if (tous || e->ParentFont)
                if (TPeerCommun* p = PeerDe(*e)) p->AppliquePolice(tous);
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
    // Only the text before the first '|' is shown: "Open|Opens a file" gives "Open". With no '|',
    // npos keeps the whole hint.
    h = h.substr(0, h.find('|'));
    if (MontreBulle(Controle) && !h.empty())
        Principal->set_tooltip_text(TexteAffichable(h));
    else
        Principal->set_has_tooltip(false);
}

void TPeerCommun::AppliqueCurseur() {
    // Needs the realized GdkWindow. Installe calls this again on realize. A cursor not in the
    // switch leaves the window's cursor unchanged.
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
    // Translates into the toplevel, then adds the toplevel's screen origin. Before realization it
    // falls back on the form's Left and Top.
    if (haut && haut != w) w->translate_coordinates(*haut, p.X, p.Y, x, y);
    if (haut && haut->get_realized()) {
        int ox = 0, oy = 0;
        haut->get_window()->get_origin(ox, oy);
        return {ox + x, oy + y};
    }
    if (TForm* f = GetParentForm(&Controle)) return {f->Left() + x, f->Top() + y};
    return {x, y};
}

// The widget and window arguments go unused: the point is the root position less the widget's
// screen origin. Origin (100, 50) and root (130.7, 80) give (30, 30), since the cast truncates.
TPoint TPeerCommun::PointClient(Gtk::Widget&, GdkWindow*, double xRacine, double yRacine) {
    TPoint o = VersEcran({0, 0});
    return {static_cast<int>(xRacine) - o.X, static_cast<int>(yRacine) - o.Y};
}

void TPeerCommun::Changement(TChange c) {
    // Forms skip the Bounds and Visible handling. Specifique runs for every change, after the
    // common handling.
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
    // Externe and Principal must be set before this call, or the control gets no widget link, no
    // visibility, no tooltip and no events.
    for (Gtk::Widget* w : {Externe, Principal})
        if (w) AssocieControle(*w, Controle);
    NouvelAncrage();
    if (Principal) Principal->show();
    if (Externe && !dynamic_cast<TForm*>(&Controle)) Externe->set_visible(Controle.Visible());
    if (Externe) Externe->set_sensitive(Controle.Enabled());
    AppliqueBulle();
    AppliqueCouleur();
    if (!Principal) return;
    // Connected after the default handler, once the widget has a GdkWindow to carry the cursor.
    Connexions.push_back(Principal->signal_realize().connect([this] { AppliqueCurseur(); }, true));
    Principal->add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    Connexions.push_back(Principal->signal_enter_notify_event().connect(
        [this](GdkEventCrossing*) {
            MontreIndication(Controle);
            // Returning false lets the widget handle the crossing too.
            return false;
        },
        false));
    Connexions.push_back(Principal->signal_leave_notify_event().connect(
        [this](GdkEventCrossing*) {
            EffaceIndication(Controle);
            return false;
        },
        false));
    // Only peers that leave the mouse to the common code get these handlers. The tree peer answers
    // false here and reports presses and releases itself.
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
