// The pictures the widget set shows by name: a picture the program registered, one of our own 16 x 16
// drawings, or a stock icon of the desktop.
#include <gtk/gtk.h>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>

#include "toolkit/ImgList.h"
#include "toolkit/gtk/Pictures.h"

namespace {

using TDessin = std::function<void(cairo_t*)>;

void Couleur(cairo_t* cr, double r, double g, double b, double a = 1) {
    cairo_set_source_rgba(cr, r, g, b, a);
}

// Fills but keeps the path, so that a Trait call right after strokes the same outline.
void Remplit(cairo_t* cr, double r, double g, double b) {
    Couleur(cr, r, g, b);
    cairo_fill_preserve(cr);
}

// Stroking consumes the path, so each shape needs a new path, or a Remplit just before it.
void Trait(cairo_t* cr, double r, double g, double b, double largeur = 1) {
    Couleur(cr, r, g, b);
    cairo_set_line_width(cr, largeur);
    cairo_stroke(cr);
}

void Rectangle(cairo_t* cr, double x, double y, double l, double h) {
    // The half-pixel shift puts a 1-pixel border on pixel centres, so it covers one row of pixels
    // instead of blurring over two. For example (5, 0, 10, 11) gives the corners (5.5, 0.5) and
    // (15.5, 11.5).
    cairo_rectangle(cr, x + .5, y + .5, l, h);
}

// A sheet with a few lines of writing, at (x, y).
void Feuille(cairo_t* cr, double x, double y, double l, double h, int lignes) {
    Rectangle(cr, x, y, l, h);
    Remplit(cr, 1, 1, 1);
    Trait(cr, .35, .35, .4);
    // The lines start 3.5 below the top and lie 2 apart: with y 0 and 4 lines they are at 3.5,
    // 5.5, 7.5 and 9.5. They are stroked together, in one colour, after the loop.
    for (int i = 0; i < lignes; ++i) {
        cairo_move_to(cr, x + 2, y + 3.5 + 2 * i);
        cairo_line_to(cr, x + l - 1.5, y + 3.5 + 2 * i);
    }
    Trait(cr, .45, .55, .8);
}

// A green arrow pointing right, from x1 to x2 at height y.
void Fleche(cairo_t* cr, double x1, double x2, double y) {
    // The shaft is 3 high and stops 4 short of x2, where the head widens to 8. Importe's call from
    // 0.5 to 10 puts the head's base at x 6.
    cairo_move_to(cr, x1, y - 1.5);
    cairo_line_to(cr, x2 - 4, y - 1.5);
    cairo_line_to(cr, x2 - 4, y - 4);
    cairo_line_to(cr, x2, y);
    cairo_line_to(cr, x2 - 4, y + 4);
    cairo_line_to(cr, x2 - 4, y + 1.5);
    cairo_line_to(cr, x1, y + 1.5);
    cairo_close_path(cr);
    Remplit(cr, .2, .7, .2);
    Trait(cr, .05, .4, .05);
}

void Element(cairo_t* cr) {
    // A sheet held up by a hand whose thumb lies over its lower edge.
    Feuille(cr, 5, 0, 10, 11, 4);
    cairo_move_to(cr, 0.5, 15.5);
    cairo_line_to(cr, 0.5, 10);
    cairo_curve_to(cr, 2, 8.5, 4, 8.5, 6, 9.5);
    cairo_line_to(cr, 9.5, 8.5);
    cairo_curve_to(cr, 11, 8.5, 11, 10.5, 9.5, 10.5);
    cairo_line_to(cr, 7.5, 11);
    cairo_line_to(cr, 11.5, 11.5);
    cairo_curve_to(cr, 13, 12, 12.5, 14, 11, 13.8);
    cairo_line_to(cr, 6, 15.5);
    cairo_close_path(cr);
    Remplit(cr, .98, .8, .62);
    Trait(cr, .6, .4, .25);
}

// The outline of a folder: its tab at the top left, its body down to the bottom.
void Chemise(cairo_t* cr, double haut, double droite) {
    // haut is the top of the tab, which steps down 2 to the body between x 5.5 and 7. The bottom
    // edge stays at 14.5 whatever haut is.
    cairo_move_to(cr, 0.5, haut);
    cairo_line_to(cr, 5.5, haut);
    cairo_line_to(cr, 7, haut + 2);
    cairo_line_to(cr, droite, haut + 2);
    cairo_line_to(cr, droite, 14.5);
    cairo_line_to(cr, 0.5, 14.5);
    cairo_close_path(cr);
}

void Dossier(cairo_t* cr) {
    Chemise(cr, 3.5, 15.5);
    Remplit(cr, 1, .82, .25);
    Trait(cr, .65, .45, .05);
    // A light line drawn across the body after its outline has been stroked.
    cairo_move_to(cr, 1, 7.5);
    cairo_line_to(cr, 15, 7.5);
    Trait(cr, 1, .93, .6);
}

void DossierOuvert(cairo_t* cr) {
    // The back of the folder, its front flap opened down, an arrow going in.
    Chemise(cr, 2.5, 13.5);
    Remplit(cr, .9, .68, .15);
    Trait(cr, .6, .4, .05);
    cairo_move_to(cr, 3.5, 8.5);
    cairo_line_to(cr, 15.5, 8.5);
    cairo_line_to(cr, 13.5, 14.5);
    cairo_line_to(cr, 0.5, 14.5);
    cairo_close_path(cr);
    Remplit(cr, 1, .85, .35);
    Trait(cr, .6, .4, .05);
    cairo_move_to(cr, 9, 1);
    cairo_curve_to(cr, 12.5, 1, 14, 3, 14, 6);
    Trait(cr, .1, .5, .1, 1.5);
    cairo_move_to(cr, 11.5, 5);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 16, 5);
    cairo_close_path(cr);
    Couleur(cr, .1, .5, .1);
    cairo_fill(cr);
}

void DossierEtFeuille(cairo_t* cr) {
    // A sheet coming out of a closed folder: a configuration brought into the one open.
    Chemise(cr, 5.5, 12.5);
    Remplit(cr, 1, .82, .25);
    Trait(cr, .65, .45, .05);
    Feuille(cr, 7, 0, 8, 11, 4);
}

void EnTete(cairo_t* cr) {
    cairo_rectangle(cr, 0.5, 5.5, 15, 6);
    Remplit(cr, 1, .85, .1);
    Trait(cr, .7, .5, 0);
}

void Importe(cairo_t* cr) {
    Feuille(cr, 6, 1, 9, 14, 6);
    Fleche(cr, 0.5, 10, 8.5);
}

void Exporte(cairo_t* cr) {
    Feuille(cr, 0, 1, 9, 14, 6);
    Fleche(cr, 5, 15.5, 8.5);
}

void Jumelles(cairo_t* cr) {
    // Each of the two barrels, centred at x 4 and 12, gets a body, a lens of radius 3.6 and an
    // offset highlight. The bridge between them is drawn after the loop.
    for (double x : {4.0, 12.0}) {
        cairo_rectangle(cr, x - 2.5, 2.5, 5, 6);
        Remplit(cr, .25, .25, .3);
        Trait(cr, .05, .05, .1);
        cairo_arc(cr, x, 11, 3.6, 0, 2 * M_PI);
        Remplit(cr, .2, .2, .25);
        Trait(cr, .05, .05, .1);
        cairo_arc(cr, x - .8, 10.4, 1.4, 0, 2 * M_PI);
        Couleur(cr, .55, .75, 1);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 6.5, 5.5, 3, 3);
    Remplit(cr, .35, .35, .4);
    Trait(cr, .05, .05, .1);
}

void Lettre(cairo_t* cr, const char* s, double x, double y, double r, double g, double b) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 8);
    Couleur(cr, r, g, b);
    // The text's baseline is at y, so the 8-point letters drawn at 7 and 15 fill the upper and
    // lower halves of the picture.
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s);
}

void TriAZ(cairo_t* cr) {
    Lettre(cr, "A", 0, 7, .1, .2, .7);
    Lettre(cr, "Z", 0, 15, .7, .1, .1);
    // Arrows circling between the two letters.
    cairo_set_line_width(cr, 1.5);
    // The right half of a circle, from (11, 4) at the top to (11, 12) at the bottom. It is stroked
    // directly, hence the line width set just before; the two triangles mark its ends.
    cairo_arc(cr, 11, 8, 4, -M_PI / 2, M_PI / 2);
    Couleur(cr, .1, .55, .1);
    cairo_stroke(cr);
    cairo_move_to(cr, 11, 14.5);
    cairo_line_to(cr, 8, 12);
    cairo_line_to(cr, 11, 9.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 10, 1.5);
    cairo_line_to(cr, 13, 4);
    cairo_line_to(cr, 10, 6.2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Carotte(cairo_t* cr) {
    cairo_move_to(cr, 1, 15);
    cairo_line_to(cr, 8, 5);
    cairo_curve_to(cr, 10, 3.5, 12.5, 6, 11, 8);
    cairo_close_path(cr);
    Remplit(cr, 1, .5, .05);
    Trait(cr, .75, .3, 0);
    for (double d : {3.0, 5.5, 8.0}) {
        // For d = 3 the mark runs from (7.2, 9.5) to (8.2, 10.5); a larger d moves each mark
        // further down the root, toward the tip.
        cairo_move_to(cr, 9 - d * .6, 8 + d * .5);
        cairo_line_to(cr, 10 - d * .6, 9 + d * .5);
    }
    Trait(cr, .75, .3, 0);
    cairo_move_to(cr, 10, 5);
    cairo_curve_to(cr, 10, 2, 12, 0.5, 13, 0.5);
    cairo_move_to(cr, 10.5, 5.5);
    cairo_curve_to(cr, 13, 4, 14, 3, 15.5, 3);
    cairo_move_to(cr, 10.5, 6);
    cairo_curve_to(cr, 13, 6.5, 14, 7, 15, 8.5);
    Trait(cr, .1, .6, .1, 1.5);
}

void Calculatrice(cairo_t* cr) {
    Rectangle(cr, 2, 0, 12, 15);
    Remplit(cr, .55, .57, .6);
    Trait(cr, .2, .2, .25);
    Rectangle(cr, 4, 2, 8, 3);
    Remplit(cr, .8, .95, .8);
    Trait(cr, .2, .3, .2);
    // Three rows of three keys, 3 apart across and 2.6 down from (4, 7). Only the key in row 2,
    // column 2 gets a different colour.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c) {
            cairo_rectangle(cr, 4 + c * 3, 7 + l * 2.6, 2, 1.8);
            Couleur(cr, l == 2 && c == 2 ? .85 : .95, l == 2 && c == 2 ? .4 : .95,
                    l == 2 && c == 2 ? .2 : .95);
            cairo_fill(cr);
        }
}

void ImprimanteReglage(cairo_t* cr) {
    Feuille(cr, 3, 0, 9, 6, 2);
    Rectangle(cr, 0, 5, 15, 7);
    Remplit(cr, .6, .62, .66);
    Trait(cr, .25, .25, .3);
    Rectangle(cr, 3, 10, 9, 4);
    Remplit(cr, 1, 1, 1);
    Trait(cr, .35, .35, .4);
    // A spanner across the printer's corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 9, 15);
    cairo_line_to(cr, 13.5, 10.5);
    Trait(cr, .75, .6, .1, 2.2);
    cairo_arc(cr, 14, 10, 2.2, 0, 2 * M_PI);
    Remplit(cr, .85, .7, .15);
    Trait(cr, .5, .4, 0);
    cairo_arc(cr, 14.8, 9.2, 1, 0, 2 * M_PI);
    Couleur(cr, 1, 1, 1, 0);
    // CLEAR erases the pixels under this small circle whatever the source colour, punching a hole
    // in the spanner's head. OVER must be restored afterwards, or any later fill would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A camera: grey body, dark lens, a red light.
void Photo(cairo_t* cr) {
    Rectangle(cr, 4, 2, 5, 2);
    Remplit(cr, .45, .45, .5);
    Trait(cr, .15, .15, .2);
    Rectangle(cr, 0, 4, 15, 10);
    Remplit(cr, .6, .62, .68);
    Trait(cr, .15, .15, .2);
    cairo_arc(cr, 8, 9, 3.8, 0, 2 * M_PI);
    Remplit(cr, .15, .15, .2);
    Trait(cr, .05, .05, .1);
    cairo_arc(cr, 7.2, 8.2, 1.3, 0, 2 * M_PI);
    Couleur(cr, .55, .75, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 5.5, 2, 1.5);
    Couleur(cr, .9, .2, .15);
    cairo_fill(cr);
}

// A blue globe with its meridian and parallels.
void Lien(cairo_t* cr) {
    cairo_arc(cr, 8, 8, 7, 0, 2 * M_PI);
    Remplit(cr, .55, .75, 1);
    Trait(cr, .1, .3, .65);
    // The scale applies only while the meridian is built, squashing it to 0.45 of the globe's
    // width. Restoring before the stroke keeps the stroke width unscaled.
    cairo_save(cr);
    cairo_translate(cr, 8, 8);
    cairo_scale(cr, .45, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
    cairo_restore(cr);
    for (double y : {4.0, 8.0, 12.0}) {
        // The half-chord of the radius-7 circle at height y is 7 at the middle and sqrt(33) ≈ 5.74
        // at 4 and 12, so each parallel ends on the outline.
        const double d = std::sqrt(49 - (y - 8) * (y - 8));
        cairo_move_to(cr, 8 - d, y);
        cairo_line_to(cr, 8 + d, y);
    }
    Trait(cr, .1, .3, .65, .8);
}

// Built once, on the first call. ImageNommee looks a name up here before it falls back to stock
// icons.
const std::map<std::string, TDessin>& Dessins() {
    static const std::map<std::string, TDessin> d = {
        {"randosac-dossier", Dossier},
        {"randosac-dossier-ouvert", DossierOuvert},
        {"randosac-element", Element},
        {"randosac-dossier-feuille", DossierEtFeuille},
        {"randosac-entete", EnTete},
        {"randosac-importer", Importe},
        {"randosac-exporter", Exporte},
        {"randosac-jumelles", Jumelles},
        {"randosac-tri-az", TriAZ},
        {"randosac-carotte", Carotte},
        {"randosac-calculatrice", Calculatrice},
        {"randosac-imprimante-reglage", ImprimanteReglage},
        {"randosac-photo", Photo},
        {"randosac-lien", Lien},
    };
    return d;
}

// A cairo image surface (ARGB32 or RGB24) as a pixbuf.
GdkPixbuf* VersPixbuf(cairo_surface_t* s) {
    // The flush makes all pending drawing visible in the data read below.
    cairo_surface_flush(s);
    int l = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Only ARGB32 carries alpha; in any other format every pixel is taken as opaque.
    bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    int pas = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    // The pixbuf always has an alpha channel, whatever the surface's format.
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, l, h);
    int pasP = gdk_pixbuf_get_rowstride(p);
    guchar* dst = gdk_pixbuf_get_pixels(p);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            // Cairo stores each pixel as a native-endian 32-bit word, with alpha in the top byte
            // followed by red, green and blue. Shifting the word therefore gives the channels
            // whatever the byte order.
            uint32_t v = *reinterpret_cast<const uint32_t*>(src + y * pas + 4 * x);
            unsigned a = alpha ? v >> 24 : 255;
            // Cairo's colours are premultiplied by alpha and the pixbuf's are not, so each channel
            // is divided back with rounding: 64 under an alpha of 128 gives (16320 + 64) / 128 =
            // 128. Transparent pixels get 0. With alpha 255 a channel comes out unchanged.
            auto canal = [&](int decalage) {
                unsigned c = (v >> decalage) & 0xFF;
                return static_cast<guchar>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            guchar* o = dst + y * pasP + 4 * x;
            o[0] = canal(16);
            o[1] = canal(8);
            o[2] = canal(0);
            o[3] = static_cast<guchar>(a);
        }
    return p;
}

Glib::RefPtr<Gdk::Pixbuf> Dessine(const TDessin& dessin) {
    // A new image surface starts fully transparent, so only what the drawing paints shows.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(s);
    dessin(cr);
    cairo_destroy(cr);
    GdkPixbuf* p = VersPixbuf(s);
    cairo_surface_destroy(s);
    // Glib::wrap takes over the reference that VersPixbuf created, so no unref is needed here.
    return Glib::wrap(p);
}

Glib::RefPtr<Gdk::Pixbuf> Stock(const std::string& nom) {
    // A widget that is never shown, made on the first call and kept for the program's life, gives
    // gtk_widget_render_icon a style to render stock icons with. ref_sink turns its floating
    // reference into the one the static holds.
    static GtkWidget* invisible = [] {
        GtkWidget* w = gtk_invisible_new();
        g_object_ref_sink(w);
        return w;
    }();
    if (gtk_icon_factory_lookup_default(nom.c_str())) {
        if (GdkPixbuf* p = gtk_widget_render_icon(invisible, nom.c_str(), GTK_ICON_SIZE_MENU, nullptr))
            return Glib::wrap(p);
    }
    // Theme names come after stock ids. The size is forced to 16 so that a theme without that size
    // still yields a menu-sized picture.
    if (GdkPixbuf* p = gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), nom.c_str(), 16,
                                                GTK_ICON_LOOKUP_FORCE_SIZE, nullptr))
        return Glib::wrap(p);
    // Null when neither the stock factory nor the icon theme knows the name.
    return {};
}

} // namespace

Glib::RefPtr<Gdk::Pixbuf> ImageNommee(const std::string& nom) {
    if (nom.empty()) return {};
    // A registered picture wins over a drawing or icon of the same name and is converted on every
    // call rather than cached, so later changes to it show. An empty registered picture gives
    // null, not a fallback.
    if (const TBitmap* b = ImageEnregistree(nom)) {
        if (b->Empty() || !b->Surface()) return {};
        return Glib::wrap(VersPixbuf(b->Surface()));
    }
    // Holds drawings and stock icons, null results included, so an unknown name is searched for in
    // the theme only once.
    static std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> cache;
    auto it = cache.find(nom);
    if (it != cache.end()) return it->second;
    auto d = Dessins().find(nom);
    Glib::RefPtr<Gdk::Pixbuf> p = d != Dessins().end() ? Dessine(d->second) : Stock(nom);
    cache[nom] = p;
    return p;
}

Glib::RefPtr<Gdk::Pixbuf> ImageDeListe(const TImageList* liste, int index) {
    // A null list gives a null picture; otherwise the name at index is resolved like any other
    // name.
    return liste ? ImageNommee(liste->Item(index)) : Glib::RefPtr<Gdk::Pixbuf>();
}
