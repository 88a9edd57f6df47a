#pragma once
#include <memory>

#include "toolkit/Controls.h"

// The peer of an image or a draw grid; null for any other control.
std::unique_ptr<TControlPeer> CreePeerDessin(TControl& c);
