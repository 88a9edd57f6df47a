/*
 * Keeps a bitmap's pixels in a cairo image surface and keeps its canvas attached to a context on
 * that surface. Opaque bitmaps use RGB24 memory filled with white, and transparent ones use ARGB32
 * memory created clear. A deferred bitmap starts with no surface: its canvas records commands
 * against a one-pixel measuring surface. Peint then makes the surface and replays those commands
 * before pixels are read, resized, saved or made transparent. Recree is where the surface is
 * replaced: it copies from a source bitmap by replaying its commands or painting its pixels, drops
 * any recording and reattaches the canvas. PNG loading and AssignSurface copy into a fresh surface
 * of the bitmap's own format.
 */
#include "toolkit/Bitmap.h"

#include "runtime/Nombres.h"
#include "runtime/RemplaceFichier.h"
#include "runtime/TexteFichier.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t TailleMax = 32767; // cairo's limit for an image surface

// Returns a new surface that the caller owns, or throws EBitmap when the size is beyond cairo's
// limit or the memory cannot be had. Callers pass only positive sizes.
cairo_surface_t* NouvelleSurface(int32_t width, int32_t height, bool transparente) {
    if (width > TailleMax || height > TailleMax)
        throw EBitmap("L'image est trop grande (" + EntierEnTexte(width) + " x " + EntierEnTexte(height) +
                      " pixels).");
    const std::string manque = "L'image n'a pas pu être créée (mémoire insuffisante).";
    if (transparente) { // created clear
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw EBitmap(manque);
        }
        return s;
    }
    // White in one pass over fresh memory, rather than cleared by the allocator and then painted.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const size_t taille = size_t(stride) * size_t(height);
    // A negative stride means cairo refuses the width, and it is reported like a failed
    // allocation.
    auto* pixels = static_cast<unsigned char*>(stride > 0 ? std::malloc(taille) : nullptr);
    if (!pixels) throw EBitmap(manque);
    std::memset(pixels, 0xFF, taille);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
    // The surface frees the pixel buffer with std::free when it is destroyed, so no separate owner
    // of the buffer is needed.
    static const cairo_user_data_key_t proprietaire{};
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &proprietaire, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        // If attaching the buffer failed, destroying the surface does not free it, so it is freed
        // by hand here.
        cairo_surface_destroy(s);
        std::free(pixels);
        throw EBitmap(manque);
    }
    return s;
}

// Stored as given by SetCodecImages and returned as is; nothing here deletes it.
TCodecImages* codecInstalle = nullptr;

// Reads a PNG held in memory, for cairo.
struct TLecturePng {
    const unsigned char* data;
    size_t reste;
};

// cairo's read callback: it copies the next length bytes and advances. A request for more bytes
// than remain makes truncated data fail as a read error instead of reading past the buffer.
cairo_status_t LitPng(void* closure, unsigned char* data, unsigned int length) {
    auto* l = static_cast<TLecturePng*>(closure);
    if (length > l->reste) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, l->data, length);
    l->data += length;
    l->reste -= length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

TCodecImages* CodecImages() {
    return codecInstalle;
}

void SetCodecImages(TCodecImages* codec) {
    codecInstalle = codec;
}

// For callers that cannot go on without a codec: its absence is a program error, not a file error.
TCodecImages& RequireCodecImages() {
    if (!codecInstalle) throw std::logic_error("Aucun lecteur d'images n'est installé.");
    return *codecInstalle;
}

TBitmap::TBitmap() = default;

// An immediate bitmap, or one with no area, is made at once. Otherwise no surface exists until
// Peint, and only the size is kept.
TBitmap::TBitmap(int32_t width, int32_t height, TPeinture peinture) {
    if (peinture == TPeinture::Immediate || width <= 0 || height <= 0) {
        SetSize(width, height);
        return;
    }
    // Measures as on its own pixels: any image surface gives text the same metrics.
    static cairo_surface_t* const mesure = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(mesure);
    // Attach takes its own reference to the context, so the local one is released at once. The
    // canvas can then measure text while it records.
    Canvas_.Attach(cr, Canvas_.Dpi());
    cairo_destroy(cr);
    Canvas_.DebuteEnregistrement();
    Width_ = width;
    Height_ = height;
}

// When other is recording, the copy is painted from other's commands and other stays deferred.
// Otherwise other's pixels are copied.
TBitmap::TBitmap(const TBitmap& other) : Transparent_(other.Transparent_), Canvas_(other.Canvas_.Dpi()) {
    Recree(other.Width_, other.Height_, &other);
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        Transparent_ = other.Transparent_;
        Recree(other.Width_, other.Height_, &other);
    }
    return *this;
}

TBitmap::~TBitmap() {
    Canvas_.Attach(nullptr, Canvas_.Dpi());
    if (Surface_) cairo_surface_destroy(Surface_);
}

// Negative sizes count as zero. Recorded drawing is painted first, so that Recree copies real
// pixels; the overlap is kept at the origin and the rest stays white or clear.
void TBitmap::SetSize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width_ && height == Height_) return;
    Peint();
    Recree(width, height, this);
}

// Peint runs before the flag changes, so that recorded drawing is painted in the old format.
// Recree then paints those pixels onto the new kind of surface.
void TBitmap::SetTransparent(bool transparent) {
    if (transparent == Transparent_) return;
    Peint();
    Transparent_ = transparent;
    Recree(Width_, Height_, this);
}

// Does nothing unless the canvas is recording. Otherwise it makes the surface, attaches the canvas
// to it and replays the commands into it. This is why Surface_ and Canvas_ are mutable.
void TBitmap::Peint() const {
    if (!Canvas_.Enregistrement()) return;
    cairo_surface_t* s = NouvelleSurface(Width_, Height_, Transparent_);
    cairo_t* cr = cairo_create(s);
    Canvas_.Attach(cr, Canvas_.Dpi());
    cairo_destroy(cr);
    Surface_ = s;
    Canvas_.PeintEnregistrement();
}

// A deferred bitmap counts its command storage, a painted one its stride times height; both add up
// if both exist.
size_t TBitmap::Octets() const {
    size_t n = Canvas_.OctetsEnregistres();
    if (Surface_) n += size_t(cairo_image_surface_get_stride(Surface_)) * size_t(Height_);
    return n;
}

// Reattaching to the same context only changes the resolution used for later text.
void TBitmap::SetDpi(double dpi) {
    Canvas_.Attach(Canvas_.Context(), dpi);
}

// Replaces the surface with one of width x height. Width and Height become 0 when either side is
// not positive. The canvas moves to the new surface, and any recording is dropped.
void TBitmap::Recree(int32_t width, int32_t height, const TBitmap* source) {
    cairo_surface_t* s = nullptr;
    if (width > 0 && height > 0) {
        s = NouvelleSurface(width, height, Transparent_);
        if (source && source != this && source->Canvas_.Enregistrement()) {
            // Painted from the commands, which the source keeps.
            cairo_t* cr = cairo_create(s);
            TCairoCanvas peintre(cr, source->Canvas_.Dpi());
            cairo_destroy(cr);
            source->Canvas_.RejoueSur(peintre);
        } else if (source && source->Surface_) {
            cairo_t* cr = cairo_create(s);
            cairo_set_source_surface(cr, source->Surface_, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
    }
    cairo_t* cr = s ? cairo_create(s) : nullptr;
    Canvas_.AbandonneEnregistrement(); // the new pixels replace whatever was drawn
    Canvas_.Attach(cr, Canvas_.Dpi());
    if (cr) cairo_destroy(cr);
    if (Surface_) cairo_surface_destroy(Surface_);
    Surface_ = s;
    Width_ = s ? width : 0;
    Height_ = s ? height : 0;
}

// Paints a deferred bitmap first. Outside the picture, or when empty, the answer is white.
TColor TBitmap::Pixel(int32_t x, int32_t y) const {
    Peint();
    if (!Surface_ || x < 0 || y < 0 || x >= Width_ || y >= Height_) return clWhite;
    cairo_surface_flush(Surface_);
    const unsigned char* data = cairo_image_surface_get_data(Surface_);
    const int stride = cairo_image_surface_get_stride(Surface_);
    uint32_t v;
    std::memcpy(&v, data + size_t(y) * stride + size_t(x) * 4, 4);
    // Premultiplied in a transparent bitmap: what lacks of opacity lets the white through.
    const uint32_t blanc = Transparent_ ? 255 - (v >> 24) : 0;
    // For example, alpha 128 with a premultiplied red of 64 gives 64 + 127 = 191. In an opaque
    // bitmap blanc is 0 and the unused top byte is ignored.
    return RGBVersCouleur(((v >> 16) & 0xFF) + blanc, ((v >> 8) & 0xFF) + blanc, (v & 0xFF) + blanc);
}

// An opaque bitmap reports full opacity for every pixel inside it.
uint8_t TBitmap::Alpha(int32_t x, int32_t y) const {
    Peint();
    if (!Surface_ || x < 0 || y < 0 || x >= Width_ || y >= Height_) return 0;
    if (!Transparent_) return 255;
    cairo_surface_flush(Surface_);
    const unsigned char* data = cairo_image_surface_get_data(Surface_);
    const int stride = cairo_image_surface_get_stride(Surface_);
    uint32_t v;
    std::memcpy(&v, data + size_t(y) * stride + size_t(x) * 4, 4);
    return v >> 24;
}

// Writes with alpha 255, so the pixel is fully opaque in a transparent bitmap. The flush before
// and the dirty mark after keep cairo's view of the memory in step with this direct write.
void TBitmap::SetPixel(int32_t x, int32_t y, TColor color) {
    Peint();
    if (!Surface_ || x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
    cairo_surface_flush(Surface_);
    unsigned char* data = cairo_image_surface_get_data(Surface_);
    const int stride = cairo_image_surface_get_stride(Surface_);
    const uint32_t v =
        0xFF000000u | (uint32_t(RougeDe(color)) << 16) | (uint32_t(VertDe(color)) << 8) | BleuDe(color);
    std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &v, 4);
    cairo_surface_mark_dirty_rectangle(Surface_, x, y, 1, 1);
}

// An empty bitmap throws instead of writing a file.
void TBitmap::SaveToPng(const std::string& path) const {
    Peint();
    if (!Surface_) throw EBitmap("Une image vide ne peut pas être enregistrée dans « " + path + " ».");
    cairo_surface_flush(Surface_);
    const cairo_status_t st = cairo_surface_write_to_png(Surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw EBitmap("L'image n'a pas pu être enregistrée dans « " + path +
                      " » : " + cairo_status_to_string(st));
}

void TBitmap::LoadFromPng(const std::string& path) {
    LoadSurface(cairo_image_surface_create_from_png(path.c_str()), "L'image « " + path + " »");
}

// lecture lives on this stack frame, and cairo reads it only during the call below.
void TBitmap::LoadFromPngData(const unsigned char* data, size_t size) {
    TLecturePng lecture{data, size};
    LoadSurface(cairo_image_surface_create_from_png_stream(LitPng, &lecture), "L'image");
}

// Takes ownership of s and destroys it on every path, because AssignSurface copies the pixels. The
// try block covers NouvelleSurface throwing inside AssignSurface.
void TBitmap::LoadSurface(cairo_surface_t* s, const std::string& what) {
    const cairo_status_t st = cairo_surface_status(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EBitmap(what + " n'a pas pu être lue : " + cairo_status_to_string(st));
    }
    try {
        AssignSurface(s);
    } catch (...) {
        cairo_surface_destroy(s);
        throw;
    }
    cairo_surface_destroy(s);
}

// A null or non-image surface leaves the bitmap empty.
void TBitmap::AssignSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        Recree(0, 0, nullptr);
        return;
    }
    const int32_t w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Clears the old surface and recording and detaches the canvas first. A zero-sized surface
    // therefore also ends as an empty bitmap.
    Recree(0, 0, nullptr);
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* s = NouvelleSurface(w, h, Transparent_);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, surface, 0, 0); // blended over the white background, or kept clear
    cairo_paint(cr);
    Canvas_.Attach(cr, Canvas_.Dpi());
    cairo_destroy(cr);
    Surface_ = s;
    Width_ = w;
    Height_ = h;
}

// The codec encodes the whole image to bytes before the file is touched. Any replacement outcome
// other than Remplace throws.
void TJPEGImage::SaveToFile(const std::string& chemin) const {
    const std::string octets =
        RequireCodecImages().CodeJpeg(Bitmap_, CompressionQuality, ProgressiveEncoding, GrayScale);
    if (RemplaceFichierSansSauvegarde(chemin, [&](EcrivainTexte& f) { return f.Ecrit(octets); }) !=
        TIssueRemplacement::Remplace)
        throw EBitmap("L'image n'a pas pu être enregistrée dans « " + chemin + " ».");
}
