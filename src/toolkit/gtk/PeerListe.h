#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of a list view (c is one).
std::unique_ptr<TControlPeer> CreePeerListe(TControl& c);
