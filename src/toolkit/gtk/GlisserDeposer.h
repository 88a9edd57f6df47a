#pragma once
// Drag and drop inside the program: a control with automatic drag is a source, every control a possible
// target.
class TControl;
class TPeerCommun;

void InstalleGlisser(TPeerCommun& p);
// The control being dragged, or null.
TControl* SourceGlissee();
