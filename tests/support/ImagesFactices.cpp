/*
 * Reads pictures with TBitmap's PNG loader and codes a requested JPEG as PNG bytes written from
 * the bitmap's cairo surface into a string, keeping the quality, progressive and grey settings for
 * a test to check; EcritImagePng writes a one-colour PNG for a test to load.
 */
#include "support/ImagesFactices.h"

#include <cairo.h>

TBitmap TImagesFactices::Lit(const std::string& chemin) {
    TBitmap b;
    try {
        b.LoadFromPng(chemin);
    } catch (const EBitmap&) {
        throw EBitmap("L'image « " + chemin + " » n'a pas pu être lue.");
    }
    return b;
}

std::string TImagesFactices::CodeJpeg(const TBitmap& image, int qualite, bool progressif, bool gris) {
    std::string png;
    auto ecrit = [](void* p, const unsigned char* octets, unsigned int n) {
        static_cast<std::string*>(p)->append(reinterpret_cast<const char*>(octets), n);
        return CAIRO_STATUS_SUCCESS;
    };
    if (image.Empty() ||
        cairo_surface_write_to_png_stream(image.Surface(), ecrit, &png) != CAIRO_STATUS_SUCCESS)
        throw EBitmap("L'image n'a pas pu être codée.");
    // The counter and settings change only after a successful coding; an empty image or a failed
    // cairo write throws first.
    ++Ecrits;
    Qualite = qualite;
    Progressif = progressif;
    Gris = gris;
    return png;
}

void EcritImagePng(const std::string& chemin, int largeur, int hauteur, TColor couleur) {
    TBitmap b(largeur, hauteur);
    b.Canvas().Brush.Color = couleur;
    b.Canvas().FillRect({0, 0, largeur, hauteur});
    b.SaveToPng(chemin);
}
