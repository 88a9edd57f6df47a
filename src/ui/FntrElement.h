#pragma once
// The entry editor: the fields of one catalogue entry, added, changed or viewed.
#include <string>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

struct TElement;
class TListView;

// The mode in which the editor is shown; set by the command that opens it.
enum TActionElement { Ajout, Modif, Edit };
extern TActionElement ModeEdition;

class TFntrElem : public TForm {
public:
    TFntrElem();

    // The entry shown or edited; after an accepted add, the new last entry of Elements.
    TElement* ElementEdite = nullptr;

    // Add mode: shows the editor for a new entry of the category path; true when it closed with OK.
    bool SaisitElement(const std::string& Categorie);

    void FormCreate(TObject* Sender);
};

extern TFntrElem* FntrElem;

void DecritFntrElem(TFntrElem& f);

// The live filter of the numeric edit boxes: after a change the text must read as a number, else the
// character before the caret goes and the caret steps back. Gives whether the text read, and its value.
bool FiltreNombre(TEdit& ed, long double& valeur);
// The weight and volume totals of a configuration list into its two total fields.
void CalculeTotaux(TListView& liste, TEdit& edPoids, TEdit& edVolume);
