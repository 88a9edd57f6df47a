#pragma once
class TControl;
class TWinControl;

// Builds the peers of a control and its children (a form gets its window).
void CreePeers(TControl& c);
// The layout computed from the models before the window shows, so that the models hold real bounds
// from the start.
void DisposeModeles(TWinControl& w, int largeur, int hauteur);
