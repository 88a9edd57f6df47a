/*
 * Checks what the canvas draws into a TBitmap and what it measures. The shapes covered are lines,
 * rectangles and fills, followed by the colour byte order, text metrics, text drawing, invalid
 * UTF-8 and a canvas with no surface. Each test starts from a new bitmap, which reads back as
 * clWhite wherever nothing was drawn. It then draws with the canvas the bitmap owns and reads
 * pixels back, either one at a time with Pixel or as an area with the Encre and Boite helpers. The
 * default pen draws clBlack, so lines and outlines are compared against that colour.
 */
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "support/ZonePixels.h"

#include "support/NomDuCas.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace {

// TColor keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue;
// ColoursAreBlueGreenRedWithRedInTheLowByte checks this layout against cairo.
constexpr TColor Rouge = 0x0000FF, Bleu = 0xFF0000;

// One line case: Painted is the box of pixels expected to be black, and {0, 0, 0, 0} means no
// pixel at all.
struct TCasLigne {
    const char* Nom;
    TPoint From, To;
    TRect Painted; // exclusive right and bottom
    // gtest prints a TCasLigne through PrintTo, which here hands the case to ImprimeNom.
    friend void PrintTo(const TCasLigne& c, std::ostream* os) { ImprimeNom(c, os); }
};

class CanvasLines : public testing::TestWithParam<TCasLigne> {};

// The start point is painted and the end point is not, so the expected box depends on the
// direction. Right from x 2 to 10 paints x 2..9, giving {2, 5, 10, 6}. Left from 10 to 2 paints x
// 10 down to 3, giving {3, 5, 11, 6}.
TEST_P(CanvasLines, PaintFromTheStartUpToTheEndPointExcluded) {
    const TCasLigne& c = GetParam();
    TBitmap b(20, 20);
    TCanvas& cv = b.Canvas();
    cv.MoveTo(c.From.X, c.From.Y);
    cv.LineTo(c.To.X, c.To.Y);
    // LineTo leaves the pen on its end point, so a following LineTo carries on from there.
    EXPECT_EQ(cv.PenPos(), c.To);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            const bool inside =
                x >= c.Painted.Left && x < c.Painted.Right && y >= c.Painted.Top && y < c.Painted.Bottom;
            // ASSERT stops at the first wrong pixel rather than reporting up to 400 failures for
            // one bad case.
            ASSERT_EQ(b.Pixel(x, y), inside ? clBlack : clWhite) << x << "," << y;
        }
}

// With ZeroLength the box is empty, so inside is false for every pixel and nothing may be painted.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLines,
                         testing::Values(TCasLigne{"Right", {2, 5}, {10, 5}, {2, 5, 10, 6}},
                                         TCasLigne{"Left", {10, 5}, {2, 5}, {3, 5, 11, 6}},
                                         TCasLigne{"Down", {4, 3}, {4, 12}, {4, 3, 5, 12}},
                                         TCasLigne{"Up", {4, 12}, {4, 3}, {4, 4, 5, 13}},
                                         TCasLigne{"ZeroLength", {7, 7}, {7, 7}, {0, 0, 0, 0}}),
                         NomDuCas());

// Each LineTo omits its end point, but the next line starts there, so each corner is painted
// exactly once. For example, (15,12) is painted by the second line, not the first. The frame
// covers x 3..15 and y 4..12 inclusive and closes at (3,12), which the first line painted.
TEST(Canvas, FrameOfFourLinesClosesWithoutGapOrOverflow) {
    TBitmap b(20, 20);
    TCanvas& cv = b.Canvas();
    cv.MoveTo(3, 12);
    cv.LineTo(15, 12);
    cv.LineTo(15, 4);
    cv.LineTo(3, 4);
    cv.LineTo(3, 12);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            // Pixels on the vertical sides are tested first; the ternary falls back to the
            // horizontal sides.
            const bool onFrame =
                (x == 3 || x == 15) && y >= 4 && y <= 12 ? true : (y == 4 || y == 12) && x >= 3 && x <= 15;
            ASSERT_EQ(b.Pixel(x, y), onFrame ? clBlack : clWhite) << x << "," << y;
        }
}

// Rectangle(2, 3, 8, 9) covers x 2..7 and y 3..8, with right and bottom excluded. The one-pixel
// border of that area takes the pen colour and the inside takes the brush colour.
TEST(Canvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    TBitmap b(12, 12);
    TCanvas& cv = b.Canvas();
    cv.Pen.Color = Bleu;
    cv.Brush.Color = Rouge;
    cv.Rectangle(2, 3, 8, 9);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            TColor want = clWhite;
            if (x >= 2 && x < 8 && y >= 3 && y < 9)
                want = (x == 2 || x == 7 || y == 3 || y == 8) ? Bleu : Rouge;
            ASSERT_EQ(b.Pixel(x, y), want) << x << "," << y;
        }
}

// With a clear pen, the brush fills the whole rectangle and nothing outlines it, so the box around
// every non-white pixel equals the rectangle. With a clear brush, only the black outline is drawn:
// (4,4) inside and (8,8) past the excluded edge stay white.
TEST(Canvas, ClearPenOnlyFillsAndClearBrushOnlyOutlines) {
    TBitmap b(12, 12);
    TCanvas& cv = b.Canvas();
    cv.Pen.Style = TPenStyle::psClear;
    cv.Brush.Color = Rouge;
    cv.Rectangle(2, 2, 6, 5);
    EXPECT_EQ(Encre(b, Tout(b), [](TColor c) { return c == Rouge; }).Found, true);
    EXPECT_EQ(Boite(Encre(b, Tout(b), [](TColor c) { return c != clWhite; })), (TRect{2, 2, 6, 5}));

    TBitmap c(12, 12);
    c.Canvas().Brush.Style = TBrushStyle::bsClear;
    c.Canvas().Rectangle(2, 2, 8, 8);
    EXPECT_EQ(c.Pixel(2, 2), clBlack);
    EXPECT_EQ(c.Pixel(4, 4), clWhite);
    EXPECT_EQ(c.Pixel(7, 7), clBlack);
    EXPECT_EQ(c.Pixel(8, 8), clWhite);
}

// FillRect paints exactly the rectangle with the brush colour and draws no outline, so no third
// colour may appear. With a clear brush, it paints nothing.
TEST(Canvas, FillRectUsesASolidBrushOnly) {
    TBitmap b(10, 10);
    TCanvas& cv = b.Canvas();
    cv.Brush.Color = Rouge;
    cv.FillRect({1, 1, 4, 3});
    const TEncre e = Encre(b, Tout(b), [](TColor c) { return c == Rouge; });
    EXPECT_EQ(Boite(e), (TRect{1, 1, 4, 3}));
    EXPECT_EQ(Encre(b, Tout(b), [](TColor c) { return c != clWhite && c != Rouge; }).Found, false);

    cv.Brush.Style = TBrushStyle::bsClear;
    cv.Brush.Color = Bleu;
    cv.FillRect({5, 5, 9, 9});
    EXPECT_EQ(b.Pixel(6, 6), clWhite);
}

// A TColor 0x00BBGGRR reaches cairo's native 32-bit pixel as 0xRRGGBB. Red plus green is 0x00FFFF
// here and 0xFFFF00 in the surface.
TEST(Canvas, ColoursAreBlueGreenRedWithRedInTheLowByte) {
    TBitmap b(4, 4);
    b.Canvas().Brush.Color = 0x00FF00 | 0x0000FF; // yellow: red and green
    b.Canvas().FillRect({0, 0, 4, 4});
    cairo_surface_t* s = b.Surface();
    // Cairo requires a flush before the image data is read directly, so that pending drawing
    // reaches memory.
    cairo_surface_flush(s);
    const uint32_t raw = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    // The mask drops the alpha byte, which is not part of a TColor.
    EXPECT_EQ(raw & 0xFFFFFF, 0xFFFF00u); // cairo keeps 0xRRGGBB
    EXPECT_EQ(b.Pixel(1, 1), 0x00FFFFu);
}

// Text: measured and drawn with the same Pango layout, at the canvas's resolution.
TEST(CanvasText, MetricsFollowTheTextTheStyleAndTheResolution) {
    // An empty string measures 0 wide. Height is the line height, the same for "gÉj" as for "H",
    // so it does not follow the glyphs drawn. Bold widens the same text.
    TBitmap b(10, 10);
    TCanvas& cv = b.Canvas();
    cv.Font.Size = 9;
    EXPECT_EQ(cv.TextWidth(""), 0);
    const int32_t h96 = cv.TextHeight("H");
    EXPECT_GE(h96, 12); // 9 points at 96 dpi are 12 pixels
    EXPECT_LE(h96, 16);
    EXPECT_EQ(cv.TextHeight("gÉj"), h96);
    EXPECT_LT(cv.TextWidth("Sac"), cv.TextWidth("Sac à dos"));
    const int32_t regular = cv.TextWidth("Total des affaires");
    cv.Font.Style = fsBold;
    EXPECT_GT(cv.TextWidth("Total des affaires"), regular);

    // This canvas has no bitmap and measures at 300 dpi, so metrics scale by 300/96 ≈ 3.125. For
    // example, a 12 px height becomes about 37.5 px, within 3 px, and widths must agree within 5%.
    TCairoCanvas printer(300);
    printer.Font.Size = 9;
    const int32_t h300 = printer.TextHeight("H");
    EXPECT_NEAR(h300, h96 * 300.0 / 96.0, 3.0);
    EXPECT_NEAR(printer.TextWidth("Total des affaires"), regular * 300.0 / 96.0,
                regular * 300.0 / 96.0 * 0.05);
    // An empty font name is the default face.
    printer.Font.Name = TCairoCanvas::DefaultFace;
    EXPECT_EQ(printer.TextHeight("H"), h300);
}

// With a solid brush, TextOut fills the whole measured box [20, 20+w) × [10, 10+h) with the brush,
// so the box around all non-white pixels is exactly that one. The pen then moves to the right edge
// at the same y. Glyph pixels are told from the red background by a high blue and a low red
// component.
TEST(CanvasText, TextOutDrawsInsideItsBoxAndFillsTheBackgroundWithASolidBrush) {
    TBitmap b(200, 60);
    TCanvas& cv = b.Canvas();
    cv.Font.Size = 10;
    cv.Font.Color = Bleu;
    cv.Brush.Color = Rouge;
    const std::string text = "Mémoire";
    const int32_t w = cv.TextWidth(text), h = cv.TextHeight(text);
    cv.TextOut(20, 10, text);
    EXPECT_EQ(cv.PenPos(), (TPoint{20 + w, 10}));
    EXPECT_EQ(Boite(Encre(b, Tout(b), [](TColor c) { return c != clWhite; })),
              (TRect{20, 10, 20 + w, 10 + h}));
    const TEncre glyphs = Encre(b, Tout(b), [](TColor c) { return BleuDe(c) > 128 && RougeDe(c) < 128; });
    EXPECT_TRUE(glyphs.Found);

    // With a clear brush, no background is drawn: ink starts at or after (20,10), and the corner
    // pixel stays white.
    TBitmap clear(200, 60);
    clear.Canvas().Brush.Style = TBrushStyle::bsClear;
    clear.Canvas().TextOut(20, 10, text);
    const TEncre dark = Encre(clear, Tout(clear));
    ASSERT_TRUE(dark.Found);
    EXPECT_GE(dark.Left, 20);
    EXPECT_GE(dark.Top, 10);
    EXPECT_EQ(clear.Pixel(20, 10), clWhite);
}

// Twelve W's starting at x 10 run across the 30-pixel-wide rectangle, so any ink outside it would
// show. Even with a solid red brush, no red pixel may appear.
TEST(CanvasText, TextRectClipsToItsRectangleOnATransparentBackground) {
    TBitmap b(200, 40);
    TCanvas& cv = b.Canvas();
    cv.Brush.Color = Rouge; // solid, yet TextRect leaves the background alone
    cv.Font.Size = 12;
    const TRect r{30, 5, 60, 30};
    cv.TextRect(r, 10, 5, "WWWWWWWWWWWW");
    const TEncre ink = Encre(b, Tout(b), [](TColor c) { return c != clWhite; });
    ASSERT_TRUE(ink.Found);
    EXPECT_GE(ink.Left, r.Left);
    EXPECT_LT(ink.Right, r.Right);
    EXPECT_GE(ink.Top, r.Top);
    EXPECT_LT(ink.Bottom, r.Bottom);
    EXPECT_FALSE(Encre(b, Tout(b), [](TColor c) { return c == Rouge; }).Found);
}

TEST(CanvasText, SameTextSamePixelsWhereverItIsDrawn) {
    // What the report tests rely on: a text drawn at (x, y) is the same picture moved by (x, y).
    TBitmap b(300, 80);
    TCanvas& cv = b.Canvas();
    cv.Font.Size = 9;
    cv.Brush.Style = TBrushStyle::bsClear;
    cv.TextOut(10, 10, "Affaires");
    // The clip rectangle is the whole bitmap, so nothing is cut. The second copy is offset by
    // (140, 37) from the first, and the 100×30 windows must match pixel for pixel.
    cv.TextRect({0, 0, 300, 80}, 150, 47, "Affaires");
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 100; ++x)
            ASSERT_EQ(b.Pixel(x + 10, y + 10), b.Pixel(x + 150, y + 47));
}

// TexteAffichable passes valid UTF-8 through unchanged, including four-byte characters. Each
// rejected byte becomes EF BF BD, the replacement character. For example, the three-byte surrogate
// gives three of them, the truncated sequence gives two after x, and an embedded NUL gives one.
TEST(CanvasText, InvalidBytesAreShownAsReplacementCharacters) {
    struct TCas {
        std::string In, Out;
    };
    const TCas cas[] = {
        {"Sac à dos €😀", "Sac à dos €😀"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong NUL
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"x\xE2\x82", "x\xEF\xBF\xBD\xEF\xBF\xBD"},               // cut short
        {std::string("a\0b", 3), "a\xEF\xBF\xBD"
                                 "b"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // beyond U+10FFFF
    };
    for (const TCas& c : cas)
        EXPECT_EQ(TexteAffichable(c.In), c.Out) << c.In;

    // Drawing and measuring with invalid bytes must neither fail nor come out blank.
    TBitmap b(100, 30);
    b.Canvas().TextOut(0, 0, "a\xFF\xFE\xC3");
    b.Canvas().TextRect({0, 0, 100, 30}, 0, 0, std::string("\0\x80", 2));
    EXPECT_GT(b.Canvas().TextWidth("\xFF"), 0);
    EXPECT_TRUE(Encre(b, Tout(b)).Found);
}

// With no surface, only measuring has an effect. Drawing calls are ignored, yet LineTo still moves
// the pen to (10,10), and Rectangle leaves it there.
TEST(CanvasText, MeasuringWorksWithoutASurfaceAndDrawingIsThenIgnored) {
    TCairoCanvas cv(96);
    cv.Font.Size = 9;
    EXPECT_GT(cv.TextWidth("Nourriture"), 0);
    cv.TextOut(0, 0, "x");
    cv.LineTo(10, 10);
    cv.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(cv.PenPos(), (TPoint{10, 10}));
}

} // namespace
