#pragma once
// Large arrays filled at once (the catalogue's entries, the tree's nodes): asking the system for huge pages
// turns hundreds of thousands of page faults into a few hundred.
#include <cstddef>

// The 2 MiB-aligned part of [debut, debut + taille) is backed by huge pages where the system allows it;
// a hint only, without effect on what the memory holds.
void ConseilleGrandesPages(void* debut, size_t taille);
