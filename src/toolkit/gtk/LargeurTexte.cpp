#include "toolkit/gtk/LargeurTexte.h"

#include <string>

#include "toolkit/Canvas.h"

namespace {

// Characters that the font shapes one glyph each, whatever surrounds them but the next one: printable
// ASCII and the Latin letters of Western Europe (the soft hyphen shows only at a line break).
bool Simple(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x180 && c != 0xAD);
}

// The next character of valid UTF-8 up to U+07FF; 0 for anything else.
char32_t Suivant(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0 && c >= 0xC2 && i + 1 < s.size()) {
        const auto d = static_cast<unsigned char>(s[i + 1]);
        if ((d & 0xC0) != 0x80) return 0;
        i += 2;
        return char32_t(c & 0x1F) << 6 | (d & 0x3F);
    }
    return 0;
}

std::string Texte(char32_t a, char32_t b) {
    std::string s;
    for (char32_t c : {a, b}) {
        if (c == 0) continue;
        if (c < 0x80) {
            s += char(c);
        } else {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

} // namespace

TLargeurTexte::TLargeurTexte(PangoContext* contexte) : layout_(pango_layout_new(contexte)) {}

TLargeurTexte::~TLargeurTexte() {
    g_object_unref(layout_);
}

int TLargeurTexte::Unites(std::string_view texte) {
    pango_layout_set_text(layout_, texte.data(), static_cast<int>(texte.size()));
    PangoRectangle r;
    pango_layout_get_extents(layout_, nullptr, &r);
    return r.width;
}

int TLargeurTexte::Paire(char32_t a, char32_t b) {
    const uint32_t cle = uint32_t(a) << 9 | uint32_t(b);
    auto it = paires_.find(cle);
    if (it != paires_.end()) return it->second;
    const int u = b ? Unites(Texte(a, b)) - Paire(b, 0) : Unites(Texte(a, 0));
    paires_.emplace(cle, u);
    return u;
}

int TLargeurTexte::Pixels(std::string_view texte) {
    int unites = 0;
    char32_t avant = 0;
    bool simple = true;
    for (size_t i = 0; i < texte.size() && simple;) {
        const char32_t c = Suivant(texte, i);
        // An f before f, i or l may become a ligature, which changes the kerning around it.
        simple = Simple(c) && !(avant == 'f' && (c == 'f' || c == 'i' || c == 'l'));
        if (simple && avant) unites += Paire(avant, c);
        avant = c;
    }
    if (!simple) {
        const std::string affichable = TexteAffichable(std::string(texte));
        pango_layout_set_text(layout_, affichable.data(), static_cast<int>(affichable.size()));
        PangoRectangle r;
        pango_layout_get_pixel_extents(layout_, nullptr, &r);
        return r.width;
    }
    if (avant) unites += Paire(avant, 0);
    // Rounded as pango_layout_get_pixel_extents rounds a logical rectangle that starts at 0.
    return PANGO_PIXELS_CEIL(unites);
}
