/*
 * The preview window's global pointer, construction from its description, and eight-point font.
 */
#include "printing/FntrImpr.h"

TFntrImpr* FntrImpr = nullptr;

TFntrImpr::TFntrImpr() {
    DecritFntrImpr(*this);
}

void TFntrImpr::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}
