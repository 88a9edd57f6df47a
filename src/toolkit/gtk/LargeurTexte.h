#pragma once
// The width of a line of text as Pango lays it out, at a fraction of the cost for Latin text: such a line
// is as wide as the sum, over its characters, of each one's advance beside the one that follows (kerning
// included), learnt from Pango once per pair. Other text, and the letters the font may join into one
// glyph, are laid out in full.
#include <pango/pango.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>

class TLargeurTexte {
public:
    // The context gives the font; it is held until the end.
    explicit TLargeurTexte(PangoContext* contexte);
    TLargeurTexte(const TLargeurTexte&) = delete;
    TLargeurTexte& operator=(const TLargeurTexte&) = delete;
    ~TLargeurTexte();

    // The logical width in pixels of the text on one line, as Pango lays it out once made displayable
    // (TexteAffichable), as pango_layout_get_pixel_extents gives it.
    int Pixels(std::string_view texte);

private:
    int Unites(std::string_view texte);
    int Paire(char32_t a, char32_t b);

    PangoLayout* layout_;
    // Pango units that a character takes followed by another (by itself for 0).
    std::unordered_map<uint32_t, int> paires_;
};
