/*
 * Draws a canvas's lines, rectangles, text and pictures on a cairo context, in whole pixels and
 * without antialiasing. Text goes through Pango layouts kept in shared collections, one per kind
 * of surface. Canvases that draw on alike surfaces shape each text in a font once and reuse it for
 * measuring and drawing. While recording, the drawing methods store commands with a deduplicated
 * run of font, pen, brush and resolution instead of painting. RejoueSur later calls the same
 * methods on another canvas, and PeintEnregistrement replays a canvas's recording into itself.
 */
#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <vector>

// Also resets the pen position to its default; the context and resolution are left as they are.
void TCanvas::ResetState() {
    Font = TFont{};
    Pen = TPen{};
    Brush = TBrush{};
    PenPos_ = {};
}

// Copies valid UTF-8 sequences unchanged and puts the replacement bytes in place of each byte that
// does not start one, then moves on by that one byte. A NUL byte is replaced too, since it is
// neither below 0x80 as accepted nor a lead byte.
std::string TexteAffichable(const std::string& text) {
    // Pango warns about, and mangles, anything that is not UTF-8; replace such bytes ourselves.
    static constexpr char Remplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c >= 0x01 && c < 0x80) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        size_t len = 0;
        uint32_t cp = 0, min = 0;
        // Leads 0xC0, 0xC1 and above 0xF4 get no length and are always replaced. Those sequences
        // could only be overlong or above 0x10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, min = 0x10000;
        }
        // A sequence cut off by the end fails here. For example, a trailing 0xE2 0x82 gives two
        // replacements, since 0x82 then fails on its own.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong forms, code points past 0x10FFFF and surrogates. For example, 0xC3 0xA9
        // gives cp = (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so it is kept.
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += Remplacement;
            ++i;
        }
    }
    return out;
}

namespace {

// Maps the 0 to 255 channels onto cairo's 0 to 1 range, fully opaque.
void SetSource(cairo_t* cr, TColor c) {
    cairo_set_source_rgb(cr, RougeDe(c) / 255.0, VertDe(c) / 255.0, BleuDe(c) / 255.0);
}

// What a text's shape depends on besides its font: the kind of surface, its font options and the
// transformation. Surfaces alike in these give the same layouts, which they can therefore share.
struct TGenreSurface {
    int Type = -1; // no surface: the canvas only measures
    unsigned long Options = 0;
    double Matrice[6] = {1, 0, 0, 1, 0, 0};

    // A null context keeps the defaults, so every measuring-only canvas shares one collection.
    explicit TGenreSurface(cairo_t* cr) {
        if (!cr) return;
        cairo_surface_t* cible = cairo_get_target(cr);
        Type = int(cairo_surface_get_type(cible));
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cible, options);
        Options = cairo_font_options_hash(options);
        cairo_font_options_destroy(options);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double valeurs[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
        std::copy(std::begin(valeurs), std::end(valeurs), Matrice);
    }
    // The matrix is compared exactly, so any difference in scale or offset gives a separate
    // collection.
    bool operator==(const TGenreSurface& o) const {
        return Type == o.Type && Options == o.Options && std::equal(Matrice, Matrice + 6, o.Matrice);
    }
};

// One Pango context per kind of surface, with the layouts of the texts met so far in each font: a report
// writes the same few hundred texts on every page, and a text is shaped once, then measured and drawn
// from the same layout.
class TMisesEnPage {
public:
    struct TMise {
        PangoLayout* Layout;
        PangoRectangle Logique;
    };

    // cr only brings its transformation and target into the Pango context; the context does not
    // keep cr.
    TMisesEnPage(const TGenreSurface& genre, cairo_t* cr) : Genre(genre) {
        Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // Fixed options, so that text measures the same on page images, printer pages and in tests.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(Context, options);
        cairo_font_options_destroy(options);
        if (cr) pango_cairo_update_context(cr, Context);
    }
    ~TMisesEnPage() {
        Vide();
        g_object_unref(Context);
    }
    TMisesEnPage(const TMisesEnPage&) = delete;
    TMisesEnPage& operator=(const TMisesEnPage&) = delete;

    const TGenreSurface Genre;
    PangoContext* Context;

    // The layout of text in a font (cle names it; desc and attrs describe it).
    const TMise& Mise(const std::string& cle, const std::string& text, const PangoFontDescription* desc,
                      PangoAttrList* attrs) {
        // The key is the font's key followed by the text. Fonts keys begin with the name's length,
        // so joining them cannot make two pairs collide. Cle_ reuses its buffer across calls.
        Cle_.assign(cle).append(text);
        if (auto it = Mises_.find(Cle_); it != Mises_.end()) return it->second;
        // Bounded: a long run of different texts starts the collection again.
        if (Mises_.size() >= 2048) Vide();
        // Single-paragraph mode keeps line breaks in the text from making extra lines.
        PangoLayout* layout = pango_layout_new(Context);
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        pango_layout_set_font_description(layout, desc);
        pango_layout_set_attributes(layout, attrs);
        const std::string clean = TexteAffichable(text);
        pango_layout_set_text(layout, clean.data(), int(clean.size()));
        TMise m{layout, {}};
        pango_layout_get_pixel_extents(layout, nullptr, &m.Logique);
        // The reference stays valid until a later call clears the collection on reaching 2048
        // entries, so callers use it at once.
        return Mises_.emplace(Cle_, m).first->second;
    }

    // The shared collection for the kind of surface cr draws on (null: measuring only).
    static TMisesEnPage& Pour(cairo_t* cr) {
        // Entries are never removed, and unique_ptr keeps their addresses fixed as the vector
        // grows. Pointers kept by canvases therefore stay valid for the life of the program.
        static std::vector<std::unique_ptr<TMisesEnPage>> tous;
        const TGenreSurface genre(cr);
        for (const auto& m : tous)
            if (m->Genre == genre) return *m;
        tous.push_back(std::make_unique<TMisesEnPage>(genre, cr));
        return *tous.back();
    }

private:
    std::unordered_map<std::string, TMise> Mises_;
    std::string Cle_;

    void Vide() {
        for (auto& [cle, m] : Mises_)
            g_object_unref(m.Layout);
        Mises_.clear();
    }
};

} // namespace

// The canvas's font as Pango sees it, and the layouts it shares with canvases on alike surfaces.
struct TCairoCanvas::TTexte {
    TMisesEnPage* Mises = nullptr;
    PangoFontDescription* Desc = nullptr;
    PangoAttrList* Attrs = nullptr;
    bool FontSet = false;
    TFont LastFont;
    // Font and resolution last applied; ApplyFont compares with them to skip rebuilding.
    double LastDpi = 0;
    std::string Cle; // names the font and resolution in the layouts' keys

    TTexte() = default;
    ~TTexte() {
        if (Desc) pango_font_description_free(Desc);
        if (Attrs) pango_attr_list_unref(Attrs);
    }
    TTexte(const TTexte&) = delete;
    TTexte& operator=(const TTexte&) = delete;

    // Rebuilds the description, attributes and key only when name, size, style or resolution
    // changed.
    void ApplyFont(const TFont& font, double dpi) {
        // The colour is not part of the layout.
        if (FontSet && font.Name == LastFont.Name && font.Size == LastFont.Size &&
            font.Style == LastFont.Style && dpi == LastDpi)
            return;
        if (Desc) pango_font_description_free(Desc);
        Desc = pango_font_description_new();
        pango_font_description_set_family(Desc,
                                          font.Name.empty() ? TCairoCanvas::DefaultFace : font.Name.c_str());
        const int32_t points = font.Size > 0 ? font.Size : 8;
        // Points to pixels: a 10-point font at 96 dpi is 10 × 96 / 72 ≈ 13.33 pixels, given to
        // Pango as an absolute size in its units.
        const double pixels = points * dpi / 72.0;
        pango_font_description_set_absolute_size(Desc, pixels * PANGO_SCALE);
        pango_font_description_set_weight(Desc,
                                          (font.Style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(Desc,
                                         (font.Style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

        if (Attrs) pango_attr_list_unref(Attrs);
        Attrs = pango_attr_list_new();
        if (font.Style & fsUnderline)
            pango_attr_list_insert(Attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.Style & fsStrikeOut) pango_attr_list_insert(Attrs, pango_attr_strikethrough_new(TRUE));

        // The name's length first, so that no two fonts share a key whatever their names hold.
        char taille[80];
        // %a writes the size exactly, so two sizes differing only in far decimals get different
        // keys.
        std::snprintf(taille, sizeof taille, "%zu|%a|%d|", font.Name.size(), pixels, int(font.Style));
        Cle.assign(taille).append(font.Name);

        FontSet = true;
        LastFont = font;
        LastDpi = dpi;
    }

    // Needs ApplyFont to have run, since Desc and Cle come from it.
    const TMisesEnPage::TMise& Mise(const std::string& text) { return Mises->Mise(Cle, text, Desc, Attrs); }
};

// Drawing kept as commands: each with the font, pen, brush and resolution it was given, stored once for
// a run of commands drawn alike.
struct TCairoCanvas::TEnregistrement {
    enum TOp : uint8_t { opLineTo, opRectangle, opFillRect, opTextOut, opTextRect, opDraw, opStretchDraw };
    struct TEtat {
        TFont Font;
        TPen Pen;
        TBrush Brush;
        double Dpi;
        bool operator==(const TEtat&) const = default;
    };
    struct TCommande {
        TOp Op;
        uint32_t Etat;
        int32_t V[6];
        uint32_t Debut, Longueur; // the text in Textes, or the picture's index in Images
    };
    // A state is added only when it differs from the last one, so alternating states are stored
    // again on each change.
    std::vector<TEtat> Etats;
    std::vector<TCommande> Commandes;
    std::string Textes;
    // Copies made when the command is kept. A deferred source bitmap is painted in the copy, and
    // later changes to the source do not alter the recording.
    std::vector<std::unique_ptr<TBitmap>> Images;
};

// Starts in the measuring-only collection, with no context until Attach.
TCairoCanvas::TCairoCanvas(double dpi) : Texte_(std::make_unique<TTexte>()), Dpi_(dpi) {
    Texte_->Mises = &TMisesEnPage::Pour(nullptr);
}

TCairoCanvas::TCairoCanvas(cairo_t* cr, double dpi) : TCairoCanvas(dpi) {
    Attach(cr, dpi);
}

TCairoCanvas::~TCairoCanvas() {
    if (Cr_) cairo_destroy(Cr_);
}

// The new context is referenced before the old one is released, so attaching the context already
// held is allowed. Passing null detaches and releases it.
void TCairoCanvas::Attach(cairo_t* cr, double dpi) {
    if (cr) cairo_reference(cr);
    if (Cr_) cairo_destroy(Cr_);
    Cr_ = cr;
    // A non-positive resolution falls back to 96.
    Dpi_ = dpi > 0 ? dpi : 96.0;
    // The surface kind may have changed, so the collection is chosen again. FontSet is cleared so
    // that the next text rebuilds the font at the new resolution.
    Texte_->Mises = &TMisesEnPage::Pour(Cr_);
    Texte_->FontSet = false;
}

// Calling it while already recording keeps the commands so far.
void TCairoCanvas::DebuteEnregistrement() {
    if (!Enreg_) Enreg_ = std::make_unique<TEnregistrement>();
}

// Requires a recording. Unused slots of V stay zero; texte and image are mutually exclusive, and
// texte wins when both are given.
void TCairoCanvas::Garde(uint8_t op, std::initializer_list<int32_t> valeurs, const std::string* texte,
                         const TBitmap* image) {
    TEnregistrement& e = *Enreg_;
    TEnregistrement::TEtat etat{Font, Pen, Brush, Dpi_};
    if (e.Etats.empty() || !(e.Etats.back() == etat)) e.Etats.push_back(std::move(etat));
    TEnregistrement::TCommande c{TEnregistrement::TOp(op), uint32_t(e.Etats.size() - 1), {}, 0, 0};
    std::copy(valeurs.begin(), valeurs.end(), c.V);
    if (texte) {
        c.Debut = uint32_t(e.Textes.size());
        c.Longueur = uint32_t(texte->size());
        e.Textes += *texte;
    } else if (image) {
        c.Debut = uint32_t(e.Images.size());
        e.Images.push_back(std::make_unique<TBitmap>(*image));
    }
    e.Commandes.push_back(c);
}

// Calls the target's own drawing methods. Its font, pen, brush, pen position and resolution are
// saved before and restored after, so the replay leaves them as they were.
void TCairoCanvas::RejoueSur(TCairoCanvas& cible) const {
    if (!Enreg_) return;
    const TEnregistrement& e = *Enreg_;
    const TFont font = cible.Font;
    const TPen pen = cible.Pen;
    const TBrush brush = cible.Brush;
    const TPoint pos = cible.PenPos();
    const double dpi = cible.Dpi_;
    uint32_t etat = uint32_t(-1);
    std::string texte;
    for (const TEnregistrement::TCommande& c : e.Commandes) {
        // The state is switched only when the command's index changes, which follows the
        // deduplication in Garde.
        if (c.Etat != etat) {
            etat = c.Etat;
            const TEnregistrement::TEtat& s = e.Etats[etat];
            cible.Font = s.Font;
            cible.Pen = s.Pen;
            cible.Brush = s.Brush;
            // A different recorded resolution reattaches the same context, so text is laid out as
            // when it was recorded.
            if (cible.Dpi_ != s.Dpi) cible.Attach(cible.Cr_, s.Dpi);
        }
        const int32_t* v = c.V;
        switch (c.Op) {
        case TEnregistrement::opLineTo:
            cible.MoveTo(v[0], v[1]);
            cible.LineTo(v[2], v[3]);
            break;
        case TEnregistrement::opRectangle:
            cible.Rectangle(v[0], v[1], v[2], v[3]);
            break;
        case TEnregistrement::opFillRect:
            cible.FillRect({v[0], v[1], v[2], v[3]});
            break;
        case TEnregistrement::opTextOut:
            texte.assign(e.Textes, c.Debut, c.Longueur);
            cible.TextOut(v[0], v[1], texte);
            break;
        case TEnregistrement::opTextRect:
            texte.assign(e.Textes, c.Debut, c.Longueur);
            cible.TextRect({v[0], v[1], v[2], v[3]}, v[4], v[5], texte);
            break;
        case TEnregistrement::opDraw:
            cible.Draw(v[0], v[1], *e.Images[c.Debut]);
            break;
        case TEnregistrement::opStretchDraw:
            cible.StretchDraw({v[0], v[1], v[2], v[3]}, *e.Images[c.Debut]);
            break;
        }
    }
    cible.Font = font;
    cible.Pen = pen;
    cible.Brush = brush;
    cible.SetPenPos(pos);
    if (cible.Dpi_ != dpi) cible.Attach(cible.Cr_, dpi);
}

// The recording is moved into a temporary canvas first, so this canvas is no longer recording when
// the replay calls its methods. Otherwise the replay would add to the very list it walks.
void TCairoCanvas::PeintEnregistrement() {
    if (!Enreg_) return;
    TCairoCanvas source(Dpi_);
    source.Enreg_ = std::move(Enreg_);
    source.RejoueSur(*this);
}

void TCairoCanvas::AbandonneEnregistrement() {
    Enreg_.reset();
}

// An estimate: vectors and text by capacity, plus pictures by their own Octets.
size_t TCairoCanvas::OctetsEnregistres() const {
    if (!Enreg_) return 0;
    size_t n = sizeof(TEnregistrement) + Enreg_->Etats.capacity() * sizeof(TEnregistrement::TEtat) +
               Enreg_->Commandes.capacity() * sizeof(TEnregistrement::TCommande) + Enreg_->Textes.capacity();
    for (const TEnregistrement::TEtat& s : Enreg_->Etats)
        n += s.Font.Name.capacity() > 15 ? s.Font.Name.capacity() : 0;
    for (const auto& b : Enreg_->Images)
        n += sizeof(TBitmap) + b->Octets();
    return n;
}

// Fills the half-open pixel rectangle from x1,y1 up to but not including x2,y2, whichever way the
// corners are given. An empty width or height does nothing.
void TCairoCanvas::FillPixels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color) {
    if (!Cr_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    cairo_save(Cr_);
    // Without antialiasing, whole-number edges fill exact pixels with no blended border.
    cairo_set_antialias(Cr_, CAIRO_ANTIALIAS_NONE);
    SetSource(Cr_, color);
    cairo_rectangle(Cr_, x1, y1, double(x2) - x1, double(y2) - y1);
    cairo_fill(Cr_);
    cairo_restore(Cr_);
}

// The pen position moves even when nothing is drawn: with a clear pen, while recording, or with no
// context.
void TCairoCanvas::LineTo(int32_t x, int32_t y) {
    const TPoint from = PenPos();
    SetPenPos({x, y});
    if (Pen.Style == TPenStyle::psClear) return;
    if (Enreg_) return Garde(TEnregistrement::opLineTo, {from.X, from.Y, x, y});
    if (!Cr_) return;
    const int32_t w = std::max<int32_t>(Pen.Width, 1);
    if (Pen.Style == TPenStyle::psSolid && (from.X == x || from.Y == y)) {
        // Straight lines as exact pixel runs: the start pixel painted, the end pixel not.
        if (from.X == x && from.Y == y) return;
        // For example, from (2,5) to (6,5) with width 1 this fills x 2 to 5. Reversed, from (6,5)
        // to (2,5), it fills x 3 to 6. With width 3, back is 1: the run grows one pixel each way
        // and covers rows 4 to 6.
        const int32_t back = w / 2;
        if (from.Y == y) {
            int32_t a = from.X < x ? from.X : x + 1;
            int32_t b = from.X < x ? x : from.X + 1;
            if (w > 1) a -= back, b += w - 1 - back;
            FillPixels(a, y - back, b, y - back + w, Pen.Color);
        } else {
            int32_t a = from.Y < y ? from.Y : y + 1;
            int32_t b = from.Y < y ? y : from.Y + 1;
            if (w > 1) a -= back, b += w - 1 - back;
            FillPixels(x - back, a, x - back + w, b, Pen.Color);
        }
        return;
    }
    cairo_save(Cr_);
    cairo_set_antialias(Cr_, CAIRO_ANTIALIAS_NONE);
    SetSource(Cr_, Pen.Color);
    cairo_set_line_width(Cr_, w);
    // Square caps extend wide lines past their ends by half the width; dash and dot lengths scale
    // with the width.
    cairo_set_line_cap(Cr_, w > 1 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    if (Pen.Style == TPenStyle::psDash) {
        const double dash[] = {6.0 * w, 3.0 * w};
        cairo_set_dash(Cr_, dash, 2, 0);
    } else if (Pen.Style == TPenStyle::psDot) {
        const double dot[] = {1.0 * w, 2.0 * w};
        cairo_set_dash(Cr_, dot, 2, 0);
    }
    // Offsetting by half a pixel puts the stroke on pixel centres, so one-pixel lines fall on
    // single pixels.
    cairo_move_to(Cr_, from.X + 0.5, from.Y + 0.5);
    cairo_line_to(Cr_, x + 0.5, y + 0.5);
    cairo_stroke(Cr_);
    cairo_restore(Cr_);
}

// The corners are recorded as given; the replay normalizes them in this same method.
void TCairoCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (Enreg_) {
        if (Brush.Style == TBrushStyle::bsSolid || Pen.Style != TPenStyle::psClear)
            Garde(TEnregistrement::opRectangle, {x1, y1, x2, y2});
        return;
    }
    if (!Cr_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The fill comes first, so the outline is drawn over it.
    if (Brush.Style == TBrushStyle::bsSolid) FillPixels(x1, y1, x2, y2, Brush.Color);
    if (Pen.Style == TPenStyle::psClear || x1 == x2 || y1 == y2) return;
    const int32_t w = std::max<int32_t>(Pen.Width, 1);
    if (Pen.Style == TPenStyle::psSolid) {
        // The outline lies inside the rectangle.
        FillPixels(x1, y1, x2, std::min(y1 + w, y2), Pen.Color);
        FillPixels(x1, std::max(y2 - w, y1), x2, y2, Pen.Color);
        FillPixels(x1, y1, std::min(x1 + w, x2), y2, Pen.Color);
        FillPixels(std::max(x2 - w, x1), y1, x2, y2, Pen.Color);
        return;
    }
    // Dashed and dotted outlines run along the inner pixel edge. The pen position is restored, so
    // Rectangle does not move the pen.
    const TPoint saved = PenPos();
    MoveTo(x1, y1);
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
    SetPenPos(saved);
}

// Only a solid brush paints, recorded or not; no pen is drawn.
void TCairoCanvas::FillRect(const TRect& r) {
    if (Brush.Style != TBrushStyle::bsSolid) return;
    if (Enreg_) return Garde(TEnregistrement::opFillRect, {r.Left, r.Top, r.Right, r.Bottom});
    FillPixels(r.Left, r.Top, r.Right, r.Bottom, Brush.Color);
}

namespace {

void ShowLayout(cairo_t* cr, PangoLayout* layout, int32_t x, int32_t y, TColor color) {
    SetSource(cr, color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

} // namespace

// The text is measured even while recording, so the pen advances by the same width as when it is
// painted.
void TCairoCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    Texte_->ApplyFont(Font, Dpi_);
    const TMisesEnPage::TMise& mise = Texte_->Mise(text);
    const PangoRectangle logical = mise.Logique;
    if (Enreg_) {
        Garde(TEnregistrement::opTextOut, {x, y}, &text);
    } else if (Cr_) {
        // The background covers the layout's logical extents, which are offset from the x, y
        // origin.
        if (Brush.Style == TBrushStyle::bsSolid)
            FillPixels(x + logical.x, y + logical.y, x + logical.x + logical.width,
                       y + logical.y + logical.height, Brush.Color);
        cairo_save(Cr_);
        ShowLayout(Cr_, mise.Layout, x, y, Font.Color);
        cairo_restore(Cr_);
    }
    SetPenPos({x + logical.width, y});
}

void TCairoCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) {
    // With no context nothing is drawn or recorded. An empty clip rectangle does nothing either.
    if (!Cr_) return;
    const int32_t left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int32_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    if (left == right || top == bottom) return;
    // The text is placed at x, y regardless of the rectangle, and the rectangle only clips it.
    if (Enreg_) return Garde(TEnregistrement::opTextRect, {r.Left, r.Top, r.Right, r.Bottom, x, y}, &text);
    Texte_->ApplyFont(Font, Dpi_);
    const TMisesEnPage::TMise& mise = Texte_->Mise(text);
    cairo_save(Cr_);
    cairo_rectangle(Cr_, left, top, double(right) - left, double(bottom) - top);
    cairo_clip(Cr_);
    ShowLayout(Cr_, mise.Layout, x, y, Font.Color);
    cairo_restore(Cr_);
}

// Empty text is 0 wide without shaping a layout.
int32_t TCairoCanvas::TextWidth(const std::string& text) {
    if (text.empty()) return 0;
    Texte_->ApplyFont(Font, Dpi_);
    return Texte_->Mise(text).Logique.width;
}

// Empty text is still shaped, giving the line height of the current font.
int32_t TCairoCanvas::TextHeight(const std::string& text) {
    Texte_->ApplyFont(Font, Dpi_);
    return Texte_->Mise(text).Logique.height;
}

// Draws the bitmap at its own size, clipped to its own area. Surface() paints a deferred bitmap
// first.
void TCairoCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
    if (!Cr_ || bitmap.Empty()) return;
    if (Enreg_) return Garde(TEnregistrement::opDraw, {x, y}, nullptr, &bitmap);
    cairo_save(Cr_);
    cairo_set_source_surface(Cr_, bitmap.Surface(), x, y);
    cairo_rectangle(Cr_, x, y, bitmap.Width(), bitmap.Height());
    cairo_fill(Cr_);
    cairo_restore(Cr_);
}

void TCairoCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    if (!Cr_ || bitmap.Empty() || r.Width() == 0 || r.Height() == 0) return;
    if (Enreg_)
        return Garde(TEnregistrement::opStretchDraw, {r.Left, r.Top, r.Right, r.Bottom}, nullptr, &bitmap);
    cairo_save(Cr_);
    cairo_rectangle(Cr_, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(Cr_);
    cairo_translate(Cr_, r.Left, r.Top);
    // Scales the picture so that its full size fills r, with the clip keeping it inside r.
    cairo_scale(Cr_, double(r.Width()) / bitmap.Width(), double(r.Height()) / bitmap.Height());
    cairo_set_source_surface(Cr_, bitmap.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(Cr_), CAIRO_FILTER_GOOD);
    // PAD repeats the edge pixels, so filtering at the borders does not blend with transparency
    // outside the picture.
    cairo_pattern_set_extend(cairo_get_source(Cr_), CAIRO_EXTEND_PAD);
    cairo_paint(Cr_);
    cairo_restore(Cr_);
}
