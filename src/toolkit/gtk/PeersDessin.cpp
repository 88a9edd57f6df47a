// The peers that show a bitmap of the model: the image control's picture and the grid's painting.
#include <gtk/gtk.h>
#include <gtkmm/drawingarea.h>
#include <glibmm/main.h>

#include <cairo.h>

#include <algorithm>

#include "toolkit/ExtCtrls.h"
#include "toolkit/Grids.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeersDessin.h"

namespace {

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
        : TPeerDessin(g, [&g]() -> const TBitmap* { return &g.ImagePeinte(); }), grille_(g) {
        Connexions.push_back(zone_->signal_size_allocate().connect([this](Gtk::Allocation& a) {
            const TBitmap& b = grille_.ImagePeinte();
            if (a.get_width() == b.Width() && a.get_height() == b.Height()) return;
            grille_.Invalidate();
        }));
        Connexions.push_back(zone_->signal_map().connect([this] { Peint(); }));
    }
    ~TPeerGrille() override { peinture_.disconnect(); }

    void Specifique(TChange c) override {
        TPeerDessin::Specifique(c);
        if (c == TChange::Image) Peint();
    }

private:
    // The cells are painted only while the grid shows, from the main loop before it draws: by then the
    // layout has written the grid's size into the model, and the program's drawing runs as its other
    // events do.
    void Peint() {
        if (!grille_.PeintureDue() || !zone_->get_mapped() || peinture_.connected()) return;
        peinture_ = Glib::signal_idle().connect(
            [this] {
                Evenement([this] { grille_.Image(); });
                zone_->queue_draw();
                return false;
            },
            Glib::PRIORITY_HIGH_IDLE);
    }

    TDrawGrid& grille_;
    sigc::connection peinture_;
};

} // namespace

std::unique_ptr<TControlPeer> CreePeerDessin(TControl& c) {
    if (auto* i = dynamic_cast<TImage*>(&c))
        return std::make_unique<TPeerDessin>(c, [i]() -> const TBitmap* { return &i->Picture().Bitmap(); });
    if (auto* g = dynamic_cast<TDrawGrid*>(&c)) return std::make_unique<TPeerGrille>(*g);
    return nullptr;
}
