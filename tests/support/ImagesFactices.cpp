#include "support/ImagesFactices.h"

TBitmap TImagesFactices::Lit(const std::string& chemin) {
    TBitmap b;
    try {
        b.LoadFromPng(chemin);
    } catch (const EBitmap&) {
        throw EBitmap("L'image « " + chemin + " » n'a pas pu être lue.");
    }
    return b;
}

void TImagesFactices::EcritJpeg(const TBitmap& image, const std::string& chemin, int qualite, bool progressif,
                                bool gris) {
    image.SaveToPng(chemin);
    ++Ecrits;
    Qualite = qualite;
    Progressif = progressif;
    Gris = gris;
}

void EcritImagePng(const std::string& chemin, int largeur, int hauteur, TColor couleur) {
    TBitmap b(largeur, hauteur);
    b.Canvas().Brush.Color = couleur;
    b.Canvas().FillRect({0, 0, largeur, hauteur});
    b.SaveToPng(chemin);
}
