#pragma once
// The quantity dialog of a configuration row, and the reading of a row's quantity.
#include <string>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

class TListItem;

class TFntrQte : public TForm {
public:
    TFntrQte();

    TEdit* edQte = nullptr;
    TBitBtn* Valider = nullptr;
    TBitBtn* Annuler = nullptr;

    void FormCreate(TObject* Sender);
    void edQteChange(TObject* Sender);
    // An OK result is refused while the box's text is not a quantity: no row may take such a text.
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // Whether the box's text converts to a quantity.
    bool QuantiteLisible() const;
};

extern TFntrQte* FntrQte;

void DecritFntrQte(TFntrQte& f);

// A quantity text converted (blanks around ignored). Throws std::runtime_error, with a French message,
// when the text does not convert.
long double QuantiteTexte(const std::string& texte);
// The quantity of an item row: its first sub-item converted.
long double QuantiteLigne(const TListItem& ligne);
