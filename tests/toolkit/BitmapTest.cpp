/*
 * Checks TBitmap as a value: a new bitmap is white, resizing keeps what still fits, and copies and
 * pictures do not share pixels. PNG files and in-memory PNG data round-trip, with errors in
 * French, and transparency survives PNG and copies. A parameterised suite draws each TScene on an
 * immediate and a deferred bitmap and requires identical pixels, text metrics and canvas state;
 * NomDuCas names its cases.
 */
#include "toolkit/Bitmap.h"
#include "support/NomDuCas.h"
#include "support/ZonePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A colour far from white, so a drawn pixel cannot pass for the white background.
constexpr TColor Vert = 0x00FF00;

TEST(Bitmap, StartsWhiteAndKeepsItsPixelsWhenResized) {
    TBitmap b(765, 1097);
    EXPECT_EQ(b.Width(), 765);
    EXPECT_EQ(b.Height(), 1097);
    // Encre with a not-white test finds no pixel anywhere, so every pixel starts white.
    EXPECT_FALSE(Encre(b, {0, 0, 765, 1097}, [](TColor c) { return c != clWhite; }).Found);

    b.Canvas().Brush.Color = Vert;
    b.Canvas().FillRect({0, 0, 765, 1097});
    // From 765×1097 to 800×1000 the kept area is 765×1000. So (764, 999) stays green, while column
    // 765 and beyond is new and white.
    b.SetSize(800, 1000);
    EXPECT_EQ(b.Pixel(764, 999), Vert);
    EXPECT_EQ(b.Pixel(765, 10), clWhite);
    b.Canvas().FillRect({790, 0, 800, 1}); // the canvas follows the new surface
    EXPECT_EQ(b.Pixel(799, 0), Vert);
    EXPECT_EQ(b.Pixel(800, 0), clWhite); // outside
    EXPECT_EQ(b.Pixel(-1, 0), clWhite);

    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    empty.Canvas().LineTo(5, 5); // nothing to draw on, no harm
    // A negative width leaves the bitmap empty rather than throwing.
    b.SetSize(-3, 10);
    EXPECT_TRUE(b.Empty());
}

// Assign copies the page, so filling the page black later leaves the picture green in its top-left
// quarter and white elsewhere. A TBitmap copied out of the picture is likewise its own.
TEST(Bitmap, CopiesAndPicturesAreIndependent) {
    TBitmap page(20, 20);
    page.Canvas().Brush.Color = Vert;
    page.Canvas().FillRect({0, 0, 10, 10});

    TPicture picture;
    EXPECT_TRUE(picture.Empty());
    picture.Assign(page);
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(picture.Bitmap().Pixel(5, 5), Vert);

    page.Canvas().Brush.Color = clBlack;
    page.Canvas().FillRect({0, 0, 20, 20});
    EXPECT_EQ(picture.Bitmap().Pixel(5, 5), Vert);
    EXPECT_EQ(picture.Bitmap().Pixel(15, 15), clWhite);

    TBitmap copy = picture.Bitmap();
    copy.SetPixel(15, 15, Vert);
    EXPECT_EQ(picture.Bitmap().Pixel(15, 15), clWhite);
    EXPECT_EQ(copy.Pixel(15, 15), Vert);
}

TEST(Bitmap, PngRoundTripAndFrenchErrors) {
    const std::string dir = testing::TempDir();
    const std::string path = dir + "/randosac_bitmap_test.png";
    TBitmap b(30, 20);
    b.SetPixel(3, 4, 0x123456);
    b.SaveToPng(path);

    TBitmap back;
    back.LoadFromPng(path);
    EXPECT_EQ(back.Width(), 30);
    EXPECT_EQ(back.Height(), 20);
    // The pixel set before saving comes back with its exact colour, and its neighbour is still
    // white.
    EXPECT_EQ(back.Pixel(3, 4), 0x123456u);
    EXPECT_EQ(back.Pixel(4, 4), clWhite);
    std::filesystem::remove(path);

    // Saving into a folder that does not exist throws EBitmap.
    EXPECT_THROW(b.SaveToPng(dir + "/no/such/folder/x.png"), EBitmap);
    { std::ofstream(path) << "pas une image"; }
    try {
        back.LoadFromPng(path);
        FAIL();
    } catch (const EBitmap& e) {
        EXPECT_NE(std::string(e.what()).find("n'a pas pu être lue"), std::string::npos);
    }
    EXPECT_EQ(back.Width(), 30); // the old picture stays
    std::filesystem::remove(path);
    // A size the bitmap refuses throws at construction.
    EXPECT_THROW(TBitmap(40000, 2), EBitmap);
}

// Transparency set before SetSize makes the new surface start clear: alpha 0, while Pixel still
// reports white. Filling the left half makes those pixels opaque.
TEST(Bitmap, ATransparentBitmapIsClearWhereNothingWasDrawnAndKeepsThatThroughPngAndCopies) {
    TBitmap b;
    b.SetTransparent(true);
    b.SetSize(10, 10);
    EXPECT_EQ(b.Alpha(0, 0), 0);
    EXPECT_EQ(b.Pixel(0, 0), clWhite);
    b.Canvas().Brush.Color = Vert;
    b.Canvas().FillRect({0, 0, 5, 10});
    EXPECT_EQ(b.Alpha(2, 2), 255);
    EXPECT_EQ(b.Pixel(2, 2), Vert);
    EXPECT_EQ(b.Alpha(7, 2), 0);

    const std::string path = testing::TempDir() + "/randosac_bitmap_alpha.png";
    b.SaveToPng(path);
    // The saved file is read back as bytes to feed LoadFromPngData twice. The extra parentheses
    // stop the vector's declaration being parsed as a function declaration.
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The clear pixel (7, 2) reads as white in both cases. Only a transparent bitmap keeps its
    // alpha at 0; an opaque one makes it 255.
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "read into a transparent bitmap" : "read into an opaque one");
        TBitmap lu;
        lu.SetTransparent(transparent);
        lu.LoadFromPngData(png.data(), png.size());
        ASSERT_EQ(lu.Width(), 10);
        EXPECT_EQ(lu.Pixel(2, 2), Vert);
        EXPECT_EQ(lu.Pixel(7, 2), clWhite);
        EXPECT_EQ(lu.Alpha(7, 2), transparent ? 0 : 255);
        EXPECT_EQ(TBitmap(lu).Alpha(7, 2), lu.Alpha(7, 2)) << "a copy keeps it";
    }

    // Turning transparency off makes every pixel opaque: clear ones turn white and drawn ones keep
    // their colour.
    b.SetTransparent(false);
    EXPECT_EQ(b.Alpha(7, 2), 255);
    EXPECT_EQ(b.Pixel(7, 2), clWhite) << "laid on white";
    EXPECT_EQ(b.Pixel(2, 2), Vert);

    TBitmap tronque;
    // Half the PNG data is not a picture, so the load throws and the bitmap stays empty.
    EXPECT_THROW(tronque.LoadFromPngData(png.data(), png.size() / 2), EBitmap);
    EXPECT_TRUE(tronque.Empty());
}

// Draw puts src pixel (0, 0) at (5, 5) and (1, 1) at (6, 6). StretchDraw scales the 2×2 picture
// onto 10×10, so each source pixel covers a 5×5 block. (1, 1) falls in the block of src (0, 0),
// (8, 8) in that of src (1, 1), and (10, 10) lies past the target rectangle.
TEST(Bitmap, DrawAndStretchDrawCopyPictures) {
    TBitmap src(2, 2);
    src.SetPixel(0, 0, Vert);
    src.SetPixel(1, 1, Vert);
    TBitmap dst(20, 20);
    dst.Canvas().Draw(5, 5, src);
    EXPECT_EQ(dst.Pixel(5, 5), Vert);
    EXPECT_EQ(dst.Pixel(6, 5), clWhite);
    EXPECT_EQ(dst.Pixel(6, 6), Vert);
    EXPECT_EQ(dst.Pixel(7, 7), clWhite);

    TBitmap big(20, 20);
    big.Canvas().StretchDraw({0, 0, 10, 10}, src);
    EXPECT_EQ(big.Pixel(1, 1), Vert);
    EXPECT_EQ(big.Pixel(8, 8), Vert);
    EXPECT_EQ(big.Pixel(10, 10), clWhite);
}

// A deferred bitmap must come out pixel for pixel as if drawn at once: each scene is drawn on both.
struct TScene {
    // Used by NomDuCas as the test's name and by PrintTo, so it holds only letters, digits and
    // '_'.
    const char* Nom;
    std::function<void(TBitmap&)> Dessine;
    friend void PrintTo(const TScene& c, std::ostream* os) { ImprimeNom(c, os); }
};

class DeferredBitmap : public testing::TestWithParam<TScene> {};

// Each scene is drawn on both bitmaps. Before the deferred one has painted, its canvas must
// already answer pen position and text sizes as the immediate one does.
TEST_P(DeferredBitmap, PaintsWhatAnImmediateBitmapPaintsAndAnswersTheSameMeanwhile) {
    TBitmap immediate(160, 90);
    TBitmap deferred(160, 90, TBitmap::TPeinture::Deferred);
    GetParam().Dessine(immediate);
    GetParam().Dessine(deferred);
    TCanvas& a = immediate.Canvas();
    TCanvas& b = deferred.Canvas();
    EXPECT_EQ(b.PenPos(), a.PenPos());
    EXPECT_EQ(b.TextWidth("Réchaud à gaz"), a.TextWidth("Réchaud à gaz"));
    EXPECT_EQ(b.TextHeight("H"), a.TextHeight("H"));

    const TBitmap copie(deferred); // painted from the commands, which stay
    // Octets must stay below 160 × 90 × 4 = 57 600, a full surface at four bytes per pixel, even
    // after the copy was painted.
    EXPECT_LT(deferred.Octets(), 160u * 90 * 4);
    EXPECT_TRUE(MemeImage(copie, immediate));
    // Reading its pixels paints the deferred bitmap itself.
    EXPECT_TRUE(MemeImage(deferred, immediate));
    // Painted now: drawing goes on directly, with the font, pen, brush and position it had.
    EXPECT_EQ(b.PenPos(), a.PenPos());
    EXPECT_EQ(b.Font, a.Font);
    EXPECT_EQ(b.Pen, a.Pen);
    EXPECT_EQ(b.Brush, a.Brush);
    // The same further drawing on both must still give identical pixels.
    for (TCanvas* cv : {&a, &b}) {
        cv->LineTo(150, 80);
        cv->TextOut(100, 5, "Fin");
    }
    EXPECT_TRUE(MemeImage(deferred, immediate));
}

// Two differently coloured opposite corners on a white 6×4 picture, so an offset, a flip or a
// wrong scale shows in the copy.
TBitmap Motif() {
    TBitmap m(6, 4);
    m.SetPixel(0, 0, Vert);
    m.SetPixel(5, 3, 0x0000FF);
    return m;
}

// Each scene becomes a case named by its Nom through NomDuCas.
INSTANTIATE_TEST_SUITE_P(Scenes, DeferredBitmap,
                         testing::Values(TScene{"Nothing", [](TBitmap&) {}},
                                         TScene{"LinesOfEveryPenStyleAndWidth",
                                                [](TBitmap& bm) {
                                                    TCanvas& cv = bm.Canvas();
                                                    const TPenStyle styles[] = {
                                                        TPenStyle::psSolid, TPenStyle::psDash,
                                                        TPenStyle::psDot, TPenStyle::psClear};
                                                    int32_t y = 5;
                                                    // Four styles by two widths give eight lines, with y
                                                    // running from 5 to 75 in steps of 10. The last
                                                    // slanted segment ends at y 81, inside the 90-pixel
                                                    // height.
                                                    for (TPenStyle s : styles)
                                                        for (int32_t w : {1, 3}) {
                                                            cv.Pen.Style = s;
                                                            cv.Pen.Width = w;
                                                            cv.Pen.Color = 0x336699 * w;
                                                            cv.MoveTo(5, y);
                                                            cv.LineTo(150, y);
                                                            cv.LineTo(120, y + 6); // slanted
                                                            y += 10;
                                                        }
                                                }},
                                         TScene{"RectanglesAndFillsWithEveryBrushAndPen",
                                                [](TBitmap& bm) {
                                                    TCanvas& cv = bm.Canvas();
                                                    cv.Brush.Color = Vert;
                                                    // The default pen outlines a green fill. The later
                                                    // rectangles change the pen width, drop the fill,
                                                    // drop the outline, then dash it.
                                                    cv.Rectangle(5, 5, 40, 30);
                                                    cv.Pen.Width = 2;
                                                    cv.Brush.Style = TBrushStyle::bsClear;
                                                    cv.Rectangle(50, 5, 90, 30);
                                                    cv.Pen.Style = TPenStyle::psClear;
                                                    cv.Brush.Style = TBrushStyle::bsSolid;
                                                    cv.Brush.Color = 0xE0FFFF;
                                                    cv.Rectangle(30, 20, 120, 60);
                                                    cv.Pen.Style = TPenStyle::psDash;
                                                    cv.Rectangle(100, 40, 150, 85);
                                                    cv.FillRect({0, 70, 60, 90});
                                                    cv.Brush.Style = TBrushStyle::bsClear;
                                                    cv.FillRect({0, 0, 160, 90}); // nothing
                                                }},
                                         TScene{"TextsInEveryStyleOnClearAndSolidBrushes",
                                                [](TBitmap& bm) {
                                                    // Texts under solid and clear brushes, in combined
                                                    // styles and sizes, including clipped and empty
                                                    // ones.
                                                    TCanvas& cv = bm.Canvas();
                                                    cv.Font.Size = 9;
                                                    cv.Brush.Color = 0xFFE0FF;
                                                    cv.TextOut(2, 2, "Total des affaires");
                                                    cv.Font.Style = fsBold | fsUnderline;
                                                    cv.Font.Color = 0xFF0000;
                                                    cv.Brush.Style = TBrushStyle::bsClear;
                                                    cv.TextOut(2, 20, "Protéines");
                                                    cv.Font.Style = fsItalic | fsStrikeOut;
                                                    cv.Font.Size = 12;
                                                    // The text starts at (10, 38), outside the rectangle
                                                    // (20, 40)-(70, 52), so only what falls inside the
                                                    // rectangle shows.
                                                    cv.TextRect({20, 40, 70, 52}, 10, 38, "rogné au cadre");
                                                    cv.TextRect({5, 5, 5, 50}, 5, 5, "sans cadre");
                                                    cv.Font.Style = 0;
                                                    cv.Font.Name = "DejaVu Serif";
                                                    cv.TextOut(60, 60, std::string("oct\xFF\0et", 7));
                                                    cv.TextOut(cv.PenPos().X, 75, "");
                                                }},
                                         TScene{"AResolutionChangedHalfway",
                                                [](TBitmap& bm) {
                                                    bm.Canvas().Font.Size = 9;
                                                    bm.Canvas().TextOut(2, 2, "Page : 1");
                                                    // Text drawn before and after the resolution change
                                                    // must match between both bitmaps.
                                                    bm.SetDpi(150);
                                                    bm.Canvas().TextOut(2, 30, "Page : 1");
                                                }},
                                         TScene{"PicturesCopiedAndStretched",
                                                [](TBitmap& bm) {
                                                    // Pictures are copied at their own size, stretched,
                                                    // and taken from a deferred source.
                                                    TBitmap motif = Motif();
                                                    bm.Canvas().Draw(10, 10, motif);
                                                    bm.Canvas().StretchDraw({30, 10, 90, 50}, motif);
                                                    motif.SetPixel(1, 1, Vert); // drawn as it was
                                                    // A deferred source must be drawn with its fill, as
                                                    // an immediate one would be.
                                                    TBitmap differe(6, 4, TBitmap::TPeinture::Deferred);
                                                    differe.Canvas().Brush.Color = 0x0000FF;
                                                    differe.Canvas().FillRect({1, 1, 5, 3});
                                                    bm.Canvas().Draw(100, 10, differe);
                                                }}),
                         NomDuCas{});

// Resizing keeps only the part that is still shown. (39, 19) lies in both 40×40 and 50×20 and
// stays green, while (45, 5) is new and white.
TEST(Bitmap, ADeferredBitmapResizedOrReplacedKeepsOnlyWhatItShows) {
    TBitmap b(40, 40, TBitmap::TPeinture::Deferred);
    b.Canvas().Brush.Color = Vert;
    b.Canvas().FillRect({0, 0, 40, 40});
    b.SetSize(50, 20);
    EXPECT_EQ(b.Pixel(39, 19), Vert);
    EXPECT_EQ(b.Pixel(45, 5), clWhite);

    TBitmap c(40, 40, TBitmap::TPeinture::Deferred);
    c.Canvas().FillRect({0, 0, 40, 40});
    // Assigning an immediate picture replaces the recorded fill, so c shows only Motif.
    c = Motif();
    EXPECT_EQ(c.Width(), 6);
    EXPECT_EQ(c.Pixel(0, 0), Vert);
    EXPECT_EQ(c.Pixel(1, 0), clWhite);

    TBitmap d(40, 40, TBitmap::TPeinture::Deferred);
    d.Canvas().Brush.Color = Vert;
    d.Canvas().FillRect({0, 0, 10, 10});
    // Making the bitmap transparent after drawing keeps the drawn pixels opaque.
    d.SetTransparent(true);
    EXPECT_EQ(d.Pixel(5, 5), Vert);
    EXPECT_EQ(d.Alpha(5, 5), 255);
}

} // namespace
