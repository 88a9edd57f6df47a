/*
 * Reads picture files into bitmaps and codes bitmaps as JPEG through gdk-pixbuf, converting
 * between the pixbuf's packed 8-bit RGB or RGBA rows and the 32-bit premultiplied ARGB cairo
 * surfaces that TBitmap holds. Lit loads a file, checks its sample format and size, copies each
 * pixel into a new image surface and hands that surface to a bitmap. CodeJpeg copies the other way
 * into an opaque RGB pixbuf and asks gdk-pixbuf for the JPEG bytes. InstalleImagesGdkPixbuf
 * registers a single static codec through SetCodecImages.
 */
#include "toolkit/gtk/ImagesPixbuf.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cairo.h>

#include <cstring>
#include <memory>

#include "runtime/Nombres.h"

namespace {

// Deleter for TPixbuf, so the loaded or created pixbuf is unreferenced on every exit, the throws
// below included.
struct LibereObjet {
    void operator()(void* o) const { g_object_unref(o); }
};
using TPixbuf = std::unique_ptr<GdkPixbuf, LibereObjet>;

// Takes ownership of err: its message is copied and the error is freed, so the caller must not
// touch err afterwards; a null error or message gives a fixed text.
std::string Raison(GError* err) {
    std::string r = err && err->message ? err->message : "erreur inconnue";
    if (err) g_error_free(err);
    return r;
}

} // namespace

TBitmap TCodecPixbuf::Lit(const std::string& chemin) {
    GError* err = nullptr;
    TPixbuf p(gdk_pixbuf_new_from_file(chemin.c_str(), &err));
    if (!p) throw EBitmap("L'image « " + chemin + " » n'a pas pu être lue : " + Raison(err));
    const int l = gdk_pixbuf_get_width(p.get()), h = gdk_pixbuf_get_height(p.get());
    const int canaux = gdk_pixbuf_get_n_channels(p.get());
    const bool alpha = gdk_pixbuf_get_has_alpha(p.get());
    // Only 8-bit samples with at least three channels, or four with alpha, are accepted, because
    // the copy loop reads ls[0] to ls[2], and ls[3] when there is alpha, as single bytes.
    if (gdk_pixbuf_get_bits_per_sample(p.get()) != 8 || canaux < (alpha ? 4 : 3))
        throw EBitmap("L'image « " + chemin + " » a un format de pixels non pris en charge.");
    if (l > 32767 || h > 32767)
        throw EBitmap("L'image « " + chemin + " » est trop grande (" + EntierEnTexte(l) + " x " +
                      EntierEnTexte(h) + " pixels).");
    // Premultiplied ARGB for cairo; the bitmap puts it on white, as a picture with holes is shown.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l, h);
    // cairo reports a failed creation through the surface's status rather than a null pointer, and
    // that error surface still has to be destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EBitmap("L'image « " + chemin + " » n'a pas pu être lue (mémoire insuffisante).");
    }
    const guchar* src = gdk_pixbuf_read_pixels(p.get());
    const int pasSrc = gdk_pixbuf_get_rowstride(p.get());
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int pasDst = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Each row is found through its own stride, since either buffer may pad its rows; the
        // size_t cast keeps y times stride from overflowing int.
        const guchar* ls = src + size_t(y) * pasSrc;
        auto* ld = reinterpret_cast<uint32_t*>(dst + size_t(y) * pasDst);
        for (int x = 0; x < l; ++x, ls += canaux) {
            // Example: the pixel (200, 100, 0) with alpha 128 gives red (25600+127)/255 = 100 and
            // green (12800+127)/255 = 50, stored as 0x80643200; without alpha, a is 255 and every
            // channel is kept as it is.
            const uint32_t a = alpha ? ls[3] : 255;
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            ld[x] = (a << 24) | (pre(ls[0]) << 16) | (pre(ls[1]) << 8) | pre(ls[2]);
        }
    }
    // The pixels were written straight into memory, so cairo is told before the surface is used.
    cairo_surface_mark_dirty(s);
    TBitmap b;
    try {
        // s is destroyed on both the normal and the exception path, so this function holds no
        // reference to it once it returns or throws.
        b.AssignSurface(s);
    } catch (...) {
        cairo_surface_destroy(s);
        throw;
    }
    cairo_surface_destroy(s);
    return b;
}

std::string TCodecPixbuf::CodeJpeg(const TBitmap& image, int qualite, bool progressif, bool gris) {
    if (image.Empty() || !image.Surface()) throw EBitmap("Une image vide ne peut pas être enregistrée.");
    if (progressif) throw EBitmap("Le JPEG progressif n'est pas pris en charge.");
    const int l = image.Width(), h = image.Height();
    TPixbuf p(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, l, h));
    if (!p) throw EBitmap("L'image n'a pas pu être créée (mémoire insuffisante).");
    // Flushes pending drawing into memory before the pixel data is read directly.
    cairo_surface_flush(image.Surface());
    const unsigned char* src = cairo_image_surface_get_data(image.Surface());
    const int pasSrc = cairo_image_surface_get_stride(image.Surface());
    guchar* dst = gdk_pixbuf_get_pixels(p.get());
    const int pasDst = gdk_pixbuf_get_rowstride(p.get());
    for (int y = 0; y < h; ++y) {
        const auto* ls = reinterpret_cast<const uint32_t*>(src + size_t(y) * pasSrc);
        guchar* ld = dst + size_t(y) * pasDst;
        for (int x = 0; x < l; ++x, ld += 3) {
            // Alpha is dropped: the stored channel bytes are copied as they are.
            guchar r = (ls[x] >> 16) & 0xFF, v = (ls[x] >> 8) & 0xFF, b = ls[x] & 0xFF;
            // Luma weighting, rounded: pure red (255, 0, 0) becomes (76245+500)/1000 = 76 in all
            // three channels.
            if (gris) r = v = b = guchar((r * 299 + v * 587 + b * 114 + 500) / 1000);
            ld[0] = r;
            ld[1] = v;
            ld[2] = b;
        }
    }
    // Quality is clamped to 1..100 and passed as text, since gdk-pixbuf takes its save options as
    // strings.
    if (qualite < 1) qualite = 1;
    if (qualite > 100) qualite = 100;
    const std::string q = EntierEnTexte(qualite);
    GError* err = nullptr;
    gchar* octets = nullptr;
    gsize taille = 0;
    // gdk-pixbuf codes baseline JPEG.
    if (!gdk_pixbuf_save_to_buffer(p.get(), &octets, &taille, "jpeg", &err, "quality", q.c_str(), nullptr))
        throw EBitmap("L'image n'a pas pu être codée en JPEG : " + Raison(err));
    // The bytes are copied into the result, then gdk-pixbuf's buffer is freed with g_free.
    std::string r(octets, taille);
    g_free(octets);
    return r;
}

void InstalleImagesGdkPixbuf() {
    // A function-local static: the codec lives until the program ends, so the pointer handed to
    // SetCodecImages stays valid; a second call registers the same object again.
    static TCodecPixbuf codec;
    SetCodecImages(&codec);
}
