/*
 * Builds the photo window from its description and computes where a picture sits in its 320-pixel
 * square.
 */
#include "ui/AffPhoto.h"

#include "runtime/Nombres.h"

TFntrPhoto* FntrPhoto = nullptr;

TFntrPhoto::TFntrPhoto() {
    DecritFntrPhoto(*this);
}

TRect PlacementAjuste(int32_t largeur, int32_t hauteur) {
    const int32_t m = largeur > hauteur ? largeur : hauteur;
    if (m <= CotePhoto || hauteur <= 0) return PlacementCentre(largeur, hauteur);
    const long double r = static_cast<long double>(largeur) / hauteur;
    const long double cote = CotePhoto;
    // For 640 x 480, r is 4/3, so the top margin is round(0.25 x 160) = 40 and the height
    // round(0.75 x 320) = 240, giving (0, 40, 320, 280).
    if (r > 1) {
        const auto haut = static_cast<int32_t>(Arrondi((1 - 1 / r) * cote / 2));
        return {0, haut, CotePhoto, haut + static_cast<int32_t>(Arrondi(1 / r * cote))};
    }
    const auto gauche = static_cast<int32_t>(Arrondi((1 - r) * cote / 2));
    return {gauche, 0, gauche + static_cast<int32_t>(Arrondi(r * cote)), CotePhoto};
}

TRect PlacementCentre(int32_t largeur, int32_t hauteur) {
    const int32_t gauche = (CotePhoto - largeur) / 2, haut = (CotePhoto - hauteur) / 2;
    return {gauche, haut, gauche + largeur, haut + hauteur};
}

void EnregistrePhoto(const TJPEGImage& jpeg, const std::string& chemin) {
    jpeg.SaveToFile(chemin);
}
