#pragma once
// The About box: logo, subtitle and version.
#include "toolkit/Forms.h"

class TInfosPgm : public TForm {
public:
    TInfosPgm();

    void FormCreate(TObject* Sender);
};

extern TInfosPgm* InfosPgm;

void DecritInfosPgm(TInfosPgm& f);
