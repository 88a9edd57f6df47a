#pragma once
// Picture files read and JPEG images coded through gdk-pixbuf, which needs no display.
#include "toolkit/Bitmap.h"

class TCodecPixbuf : public TCodecImages {
public:
    TBitmap Lit(const std::string& chemin) override;
    std::string CodeJpeg(const TBitmap& image, int qualite, bool progressif, bool gris) override;
};

// Installs one gdk-pixbuf codec for the whole run.
void InstalleImagesGdkPixbuf();
