#pragma once
// The preview window: the report's pages, one at a time, with printing.
#include "toolkit/Forms.h"

class TFntrImpr : public TForm {
public:
    TFntrImpr();

    void FormCreate(TObject* Sender);
};

extern TFntrImpr* FntrImpr;

void DecritFntrImpr(TFntrImpr& f);
