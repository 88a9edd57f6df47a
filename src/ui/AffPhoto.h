#pragma once
// The photo window beside the entry editor; the editor places, fills, shows and closes it.
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"

class TFntrPhoto : public TForm {
public:
    TFntrPhoto();

    TImage* Image = nullptr;
};

extern TFntrPhoto* FntrPhoto;

void DecritFntrPhoto(TFntrPhoto& f);
