#pragma once
// Picture files read and JPEG files written through gdk-pixbuf, which needs no display.
#include "toolkit/Bitmap.h"

class TCodecPixbuf : public TCodecImages {
public:
    TBitmap Lit(const std::string& chemin) override;
    void EcritJpeg(const TBitmap& image, const std::string& chemin, int qualite, bool progressif,
                   bool gris) override;
};

// Installs one gdk-pixbuf codec for the whole run.
void InstalleImagesGdkPixbuf();
