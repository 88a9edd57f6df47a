#include "printing/FntrImpr.h"

void DecritFntrImpr(TFntrImpr& f) {
    f.Name = "FntrImpr";
    f.SetCaption("FntrImpr");
    f.SetClientSize(765, 649);
    f.SetLeft(304);
    f.SetTop(247);
    f.VertScrollBar.Smooth = true;
    f.VertScrollBar.Tracking = true;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
}
