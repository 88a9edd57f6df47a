// Randosac: the GTK widget set and the CUPS printers are installed, then the program body runs.
#include <cstdio>
#include <stdexcept>

#include "toolkit/Forms.h"
#include "toolkit/WidgetSet.h"
#include "toolkit/gtk/CupsPrinter.h"
#include "toolkit/gtk/GtkWidgetSet.h"
#include "toolkit/gtk/ImagesPixbuf.h"
#include "ui/CorpsProgramme.h"

int main(int argc, char** argv) {
    try {
        TGtkWidgetSet widgetSet(&argc, &argv);
        SetWidgetSet(&widgetSet);
        InstalleImprimantesCups();
        InstalleImagesGdkPixbuf();
        int code = CorpsProgramme();
        // The windows go while GTK is still there to take their widgets back.
        Application.Reset();
        SetWidgetSet(nullptr);
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Randosac : %s\n", e.what());
        return 1;
    }
}
