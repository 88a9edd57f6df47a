#include "ui/AffPhoto.h"

TFntrPhoto* FntrPhoto = nullptr;

TFntrPhoto::TFntrPhoto() {
    DecritFntrPhoto(*this);
}
