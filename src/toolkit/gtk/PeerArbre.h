#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of a tree view (c is one).
std::unique_ptr<TControlPeer> CreePeerArbre(TControl& c);
