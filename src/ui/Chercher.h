#pragma once
// The search window: finds tree nodes by part of their text.
#include "toolkit/Forms.h"

class TFntrCherche : public TForm {
public:
    TFntrCherche();

    void FormCreate(TObject* Sender);
};

extern TFntrCherche* FntrCherche;

void DecritFntrCherche(TFntrCherche& f);
