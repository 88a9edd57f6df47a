#include "toolkit/Bitmap.h"
#include "support/ZonePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr TColor Vert = 0x00FF00;

TEST(Bitmap, StartsWhiteAndKeepsItsPixelsWhenResized) {
    TBitmap b(765, 1097);
    EXPECT_EQ(b.Width(), 765);
    EXPECT_EQ(b.Height(), 1097);
    EXPECT_FALSE(Encre(b, {0, 0, 765, 1097}, [](TColor c) { return c != clWhite; }).Found);

    b.Canvas().Brush.Color = Vert;
    b.Canvas().FillRect({0, 0, 765, 1097});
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
    b.SetSize(-3, 10);
    EXPECT_TRUE(b.Empty());
}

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
    EXPECT_EQ(back.Pixel(3, 4), 0x123456u);
    EXPECT_EQ(back.Pixel(4, 4), clWhite);
    std::filesystem::remove(path);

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
    EXPECT_THROW(TBitmap(40000, 2), EBitmap);
}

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
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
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

    b.SetTransparent(false);
    EXPECT_EQ(b.Alpha(7, 2), 255);
    EXPECT_EQ(b.Pixel(7, 2), clWhite) << "laid on white";
    EXPECT_EQ(b.Pixel(2, 2), Vert);

    TBitmap tronque;
    EXPECT_THROW(tronque.LoadFromPngData(png.data(), png.size() / 2), EBitmap);
    EXPECT_TRUE(tronque.Empty());
}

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

} // namespace
