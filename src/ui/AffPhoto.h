#pragma once
// The photo window beside the entry editor; the editor places, fills, shows and closes it.
#include <string>

#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"

class TFntrPhoto : public TForm {
public:
    TFntrPhoto();

    TImage* Image = nullptr;
};

extern TFntrPhoto* FntrPhoto;

void DecritFntrPhoto(TFntrPhoto& f);

// The side of the photo window's square client area, and the most a photo file holds either way.
constexpr int32_t CotePhoto = 320;

// Where the image control shows a chosen picture of W x H pixels: fitted into the square with its
// proportions when a side is longer, else centred at its own size.
TRect PlacementAjuste(int32_t largeur, int32_t hauteur);
// Where it shows a stored photo: centred at its own size, cut by the window's edges when larger.
TRect PlacementCentre(int32_t largeur, int32_t hauteur);

// Writes a photo file, replacing any earlier one; throws on failure.
void EnregistrePhoto(const TJPEGImage& jpeg, const std::string& chemin);
