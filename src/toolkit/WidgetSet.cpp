/*
 * Holds the installed widget set in one file-local pointer; RequireWidgetSet throws when that
 * pointer is null.
 */
#include "toolkit/WidgetSet.h"

#include <stdexcept>

namespace {
TWidgetSet* installed = nullptr;
}

TWidgetSet* WidgetSet() {
    return installed;
}

void SetWidgetSet(TWidgetSet* ws) {
    installed = ws;
}

TWidgetSet& RequireWidgetSet(const char* what) {
    if (!installed) throw std::logic_error(std::string("no widget set installed: ") + what);
    return *installed;
}
