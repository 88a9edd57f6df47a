/*
 * The quantity dialog keeps OK enabled only while its box reads as a number, and refuses an OK
 * close otherwise. The free functions read a row's quantity from its first sub-item and throw on
 * text that does not convert.
 */
#include "ui/QteMat.h"

#include <stdexcept>

#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "ui/FntrElement.h"

TFntrQte* FntrQte = nullptr;

TFntrQte::TFntrQte() {
    DecritFntrQte(*this);
}

void TFntrQte::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
    Valider->SetEnabled(QuantiteLisible());
}

bool TFntrQte::QuantiteLisible() const {
    long double q;
    return LitReel(edQte->Text(), q);
}

void TFntrQte::edQteChange(TObject* /*Sender*/) {
    long double q;
    FiltreNombre(*edQte, q);
    // The filter cannot refill an emptied box: OK waits for a quantity.
    Valider->SetEnabled(QuantiteLisible());
}

void TFntrQte::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    if (ModalResult() == mrOK && !QuantiteLisible()) CanClose = false;
}

long double QuantiteLigne(const TListItem& ligne) {
    // A row without sub-items reads an empty text, which throws like any unreadable quantity.
    return QuantiteTexte(ligne.SubItems().Count() > 0 ? ligne.SubItems()[0] : std::string());
}

long double QuantiteTexte(const std::string& texte) {
    long double q;
    if (!LitReel(texte, q))
        throw std::runtime_error("\"" + texte + "\" n'est pas une valeur numérique correcte");
    return q;
}
