#pragma once
// For the benchmarks that drive the real GTK windows.
#include <gtk/gtk.h>

// Every pending event and idle task handled, the X server's answers included.
inline void JusquAuRepos() {
    GdkDisplay* d = gdk_display_get_default();
    for (int i = 0; i < 3; ++i) {
        gdk_display_sync(d);
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
}
