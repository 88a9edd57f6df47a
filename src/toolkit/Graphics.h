#pragma once

#include <cstdint>
#include <string>

// Plain drawing values shared by the canvas, the bitmaps and the controls.

// Colour as $BBGGRR: red in the low byte, blue in the third.
using TColor = uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr uint8_t RougeDe(TColor c) {
    return c & 0xFF;
}
inline constexpr uint8_t VertDe(TColor c) {
    return (c >> 8) & 0xFF;
}
inline constexpr uint8_t BleuDe(TColor c) {
    return (c >> 16) & 0xFF;
}
inline constexpr TColor RGBVersCouleur(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TFont {
    std::string Name; // empty: the canvas's default face
    int32_t Size = 8; // points
    TFontStyles Style = 0;
    TColor Color = clBlack;
    bool operator==(const TFont&) const = default;
};

struct TPen {
    TPenStyle Style = TPenStyle::psSolid;
    int32_t Width = 1;
    TColor Color = clBlack;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::bsSolid;
    TColor Color = clWhite;
    bool operator==(const TBrush&) const = default;
};

struct TPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and Bottom are exclusive: the rectangle covers Left..Right-1, Top..Bottom-1.
struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
