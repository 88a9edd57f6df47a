#pragma once
// Where the children of a control go, in pixels: aligned children first (top, bottom, left, right, then
// client, each kind in creation order), then the others from their own bounds and anchors. No GTK here:
// the container widget asks this and places its widgets accordingly.
#include <functional>
#include <vector>

#include "toolkit/Controls.h"

// The bounds the program gave a control and the size of its parent's client area at that moment: a
// control anchored on the right or bottom keeps its distance to that edge, one anchored on both sides
// grows with its parent.
struct TAncrage {
    TRect Conception;
    int LargeurParent = 0, HauteurParent = 0;
};

struct TPlacement {
    TControl* Controle;
    TRect Rect;
};

// The margin that aligned children leave free inside their parent (the bevels of a panel).
int MargeAlignement(const TWinControl& parent);

// The rectangles of the visible children of parent for a client area of largeur x hauteur. ancrage gives
// a child's anchoring; montre tells whether a child takes part (the widget set shows it).
std::vector<TPlacement> Dispose(const TWinControl& parent, int largeur, int hauteur,
                                const std::function<TAncrage(const TControl&)>& ancrage,
                                const std::function<bool(const TControl&)>& montre);

// The size the children need to be seen whole (for a scrolling parent): the extent of the controls
// placed by their bounds, the aligned ones counting with their height (top, bottom) or width (left, right).
TPoint EtendueEnfants(const TWinControl& parent, const std::function<TAncrage(const TControl&)>& ancrage,
                      const std::function<bool(const TControl&)>& montre);
