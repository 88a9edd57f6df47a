#pragma once
// What the pointer does over a control, for every peer: the mouse buttons reach the model, a right
// release opens the control's popup menu, the hint of the control under the pointer goes to the status
// bars.
#include <gdk/gdk.h>

#include <string>

#include "toolkit/Controls.h"

class TForm;
class TPeerCommun;

// Button press and release on the control (with the popup menu after a right release), double click.
void SourisBasWidget(TPeerCommun& p, GdkEventButton* e, TPoint client);
void SourisHautWidget(TPeerCommun& p, GdkEventButton* e, TPoint client);
void OuvrePopupControle(TControl& c, TPoint client);

// Status bar hints: the hint of the control under the pointer goes to the form's status bars that show
// hints.
void MontreIndication(TControl& c);
void EffaceIndication(TControl& c);
void AfficheIndication(TForm* f, const std::string& texte);
// Empties the bars that still show texte, the hint of what the pointer leaves.
void RetireIndication(TForm* f, const std::string& texte);
