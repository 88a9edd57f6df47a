/*
 * A GTK 2 container with its own GDK window that hosts the widgets of a control's children, sizes
 * itself according to its kind, and lays them out from the models. Children join through Place.
 * Size requests give the form's fixed or minimum size, or the children's extent for a scrolling
 * container. Each allocation moves the window, runs Dispose with anchors taken from the children's
 * peers, allocates each visible child widget, writes the resulting bounds back into the models,
 * and queues OnResize when a form changed size. Exposing a panel paints its bevels and caption.
 */
#include "toolkit/gtk/Conteneur.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "toolkit/Canvas.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/gtk/PeerCommun.h"

namespace {

// Children without a peer have no widget here, so layout and extent skip them.
bool AUnPeer(const TControl& c) {
    return PeerDe(c) != nullptr;
}

// Without a peer, the anchor is the model's own bounds, with both other anchor fields set to zero.
TAncrage AncrageDe(const TControl& c) {
    if (TPeerCommun* p = PeerDe(c)) return p->Ancrage;
    return {{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}, 0, 0};
}

} // namespace

TConteneur::TConteneur(TWinControl& c, TPeerCommun& peer, TGenre genre)
    : controle_(c), peer_(peer), genre_(genre) {
    set_has_window(true);
    set_redraw_on_allocate(false);
}

TConteneur::~TConteneur() = default;

void TConteneur::Place(Gtk::Widget& w, TControl& c) {
    enfants_.push_back({&w, &c});
    w.set_parent(*this);
}

// Children's requests are computed first; the label case in on_size_allocate reads them back
// through gtk_widget_get_child_requisition.
void TConteneur::on_size_request(Gtk::Requisition* r) {
    for (auto& e : enfants_)
        if (e.Widget->is_visible()) e.Widget->size_request();
    r->width = r->height = 0;
    switch (genre_) {
    case TGenre::Forme:
        r->width = TailleFixe ? controle_.Width() : controle_.MinWidth;
        r->height = TailleFixe ? controle_.Height() : controle_.MinHeight;
        break;
    case TGenre::Defilement: {
        TPoint t = EtendueEnfants(controle_, AncrageDe, AUnPeer);
        r->width = t.X;
        r->height = t.Y;
        break;
    }
    case TGenre::Libre:
        break;
    }
}

void TConteneur::on_size_allocate(Gtk::Allocation& a) {
    set_allocation(a);
    // The container's window is moved before the children are placed in it.
    if (fenetre_) fenetre_->move_resize(a.get_x(), a.get_y(), a.get_width(), a.get_height());
    const int largeur = a.get_width(), hauteur = a.get_height();
    peer_.LargeurClient = largeur;
    peer_.HauteurClient = hauteur;
    auto placements = Dispose(controle_, largeur, hauteur, AncrageDe, AUnPeer);
    for (auto& p : placements) {
        auto it = std::find_if(enfants_.begin(), enfants_.end(),
                               [&](const TEnfant& e) { return e.Controle == p.Controle; });
        // Placements for controls not placed here, or whose widgets are hidden, get no allocation.
        if (it == enfants_.end() || !it->Widget->is_visible()) continue;
        // A label that sizes itself takes the room its text needs.
        if (auto* l = dynamic_cast<TLabel*>(p.Controle); l && l->AutoSize && !l->WordWrap) {
            GtkRequisition r;
            gtk_widget_get_child_requisition(it->Widget->gobj(), &r);
            // A label only grows: with a 40-pixel rectangle and 55 pixels of text, the width
            // becomes 55.
            p.Rect.Right = p.Rect.Left + std::max(p.Rect.Width(), r.width);
            p.Rect.Bottom = p.Rect.Top + std::max(p.Rect.Height(), r.height);
        }
        // A rectangle of zero or negative width or height still gets a 1-pixel allocation.
        Gtk::Allocation ca(p.Rect.Left, p.Rect.Top, std::max(1, p.Rect.Width()),
                           std::max(1, p.Rect.Height()));
        it->Widget->size_allocate(ca);
    }
    // The models hold the bounds they are shown at, as the program reads them (e.g. to place a dialog).
    bool redimensionnee = false;
    // The flag is true only while the bounds below are written back into the models.
    DispositionEnCours = true;
    for (auto& p : placements)
        p.Controle->SetBounds(p.Rect.Left, p.Rect.Top, p.Rect.Width(), p.Rect.Height());
    // A form whose size differs from the allocation takes it on, and only then is OnResize raised.
    if (genre_ == TGenre::Forme && (controle_.Width() != largeur || controle_.Height() != hauteur)) {
        controle_.SetBounds(controle_.Left(), controle_.Top(), largeur, hauteur);
        redimensionnee = true;
    }
    DispositionEnCours = false;
    if (redimensionnee)
        if (auto* f = dynamic_cast<TForm*>(&controle_); f && f->OnResize) Evenement([f] { f->OnResize(f); });
}

// Creates a child GDK window at the allocation, receiving exposure, button and crossing events.
// Its user data links GDK events back to this widget.
void TConteneur::on_realize() {
    set_realized(true);
    Gtk::Allocation a = get_allocation();
    GdkWindowAttr attr{};
    attr.x = a.get_x();
    attr.y = a.get_y();
    attr.width = a.get_width();
    attr.height = a.get_height();
    attr.window_type = GDK_WINDOW_CHILD;
    attr.wclass = GDK_INPUT_OUTPUT;
    attr.visual = gtk_widget_get_visual(GTK_WIDGET(gobj()));
    attr.colormap = gtk_widget_get_colormap(GTK_WIDGET(gobj()));
    attr.event_mask = static_cast<int>(get_events()) | GDK_EXPOSURE_MASK | GDK_BUTTON_PRESS_MASK |
                      GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;
    fenetre_ = Gdk::Window::create(get_parent_window(), &attr,
                                   GDK_WA_X | GDK_WA_Y | GDK_WA_VISUAL | GDK_WA_COLORMAP);
    set_window(fenetre_);
    fenetre_->set_user_data(gobj());
    gtk_widget_style_attach(GTK_WIDGET(gobj()));
    get_style()->set_background(fenetre_, Gtk::STATE_NORMAL);
}

void TConteneur::on_unrealize() {
    Gtk::Container::on_unrealize();
    fenetre_.reset();
}

bool TConteneur::on_expose_event(GdkEventExpose* e) {
    // Only exposures of the container's own window repaint the panel, not those of child windows.
    if (Panneau && e->window == gtk_widget_get_window(GTK_WIDGET(gobj()))) DessinePanneau();
    return Gtk::Container::on_expose_event(e);
}

void TConteneur::on_style_changed(const Glib::RefPtr<Gtk::Style>& ancien) {
    Gtk::Container::on_style_changed(ancien);
    if (fenetre_) get_style()->set_background(fenetre_, Gtk::STATE_NORMAL);
}

void TConteneur::DessinePanneau() {
    auto* p = dynamic_cast<TPanel*>(&controle_);
    if (!p) return;
    GtkWidget* w = GTK_WIDGET(gobj());
    GtkStyle* style = gtk_widget_get_style(w);
    GdkWindow* win = gtk_widget_get_window(w);
    Gtk::Allocation a = get_allocation();
    int x = 0, y = 0, largeur = a.get_width(), hauteur = a.get_height();
    // Outer bevel, then inner: each one, drawn or bvSpace, shrinks the area by BevelWidth on every
    // side. For a 100x50 panel with BevelWidth 2 and both bevels set, the caption area is at
    // (4,4), 92x42.
    for (TPanelBevel b : {p->BevelOuter, p->BevelInner}) {
        if (b == TPanelBevel::bvNone) continue;
        if (b != TPanelBevel::bvSpace)
            gtk_paint_shadow(style, win, GTK_STATE_NORMAL,
                             b == TPanelBevel::bvLowered ? GTK_SHADOW_IN : GTK_SHADOW_OUT, nullptr, w,
                             "frame", x, y, largeur, hauteur);
        x += p->BevelWidth;
        y += p->BevelWidth;
        largeur -= 2 * p->BevelWidth;
        hauteur -= 2 * p->BevelWidth;
    }
    if (p->Caption().empty()) return;
    Glib::RefPtr<Pango::Layout> texte = create_pango_layout(TexteAffichable(p->Caption()));
    texte->set_font_description(PoliceGdk(PoliceEffective(*p)));
    int tl = 0, th = 0;
    texte->get_pixel_size(tl, th);
    // The left-aligned caption sits one pixel in; right-aligned, one pixel from the right edge.
    int tx = x + 1;
    if (p->Alignment == TAlignment::taCenter)
        tx = x + (largeur - tl) / 2;
    else if (p->Alignment == TAlignment::taRightJustify)
        tx = x + largeur - tl - 1;
    // The caption is always centred vertically in the remaining area.
    int ty = y + (hauteur - th) / 2;
    gtk_paint_layout(style, win, is_sensitive() ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE, TRUE, nullptr, w,
                     "label", tx, ty, texte->gobj());
}

void TConteneur::on_add(Gtk::Widget*) {
    // Children added the generic way are not taken; only a warning is logged.
    g_warning("TConteneur: children are placed with Place()");
}

void TConteneur::on_remove(Gtk::Widget* w) {
    auto it = std::find_if(enfants_.begin(), enfants_.end(), [&](const TEnfant& e) { return e.Widget == w; });
    if (it == enfants_.end()) return;
    bool visible = w->is_visible();
    w->unparent();
    enfants_.erase(it);
    // The layout is asked again only when a visible child left.
    if (visible) queue_resize();
}

// Every child placed here is passed to the callback, internal or not.
void TConteneur::forall_vfunc(gboolean, GtkCallback appel, gpointer donnees) {
    // The callback may remove the child (destruction): walk a copy.
    std::vector<Gtk::Widget*> copie;
    for (auto& e : enfants_)
        copie.push_back(e.Widget);
    for (Gtk::Widget* w : copie)
        appel(w->gobj(), donnees);
}

GType TConteneur::child_type_vfunc() const {
    // No child type is offered for generic adding.
    return G_TYPE_NONE;
}
