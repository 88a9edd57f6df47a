#pragma once
// The headless stand-in for the platform's picture codec: PNG files are read (whatever their name), and a
// "JPEG" is coded as a PNG file, with the settings asked for kept for the test to check.
#include <string>

#include "toolkit/Bitmap.h"

class TImagesFactices : public TCodecImages {
public:
    TBitmap Lit(const std::string& chemin) override;
    std::string CodeJpeg(const TBitmap& image, int qualite, bool progressif, bool gris) override;

    // The settings of the last JPEG coded; nothing coded yet: Ecrits is 0.
    int Ecrits = 0;
    int Qualite = 0;
    bool Progressif = false, Gris = false;
};

// Writes a PNG picture of the size, of one colour, for a test to choose.
void EcritImagePng(const std::string& chemin, int largeur, int hauteur, TColor couleur = 0x3366CC);
