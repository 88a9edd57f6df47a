#pragma once
// Plain drawing types: colours ($BBGGRR, red in the low byte), font, pen, brush, points, rectangles.
#include <cstdint>
#include <string>

using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TFont {
    std::string Name;
    int32_t Size = 8;
    TFontStyles Style = 0;
    TColor Color = clBlack;
};

struct TPen {
    TPenStyle Style = TPenStyle::psSolid;
    int32_t Width = 1;
    TColor Color = clBlack;
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::bsSolid;
    TColor Color = clWhite;
};

struct TPoint {
    int32_t X = 0, Y = 0;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
};
