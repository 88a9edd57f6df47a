#pragma once
// The quantity dialog of a configuration row.
#include "toolkit/Forms.h"

class TFntrQte : public TForm {
public:
    TFntrQte();

    void FormCreate(TObject* Sender);
};

extern TFntrQte* FntrQte;

void DecritFntrQte(TFntrQte& f);
