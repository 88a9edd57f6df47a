/*
 * Rounds the start up and the end down to 2 MiB boundaries so madvise gets only whole huge pages;
 * smaller ranges are skipped.
 */
#include "runtime/Memoire.h"

#include <sys/mman.h>

#include <cstdint>

void ConseilleGrandesPages(void* debut, size_t taille) {
    constexpr uintptr_t Grande = uintptr_t(1) << 21;
    const uintptr_t d = reinterpret_cast<uintptr_t>(debut);
    const uintptr_t a = (d + Grande - 1) & ~(Grande - 1);
    const uintptr_t f = (d + taille) & ~(Grande - 1);
    if (f > a) madvise(reinterpret_cast<void*>(a), f - a, MADV_HUGEPAGE);
}
