#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Graphics.h"

#include <memory>
#include <stdexcept>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A picture in memory, Width x Height pixels, white when created or enlarged, with its canvas. A
// transparent bitmap keeps an alpha channel instead: it is clear where nothing was drawn.
class TBitmap {
public:
    // Immediate: drawing paints the pixels at once. Deferred: drawing is kept as commands and painted when
    // the pixels are first read or copied, for pictures kept in numbers and seldom looked at (a preview's
    // pages); a copy of a deferred bitmap is painted from its commands and leaves them in place.
    enum class TPeinture { Immediate, Deferred };

    TBitmap();
    TBitmap(int32_t width, int32_t height, TPeinture peinture = TPeinture::Immediate);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap();

    int32_t Width() const { return Width_; }
    int32_t Height() const { return Height_; }
    bool Empty() const { return Width_ <= 0 || Height_ <= 0; }
    // Keeps what lies inside both the old and the new size; the rest is white.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, Height_); }
    void SetHeight(int32_t height) { SetSize(Width_, height); }

    bool Transparent() const { return Transparent_; }
    // Keeps the picture: made opaque, it lies on white.
    void SetTransparent(bool transparent);

    // Draws at the screen's resolution (96 dpi) unless told otherwise.
    TCanvas& Canvas() { return Canvas_; }
    TCairoCanvas& CairoCanvas() { return Canvas_; }
    void SetDpi(double dpi);

    // The colour of one pixel as it shows on white; white outside the picture.
    TColor Pixel(int32_t x, int32_t y) const;
    // The opacity of one pixel, 0 (clear) to 255; 0 outside the picture.
    uint8_t Alpha(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor color);

    void SaveToPng(const std::string& path) const;
    // Reads a PNG file; throws EBitmap with a French message when it cannot.
    void LoadFromPng(const std::string& path);
    // Reads a PNG held in memory; throws EBitmap when it cannot.
    void LoadFromPngData(const unsigned char* data, size_t size);

    // For the widget set, which shows and converts pictures: an RGB24 image surface (ARGB32 when
    // transparent), or null when empty.
    cairo_surface_t* Surface() const {
        Peint();
        return Surface_;
    }
    // Memory held by the pixels or the drawing commands, in bytes.
    size_t Octets() const;
    // Takes a surface of any format (copied: on white, or with its alpha when transparent).
    void AssignSurface(cairo_surface_t* surface);

private:
    int32_t Width_ = 0, Height_ = 0;
    bool Transparent_ = false;
    // Both change when a deferred bitmap paints its pixels on first reading.
    mutable cairo_surface_t* Surface_ = nullptr;
    mutable TCairoCanvas Canvas_;

    void Peint() const;
    void Recree(int32_t width, int32_t height, const TBitmap* source);
    void LoadSurface(cairo_surface_t* s, const std::string& what);
};

class EBitmap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading picture files and writing JPEG files belong to the platform (gdk-pixbuf in the program); the
// one in use is installed at start-up.
class TCodecImages {
public:
    virtual ~TCodecImages() = default;
    // The picture of a file in any format the platform reads; throws EBitmap with a French message.
    virtual TBitmap Lit(const std::string& chemin) = 0;
    // The bytes of a colour or grey JPEG file, baseline or progressive, at a quality from 1 to 100; throws
    // EBitmap with a French message.
    virtual std::string CodeJpeg(const TBitmap& image, int qualite, bool progressif, bool gris) = 0;
};

// The installed codec, or null; RequireCodecImages throws std::logic_error when none is installed.
TCodecImages* CodecImages();
void SetCodecImages(TCodecImages* codec);
TCodecImages& RequireCodecImages();

// What an image control shows: a bitmap, empty at first.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) = default;
    TPicture& operator=(const TPicture& other) = default;

    void Assign(const TBitmap& bitmap) { Bitmap_ = bitmap; }
    void Assign(const TPicture& picture) { Bitmap_ = picture.Bitmap_; }
    void Clear() { Bitmap_ = TBitmap(); }
    // Reads a picture file through the installed codec; the picture is unchanged when it throws.
    void LoadFromFile(const std::string& chemin) { Bitmap_ = RequireCodecImages().Lit(chemin); }

    TBitmap& Bitmap() { return Bitmap_; }
    const TBitmap& Bitmap() const { return Bitmap_; }
    int32_t Width() const { return Bitmap_.Width(); }
    int32_t Height() const { return Bitmap_.Height(); }
    bool Empty() const { return Bitmap_.Empty(); }

private:
    TBitmap Bitmap_;
};

// A picture to be written as a JPEG file: draw on its canvas, then save it.
class TJPEGImage {
public:
    TJPEGImage() = default;
    TJPEGImage(const TJPEGImage&) = delete;
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    void SetSize(int32_t width, int32_t height) { Bitmap_.SetSize(width, height); }
    int32_t Width() const { return Bitmap_.Width(); }
    int32_t Height() const { return Bitmap_.Height(); }
    TCanvas& Canvas() { return Bitmap_.Canvas(); }
    const TBitmap& Bitmap() const { return Bitmap_; }

    int CompressionQuality = 75;
    bool ProgressiveEncoding = false;
    bool GrayScale = false;

    // Replaces the file whole or not at all: the file is written beside it and renamed over it. Throws
    // EBitmap with a French message.
    void SaveToFile(const std::string& chemin) const;

private:
    TBitmap Bitmap_;
};
