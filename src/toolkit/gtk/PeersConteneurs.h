#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of a status bar, a scroll box, a group box or any other control that holds others; null for
// a control that holds none.
std::unique_ptr<TControlPeer> CreePeerConteneur(TControl& c);
