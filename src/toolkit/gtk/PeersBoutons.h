#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of a button, a speed or tool button, a check box or a radio button; null for any other
// control.
std::unique_ptr<TControlPeer> CreePeerBouton(TControl& c);
