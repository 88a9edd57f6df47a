/*
 * These tests check how the report draws its cells (CaseTexte, CaseDeuxLignes) and its free texts
 * (EcritTexte). They cover frame edges rounded from millimetre positions, fills, where text starts
 * for each alignment, clipping to the cell, and the canvas state each call leaves behind. The
 * scale is a pair of globals (PxMmX, PxMmY), so each test sets it through Echelle before drawing.
 * EncreDeReference measures where a text's ink falls when drawn freely, so expected positions do
 * not depend on how the font rasterises. TCanvasEspion records every TextRect call and still draws
 * it on its own bitmap, so a test can check both the arguments and the pixels.
 */
#include "printing/Impression.h"

#include "runtime/Nombres.h"
#include "toolkit/Bitmap.h"
#include "support/ZonePixels.h"

#include "support/NomDuCas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Rouge has red in the low byte, as the RougeDe test on red text below relies on; Jaune is a pale
// fill that differs from white.
constexpr TColor Rouge = 0x0000FF, Vert = 0x00FF00, Gris = 0x808080, Jaune = 0xE0FFFF;
// Pixels per millimetre at 25.4 mm per inch: about 11.811 at 300 dpi and 3.7795 at 96 dpi.
const long double Px300 = 300 / 25.4L, Px96 = 96 / 25.4L;

// Both axes get the same scale. The values are globals shared by every test, so each test calls
// this before it draws anything.
void Echelle(long double pxMm) {
    PxMmX = pxMm;
    PxMmY = pxMm;
}

// Where a text's ink lies when it is drawn with its top-left corner at (0, 0).
TEncre EncreDeReference(double dpi, int32_t size, TFontStyles style, const std::string& text,
                        const std::function<bool(TColor)>& test = Fonce) {
    TBitmap b(1500, 300);
    b.SetDpi(dpi);
    TCanvas& cv = b.Canvas();
    cv.Font.Size = size;
    cv.Font.Style = style;
    cv.Brush.Style = TBrushStyle::bsClear;
    cv.TextOut(100, 100, text);
    TEncre e = Encre(b, Tout(b), test);
    e.Left -= 100, e.Right -= 100, e.Top -= 100, e.Bottom -= 100;
    return e;
}

// A canvas that draws on a bitmap and remembers the text calls with the state they found.
class TCanvasEspion : public TCanvas {
public:
    // One TextRect call: its clip rectangle, its origin and text, and a copy of the font as it was
    // at that moment.
    struct TTexte {
        TRect R;
        int32_t X, Y;
        std::string Text;
        TFont Font;
    };
    std::vector<TTexte> Textes;
    std::vector<TRect> Rectangles;
    TBitmap Page;

    // The page is wide enough for cells up to about 500 mm at 96 dpi.
    explicit TCanvasEspion(double dpi) : Page(2000, 400) { Page.SetDpi(dpi); }

    // After drawing, the inner canvas's pen position is copied back, so callers reading PenPos see
    // where the line ended.
    void LineTo(int32_t x, int32_t y) override {
        Sync();
        Page.Canvas().LineTo(x, y);
        SetPenPos(Page.Canvas().PenPos());
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        Rectangles.push_back({x1, y1, x2, y2});
        Sync();
        Page.Canvas().Rectangle(x1, y1, x2, y2);
    }
    void FillRect(const TRect& r) override { Sync(), Page.Canvas().FillRect(r); }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        Sync();
        Page.Canvas().TextOut(x, y, text);
        SetPenPos(Page.Canvas().PenPos());
    }
    // The call is recorded before drawing, so Textes keeps the font exactly as the caller set it.
    void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) override {
        Textes.push_back({r, x, y, text, Font});
        Sync();
        Page.Canvas().TextRect(r, x, y, text);
    }
    int32_t TextWidth(const std::string& text) override { return Sync(), Page.Canvas().TextWidth(text); }
    int32_t TextHeight(const std::string& text) override { return Sync(), Page.Canvas().TextHeight(text); }
    // Bitmaps are ignored, so only lines, rectangles and text reach the page.
    void Draw(int32_t, int32_t, const TBitmap&) override {}
    void StretchDraw(const TRect&, const TBitmap&) override {}

private:
    // Copies the spy's font, pen, brush and pen position onto the page's canvas before each
    // forwarded call, so the page is drawn with the state the caller set on the spy.
    void Sync() {
        TCanvas& in = Page.Canvas();
        in.Font = Font, in.Pen = Pen, in.Brush = Brush;
        in.MoveTo(PenPos().X, PenPos().Y);
    }
};

// X and Largeur serve as both x and y and as both width and height, so the cell is square; X1 and
// X2 are the expected pixel positions of its near and far frame lines.
struct TCasEchelle {
    const char* Nom;
    long double PxMm;
    long double X, Largeur;
    int32_t X1, X2;
    friend void PrintTo(const TCasEchelle& c, std::ostream* os) { ImprimeNom(c, os); }
};

class CellScale : public testing::TestWithParam<TCasEchelle> {};

// Millimetres become pixels by rounding halves to even; the far edges come from the sums.
TEST_P(CellScale, FrameEdgesFollowTheRoundingRule) {
    const TCasEchelle& c = GetParam();
    Echelle(c.PxMm);
    TBitmap b(400, 400);
    CaseTexte(b.Canvas(), 'T', 1, c.X, c.X, c.Largeur, c.Largeur, clBlack, 0xFFFFFF, "", 9, clBlack, 'G', 0);
    // The ink box ends one past X2 because the far frame line is itself inked.
    EXPECT_EQ(Boite(Encre(b, Tout(b))), (TRect{c.X1, c.X1, c.X2 + 1, c.X2 + 1}));
}

// Traces: 10 × 11.811 = 118.11 gives 118, and the far edge 20 mm gives 236.22, so 236. For 10.5 mm
// at 96 dpi, 39.69 gives 40, and the far edge 21 mm gives 79.37, so 79 rather than 2 × 40. At 2
// px/mm, 2.5 rounds to 2 and 3.5 to 4; then 3.5 rounds to 4 and 5.5 to 6.
INSTANTIATE_TEST_SUITE_P(Printing, CellScale,
                         testing::Values(TCasEchelle{"TenMmAt300Dpi", Px300, 10, 10, 118, 236},
                                         TCasEchelle{"TwentyMmAt96Dpi", Px96, 20, 20, 76, 151},
                                         TCasEchelle{"FarEdgeFromTheSumNotTwice40", Px96, 10.5, 10.5, 40, 79},
                                         TCasEchelle{"HalvesRoundToEvenBothWays", 2, 1.25, 0.5, 2, 4},
                                         TCasEchelle{"HalvesRoundUpToEven", 2, 1.75, 1, 4, 6}),
                         NomDuCas());

TEST(Printing, UFrameLeavesTheLeftSideToTheCellBeforeAndFillsStartOnePenInside) {
    Echelle(Px96);
    // x1 38, x2 113 for the first cell; 113 to 189 for the second; y from 38 to 57.
    TBitmap row(250, 100);
    // Cell at 10 mm, 10 mm, 20 mm wide and 5 mm high: 37.8 → 38, 30 mm → 113, 15 mm → 57.
    CaseTexte(row.Canvas(), 'T', 1, 10, 10, 20, 5, clBlack, Rouge, "", 9, clBlack, 'G', 0);
    CaseTexte(row.Canvas(), 'U', 1, 30, 10, 20, 5, clBlack, Vert, "", 9, clBlack, 'G', 0);
    // The red fill starts one pixel inside the frame, at 39, and stops at the shared side (113).
    EXPECT_EQ(Boite(Encre(row, Tout(row), [](TColor c) { return c == Rouge; })), (TRect{39, 39, 113, 57}));
    // The 'U' cell's fill starts at 114, one past the side it shares with the cell before it.
    EXPECT_EQ(Boite(Encre(row, Tout(row), [](TColor c) { return c == Vert; })), (TRect{114, 39, 189, 57}));
    for (int32_t y = 38; y <= 57; ++y) {
        EXPECT_EQ(row.Pixel(38, y), clBlack) << y;  // left side of the first cell
        EXPECT_EQ(row.Pixel(113, y), clBlack) << y; // shared side
        EXPECT_EQ(row.Pixel(189, y), clBlack) << y;
    }
    EXPECT_EQ(Boite(Encre(row, Tout(row))), (TRect{38, 38, 190, 58}));

    TBitmap alone(250, 100);
    CaseTexte(alone.Canvas(), 'U', 1, 30, 10, 20, 5, clBlack, Vert, "", 9, clBlack, 'G', 0);
    // On its own, a 'U' cell draws no left side, so x = 113 stays unmarked down to y = 56.
    for (int32_t y = 38; y < 57; ++y)
        EXPECT_NE(alone.Pixel(113, y), clBlack) << y;
    EXPECT_EQ(alone.Pixel(114, 38), clBlack);
    EXPECT_EQ(alone.Pixel(113, 57), clBlack); // the bottom side starts at x1

    // The row below: its fill starts one pixel under the line they share.
    CaseTexte(row.Canvas(), 'T', 1, 10, 15, 20, 4, clBlack, Rouge, "", 9, clBlack, 'G', 0);
    EXPECT_EQ(row.Pixel(50, 57), clBlack);
    EXPECT_EQ(row.Pixel(50, 58), Rouge);
}

// A white fill leaves the grey background showing, while the frame kind 'X' draws only the fill.
TEST(Printing, WhiteFillDrawsNoFillAndOtherFramesNoLine) {
    Echelle(Px96);
    TBitmap b(250, 100);
    b.Canvas().Brush.Color = Gris;
    b.Canvas().FillRect(Tout(b));
    CaseTexte(b.Canvas(), 'T', 1, 10, 10, 20, 5, clBlack, 0xFFFFFF, "", 9, clBlack, 'G', 0);
    EXPECT_EQ(b.Pixel(60, 45), Gris);
    EXPECT_EQ(b.Pixel(38, 45), clBlack);
    EXPECT_FALSE(Encre(b, Tout(b), [](TColor c) { return c == clWhite; }).Found);

    TBitmap c(250, 100);
    TCanvas& cv = c.Canvas();
    cv.MoveTo(7, 8);
    CaseTexte(cv, 'X', 1, 10, 10, 20, 5, clBlack, Jaune, "", 9, clBlack, 'G', 0);
    // Without a frame, the pen is never moved.
    EXPECT_EQ(cv.PenPos(), (TPoint{7, 8}));
    EXPECT_FALSE(Encre(c, Tout(c)).Found);
    EXPECT_EQ(c.Pixel(60, 45), Jaune);
}

struct TCasAlignement {
    const char* Nom;
    char Alignement;
    std::string Texte;
    friend void PrintTo(const TCasAlignement& c, std::ostream* os) { ImprimeNom(c, os); }
};

class CellAlignment : public testing::TestWithParam<TCasAlignement> {};

// At 300 dpi: x1 = 118, y1 = 59, the cell 60 mm (709 px) wide and 8 mm (94 px) high.
TEST_P(CellAlignment, TextStartsAtTheOffsetOfItsAlignment) {
    const TCasAlignement& c = GetParam();
    Echelle(Px300);
    TBitmap b(1000, 200);
    b.SetDpi(300);
    TCanvas& cv = b.Canvas();
    cv.Font.Size = 9;
    cv.Font.Style = fsBold;
    const int32_t w = cv.TextWidth(c.Texte), h = cv.TextHeight("H");
    CaseTexte(cv, 'T', 1, 10, 5, 60, 8, clBlack, 0xFFFFFF, c.Texte, 9, clBlack, c.Alignement, fsBold);

    // 2 × 11.811 = 23.6, rounded to 24.
    int32_t dx = 24; // 2 mm
    if (c.Alignement == 'C') dx = (709 - w) / 2;
    // 685 is 709 − 24, so right-aligned text ends 2 mm before the right side.
    if (c.Alignement == 'D') dx = 685 - w; // ends 2 mm before the right side
    const int32_t dy = (94 - h) / 2;
    const TEncre ref = EncreDeReference(300, 9, fsBold, c.Texte);
    // Searches only inside the frame lines (x1 + 1 and y1 + 1 up to the cell's pixel size), so
    // frame pixels are not counted as text ink.
    const TEncre ink = Encre(b, {119, 60, 827, 153}); // inside the frame
    ASSERT_TRUE(ink.Found);
    EXPECT_EQ(ink.Left, 118 + dx + ref.Left);
    EXPECT_EQ(ink.Right, 118 + dx + ref.Right);
    EXPECT_EQ(ink.Top, 59 + dy + ref.Top);
}

INSTANTIATE_TEST_SUITE_P(Printing, CellAlignment,
                         testing::Values(TCasAlignement{"LeftAccentedText", 'G', "Réchaud à gaz"},
                                         TCasAlignement{"CentredLongText", 'C', "Affaires dans le sac"},
                                         TCasAlignement{"CentredShortText", 'C', "Nombre"},
                                         TCasAlignement{"CentredNarrowText", 'C', "Il"},
                                         TCasAlignement{"RightDecimal", 'D', "1250.5"},
                                         TCasAlignement{"RightSmallDecimal", 'D', "0.75"}),
                         NomDuCas());

TEST(Printing, CentredOffsetIsHalvedTowardZeroAndTheTextClippedToTheCell) {
    Echelle(Px96);
    TCanvasEspion spy(96);
    spy.Font.Size = 9;
    // Find a text wider than a 10 mm cell (38 px) by an odd number of pixels.
    std::string text = "Sac";
    // The text is lengthened one letter at a time until it is wider than 38 px by an odd count, so
    // that halving would differ between truncation and rounding down.
    int32_t diff = 0;
    for (int i = 0; i < 40; ++i, text += "e") {
        diff = 38 - spy.TextWidth(text);
        if (diff < 0 && diff % 2 != 0) break;
    }
    ASSERT_TRUE(diff < 0 && diff % 2 != 0);
    CaseTexte(spy, 'T', 1, 10, 10, 10, 5, clBlack, 0xFFFFFF, text, 9, clBlack, 'C', 0);
    ASSERT_EQ(spy.Textes.size(), 1u);
    // Integer division truncates toward zero, so −7 / 2 gives −3.
    EXPECT_EQ(spy.Textes[0].X, 38 + diff / 2); // -7 / 2 is -3, not -4
    // The clip rectangle covers only the inside of the frame: x from 38 + 1 to 76 (20 mm → 75.59),
    // y from 39 to 57.
    EXPECT_EQ(spy.Textes[0].R, (TRect{39, 39, 76, 57}));
    // Nothing beyond the frame.
    EXPECT_EQ(Boite(Encre(spy.Page, Tout(spy.Page))), (TRect{38, 38, 77, 58}));
}

TEST(Printing, TwoLineCellSpreadsItsLinesOrCentresALoneOne) {
    // This is the height of a cell that starts at 20 mm; its frame runs from 76 to 106 because 28
    // mm → 105.83.
    Echelle(Px96); // 8 mm high: 30.24 px
    TCanvasEspion spy(96);
    CaseDeuxLignes(spy, 'U', 1, 70, 20, 20, 8, clBlack, Jaune, "P. Unit.", "(g)", 9, clBlack, 'C', fsBold);
    ASSERT_EQ(spy.Textes.size(), 2u);
    spy.Font.Size = 9;
    spy.Font.Style = fsBold;
    const long double h = spy.TextHeight("H");
    // Three equal gaps share the height left over by two lines of height h: one above, one
    // between, one below.
    const long double g = (8 * Px96 - 2 * h) / 3;
    const int32_t x1 = 265, y1 = 76; // 70 and 20 mm
    const TRect r{266, 77, 340, 106};
    EXPECT_EQ(spy.Textes[0].R, r);
    EXPECT_EQ(spy.Textes[1].R, r);
    // Centring uses the cell width rounded on its own (20 mm → 76), not the difference of the
    // edges (340 − 265 = 75).
    EXPECT_EQ(spy.Textes[0].X, x1 + (76 - spy.TextWidth("P. Unit.")) / 2);
    EXPECT_EQ(spy.Textes[1].X, x1 + (76 - spy.TextWidth("(g)")) / 2);
    EXPECT_EQ(spy.Textes[0].Y, y1 + Arrondi(g));
    EXPECT_EQ(spy.Textes[1].Y, y1 + Arrondi(h + 2 * g));
    // The upper line ends before the lower one begins.
    EXPECT_LT(spy.Textes[0].Y + h, spy.Textes[1].Y + 1);
    EXPECT_EQ(spy.Textes[0].Font.Style, fsBold);

    // The lower line empty: the upper one alone, centred by rounding, in real pixels.
    TBitmap b(400, 200);
    CaseDeuxLignes(b.Canvas(), 'T', 1, 70, 20, 20, 8, clBlack, 0xFFFFFF, "Nombre", "", 9, clBlack, 'C',
                   fsBold);
    // The lone line is centred with the height truncated to whole pixels, and the half is then
    // rounded.
    const int32_t hh = int32_t(h);
    const TEncre ref = EncreDeReference(96, 9, fsBold, "Nombre");
    const TEncre ink = Encre(b, {266, 77, 340, 106});
    ASSERT_TRUE(ink.Found);
    EXPECT_EQ(ink.Top, y1 + Arrondi((8 * Px96 - hh) / 2) + ref.Top);
    EXPECT_EQ(ink.Left, x1 + (76 - b.Canvas().TextWidth("Nombre")) / 2 + ref.Left);
}

TEST(Printing, CellsLeaveTheCanvasAsTheReportExpects) {
    Echelle(Px96);
    TBitmap b(300, 100);
    TCanvas& cv = b.Canvas();
    cv.Font.Name = "DejaVu Sans";
    cv.Pen.Style = TPenStyle::psDot;
    // The cell is given a pen width of 2, a red frame, a yellow fill, green 11-point text and
    // right alignment; the checks below show what state it leaves on the canvas.
    CaseTexte(cv, 'T', 2, 10, 10, 20, 5, Rouge, Jaune, "x", 11, Vert, 'D', fsBold);
    // Whatever the cell was given, it leaves a clear white brush, a solid black pen of the width
    // it was given, and black text with the name, size and style kept.
    EXPECT_EQ(cv.Brush, (TBrush{TBrushStyle::bsClear, 0xFFFFFF}));
    EXPECT_EQ(cv.Pen, (TPen{TPenStyle::psSolid, 2, clBlack}));
    EXPECT_EQ(cv.Font, (TFont{"DejaVu Sans", 11, fsBold, clBlack}));
    EXPECT_EQ(cv.PenPos(), (TPoint{38, 57})); // the left side ends where the frame began

    CaseDeuxLignes(cv, 'U', 1, 30, 10, 20, 5, clBlack, 0xFFFFFF, "a", "b", 9, Rouge, 'G', 0);
    // A 'U' cell at 30 mm ends at its top-left corner (113, 38) and leaves a pen width of 1.
    EXPECT_EQ(cv.PenPos(), (TPoint{113, 38}));
    EXPECT_EQ(cv.Font.Color, clBlack);
    EXPECT_EQ(cv.Font.Size, 9);
    EXPECT_EQ(cv.Pen.Width, 1);
}

TEST(Printing, EcritTexteEndsTheHeightOfHAtYAndKeepsTheFontColour) {
    Echelle(Px96);
    TBitmap b(400, 100);
    TCanvas& cv = b.Canvas();
    cv.Font.Color = Rouge;
    cv.Pen.Color = Vert;
    // 20 mm → 75.59 → 76 and 12 mm → 45.35 → 45.
    EcritTexte(cv, 20, 12, "CONFIGURATION : Été", 10, fsBold); // left 76, bottom 45
    // The font colour is not reset here, unlike after a cell.
    EXPECT_EQ(cv.Font, (TFont{"", 10, fsBold, Rouge}));
    EXPECT_EQ(cv.Pen.Color, Vert);
    EXPECT_EQ(cv.Brush, TBrush{});
    const int32_t h = cv.TextHeight("H");
    // Any tint, as the text is red here and black in the reference.
    const auto trace = [](TColor c) { return c != clWhite; };
    const TEncre ref = EncreDeReference(96, 10, fsBold, "CONFIGURATION : Été", trace);
    const TEncre ink = Encre(b, Tout(b), trace);
    ASSERT_TRUE(ink.Found);
    EXPECT_EQ(ink.Left, 76 + ref.Left);
    EXPECT_EQ(ink.Top, 45 - h + ref.Top);
    EXPECT_LT(ink.Bottom, 45);
    // The drawn letters really are red.
    EXPECT_TRUE(Encre(b, Tout(b), [](TColor c) { return RougeDe(c) > 200 && VertDe(c) < 100; }).Found);

    // After a cell the text is black, in its own size and style.
    TBitmap c(400, 100);
    // The cell sits at 50 mm (189 px), outside the area checked below, so any red found there
    // could only come from EcritTexte.
    CaseTexte(c.Canvas(), 'T', 1, 50, 1, 10, 5, clBlack, 0xFFFFFF, "", 12, Rouge, 'G', fsBold);
    EcritTexte(c.Canvas(), 20, 12, "Page : 2", 9, 0);
    EXPECT_EQ(c.Canvas().Font, (TFont{"", 9, 0, clBlack}));
    EXPECT_FALSE(Encre(c, {0, 0, 180, 100}, [](TColor x) { return RougeDe(x) > VertDe(x) + 40; }).Found);
    EXPECT_TRUE(Encre(c, {0, 0, 180, 100}).Found);
}

// A usual text of the report in its cell: the headings of the food table, a weight, a total, a designation
// with letters below the line.
struct TCasTexteUsuel {
    std::string Nom;
    double Dpi;
    long double Largeur, Hauteur; // mm
    // CaseTexte is used when Bas is empty, CaseDeuxLignes otherwise.
    std::string Haut, Bas;        // Bas empty: a one-line cell
    char Alignement;
    TFontStyles Style;
    friend void PrintTo(const TCasTexteUsuel& c, std::ostream* os) {
        *os << c.Nom << " at " << c.Dpi << " dpi";
    }
};

class UsualText : public testing::TestWithParam<TCasTexteUsuel> {};

// Drawn whole (as wide as when drawn freely), and clear of the frame on every side: a blank pixel between
// the letters and each line, the bottom one included.
TEST_P(UsualText, StaysWholeInsideItsCellClearOfTheFrame) {
    const TCasTexteUsuel& c = GetParam();
    const long double pxMm = c.Dpi / 25.4L;
    Echelle(pxMm);
    TBitmap b(1600, 300);
    b.SetDpi(c.Dpi);
    if (c.Bas.empty())
        CaseTexte(b.Canvas(), 'T', 1, 2, 2, c.Largeur, c.Hauteur, clBlack, 0xFFFFFF, c.Haut, 9, clBlack,
                  c.Alignement, c.Style);
    else
        CaseDeuxLignes(b.Canvas(), 'T', 1, 2, 2, c.Largeur, c.Hauteur, clBlack, 0xFFFFFF, c.Haut, c.Bas, 9,
                       clBlack, c.Alignement, c.Style);
    const int32_t x1 = Arrondi(2 * pxMm), y1 = x1;
    const int32_t x2 = Arrondi((2 + c.Largeur) * pxMm), y2 = Arrondi((2 + c.Hauteur) * pxMm);
    // Searches strictly inside the frame lines, so the frame itself is not taken as text.
    const TEncre ink = Encre(b, {x1 + 1, y1 + 1, x2, y2});
    ASSERT_TRUE(ink.Found);
    int32_t largeur = 0;
    for (const std::string& t : {c.Haut, c.Bas})
        if (!t.empty()) {
            const TEncre ref = EncreDeReference(c.Dpi, 9, c.Style, t);
            largeur = std::max(largeur, ref.Right - ref.Left);
        }
    // Ink at least as wide as the freely drawn text means the cell did not cut any letter.
    EXPECT_GE(ink.Right - ink.Left, largeur) << "cut by the cell";
    // The frame line is at x1, so ink from x1 + 2 on leaves one blank pixel between them.
    EXPECT_GE(ink.Left, x1 + 2);
    EXPECT_LE(ink.Right, x2 - 2);
    EXPECT_GE(ink.Top, y1 + 2);
    EXPECT_LE(ink.Bottom, y2 - 2);
}

// Each of the eight cases is made at both 96 and 600 dpi, giving sixteen test instances; the 0 in
// each case is replaced by the dpi.
std::vector<TCasTexteUsuel> TextesUsuels() {
    std::vector<TCasTexteUsuel> cas;
    for (double dpi : {96.0, 600.0})
        for (TCasTexteUsuel c : std::initializer_list<TCasTexteUsuel>{
                 {"Proteines", 0, 15, 8, "Protéines", "(%)", 'C', fsBold},
                 {"Glucides", 0, 15, 8, "Glucides", "(%)", 'C', fsBold},
                 {"Energie", 0, 15, 8, "Energie", "(kCal)", 'C', fsBold},
                 {"UnitVolume", 0, 20, 8, "V. Unit.", "(dm³)", 'C', fsBold},
                 {"Nombre", 0, 20, 8, "Nombre", "", 'C', fsBold},
                 {"Weight1120", 0, 20, 4, "1120.0", "", 'D', 0},
                 {"Total12345", 0, 20, 5, "12345", "", 'D', fsBold},
                 {"DesignationWithDescenders", 0, 60, 4, "Gourde plastique (jaune)", "", 'G', 0},
             }) {
            c.Dpi = dpi;
            cas.push_back(c);
        }
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Printing, UsualText, testing::ValuesIn(TextesUsuels()),
                         [](const testing::TestParamInfo<TCasTexteUsuel>& i) {
                             // For example, "NombreAt600Dpi".
                             return i.param.Nom + "At" + std::to_string(int(i.param.Dpi)) + "Dpi";
                         });

} // namespace
