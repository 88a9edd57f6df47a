#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of a label, an edit box or a memo; null for any other control.
std::unique_ptr<TControlPeer> CreePeerTexte(TControl& c);
