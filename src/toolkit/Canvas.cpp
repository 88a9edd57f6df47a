#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

void TCanvas::ResetState() {
    Font = TFont{};
    Pen = TPen{};
    Brush = TBrush{};
    PenPos_ = {};
}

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
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, min = 0x10000;
        }
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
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

void SetSource(cairo_t* cr, TColor c) {
    cairo_set_source_rgb(cr, RougeDe(c) / 255.0, VertDe(c) / 255.0, BleuDe(c) / 255.0);
}

} // namespace

// The Pango side of the canvas: one context and one layout, reused for every text.
struct TCairoCanvas::TTexte {
    PangoContext* Context = nullptr;
    PangoLayout* Layout = nullptr;
    bool FontSet = false;
    TFont LastFont;
    double LastDpi = 0;
    std::string LastText;
    bool TextSet = false;
    // Extents already measured in the current font: the report measures the same few texts again and again.
    std::unordered_map<std::string, PangoRectangle> Measures;

    TTexte() {
        Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // Fixed options, so that text measures the same on page images, printer pages and in tests.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(Context, options);
        cairo_font_options_destroy(options);
        Layout = pango_layout_new(Context);
        pango_layout_set_single_paragraph_mode(Layout, TRUE);
    }
    ~TTexte() {
        g_object_unref(Layout);
        g_object_unref(Context);
    }
    TTexte(const TTexte&) = delete;
    TTexte& operator=(const TTexte&) = delete;

    void ApplyFont(const TFont& font, double dpi) {
        // The colour is not part of the layout.
        if (FontSet && font.Name == LastFont.Name && font.Size == LastFont.Size &&
            font.Style == LastFont.Style && dpi == LastDpi)
            return;
        Measures.clear();
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc,
                                          font.Name.empty() ? TCairoCanvas::DefaultFace : font.Name.c_str());
        const int32_t points = font.Size > 0 ? font.Size : 8;
        const double pixels = points * dpi / 72.0;
        pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
        pango_font_description_set_weight(desc,
                                          (font.Style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(desc,
                                         (font.Style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(Layout, desc);
        pango_font_description_free(desc);

        PangoAttrList* attrs = pango_attr_list_new();
        if (font.Style & fsUnderline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.Style & fsStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(Layout, attrs);
        pango_attr_list_unref(attrs);

        FontSet = true;
        LastFont = font;
        LastDpi = dpi;
    }

    void SetText(const std::string& text) {
        if (TextSet && text == LastText) return;
        const std::string clean = TexteAffichable(text);
        pango_layout_set_text(Layout, clean.data(), int(clean.size()));
        LastText = text;
        TextSet = true;
    }

    PangoRectangle Logical() const {
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(Layout, nullptr, &logical);
        return logical;
    }

    PangoRectangle Measure(const std::string& text) {
        if (auto it = Measures.find(text); it != Measures.end()) return it->second;
        SetText(text);
        const PangoRectangle logical = Logical();
        if (Measures.size() > 512) Measures.clear();
        Measures.emplace(text, logical);
        return logical;
    }
};

TCairoCanvas::TCairoCanvas(double dpi) : Texte_(std::make_unique<TTexte>()), Dpi_(dpi) {}

TCairoCanvas::TCairoCanvas(cairo_t* cr, double dpi) : TCairoCanvas(dpi) {
    Attach(cr, dpi);
}

TCairoCanvas::~TCairoCanvas() {
    if (Cr_) cairo_destroy(Cr_);
}

void TCairoCanvas::Attach(cairo_t* cr, double dpi) {
    if (cr) cairo_reference(cr);
    if (Cr_) cairo_destroy(Cr_);
    Cr_ = cr;
    Dpi_ = dpi > 0 ? dpi : 96.0;
    if (Cr_) {
        pango_cairo_update_context(Cr_, Texte_->Context);
        pango_layout_context_changed(Texte_->Layout);
    }
    Texte_->FontSet = false;
}

void TCairoCanvas::FillPixels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color) {
    if (!Cr_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    cairo_save(Cr_);
    cairo_set_antialias(Cr_, CAIRO_ANTIALIAS_NONE);
    SetSource(Cr_, color);
    cairo_rectangle(Cr_, x1, y1, double(x2) - x1, double(y2) - y1);
    cairo_fill(Cr_);
    cairo_restore(Cr_);
}

void TCairoCanvas::LineTo(int32_t x, int32_t y) {
    const TPoint from = PenPos();
    SetPenPos({x, y});
    if (!Cr_ || Pen.Style == TPenStyle::psClear) return;
    const int32_t w = std::max<int32_t>(Pen.Width, 1);
    if (Pen.Style == TPenStyle::psSolid && (from.X == x || from.Y == y)) {
        // Straight lines as exact pixel runs: the start pixel painted, the end pixel not.
        if (from.X == x && from.Y == y) return;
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
    cairo_set_line_cap(Cr_, w > 1 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    if (Pen.Style == TPenStyle::psDash) {
        const double dash[] = {6.0 * w, 3.0 * w};
        cairo_set_dash(Cr_, dash, 2, 0);
    } else if (Pen.Style == TPenStyle::psDot) {
        const double dot[] = {1.0 * w, 2.0 * w};
        cairo_set_dash(Cr_, dot, 2, 0);
    }
    cairo_move_to(Cr_, from.X + 0.5, from.Y + 0.5);
    cairo_line_to(Cr_, x + 0.5, y + 0.5);
    cairo_stroke(Cr_);
    cairo_restore(Cr_);
}

void TCairoCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!Cr_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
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
    const TPoint saved = PenPos();
    MoveTo(x1, y1);
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
    SetPenPos(saved);
}

void TCairoCanvas::FillRect(const TRect& r) {
    if (Brush.Style == TBrushStyle::bsSolid) FillPixels(r.Left, r.Top, r.Right, r.Bottom, Brush.Color);
}

void TCairoCanvas::PrepareLayout(const std::string& text) {
    Texte_->ApplyFont(Font, Dpi_);
    Texte_->SetText(text);
}

void TCairoCanvas::ShowLayout(int32_t x, int32_t y) {
    pango_cairo_update_layout(Cr_, Texte_->Layout);
    SetSource(Cr_, Font.Color);
    cairo_move_to(Cr_, x, y);
    pango_cairo_show_layout(Cr_, Texte_->Layout);
}

void TCairoCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    PrepareLayout(text);
    const PangoRectangle logical = Texte_->Measure(text);
    if (Cr_) {
        if (Brush.Style == TBrushStyle::bsSolid)
            FillPixels(x + logical.x, y + logical.y, x + logical.x + logical.width,
                       y + logical.y + logical.height, Brush.Color);
        cairo_save(Cr_);
        ShowLayout(x, y);
        cairo_restore(Cr_);
    }
    SetPenPos({x + logical.width, y});
}

void TCairoCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) {
    if (!Cr_) return;
    const int32_t left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int32_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    if (left == right || top == bottom) return;
    PrepareLayout(text);
    cairo_save(Cr_);
    cairo_rectangle(Cr_, left, top, double(right) - left, double(bottom) - top);
    cairo_clip(Cr_);
    ShowLayout(x, y);
    cairo_restore(Cr_);
}

int32_t TCairoCanvas::TextWidth(const std::string& text) {
    if (text.empty()) return 0;
    Texte_->ApplyFont(Font, Dpi_);
    return Texte_->Measure(text).width;
}

int32_t TCairoCanvas::TextHeight(const std::string& text) {
    Texte_->ApplyFont(Font, Dpi_);
    return Texte_->Measure(text).height;
}

void TCairoCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
    if (!Cr_ || bitmap.Empty()) return;
    cairo_save(Cr_);
    cairo_set_source_surface(Cr_, bitmap.Surface(), x, y);
    cairo_rectangle(Cr_, x, y, bitmap.Width(), bitmap.Height());
    cairo_fill(Cr_);
    cairo_restore(Cr_);
}

void TCairoCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    if (!Cr_ || bitmap.Empty() || r.Width() == 0 || r.Height() == 0) return;
    cairo_save(Cr_);
    cairo_rectangle(Cr_, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(Cr_);
    cairo_translate(Cr_, r.Left, r.Top);
    cairo_scale(Cr_, double(r.Width()) / bitmap.Width(), double(r.Height()) / bitmap.Height());
    cairo_set_source_surface(Cr_, bitmap.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(Cr_), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(Cr_), CAIRO_EXTEND_PAD);
    cairo_paint(Cr_);
    cairo_restore(Cr_);
}
