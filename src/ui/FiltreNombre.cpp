// The numeric edit filter and the totals of a configuration list.
#include <cstdint>

#include "inventory/Elements.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "ui/FntrElement.h"
#include "ui/QteMat.h"

bool FiltreNombre(TEdit& ed, long double& valeur) {
    std::string texte = ed.Text();
    const int p = ed.SelStart();
    if (LitNombre(texte, valeur)) return true;
    // The character before the caret, in normal typing the one just typed, goes whole.
    if (p >= 1) {
        const size_t debut = OctetUtf8(texte, p - 1);
        texte.erase(debut, OctetUtf8(texte, p) - debut);
    }
    // A shorter text is a change of its own: the box's change handler filters it again before we go on.
    ed.SetText(texte);
    ed.SetSelStart(p - 1); // -1: the end
    valeur = 0;
    return false;
}

void CalculeTotaux(TListView& liste, TEdit& edPoids, TEdit& edVolume) {
    // Rounded after every row. Wider than the fields' 32 bits so that absurd quantities cannot wrap.
    int64_t poids = 0, volume = 0;
    for (int i = 0; i < liste.Items().Count(); ++i) {
        const TListItem& ligne = *liste.Items()[i];
        const auto* e = static_cast<const TElement*>(ligne.Data);
        if (!e) continue; // header row
        const long double q = QuantiteLigne(ligne);
        poids = Arrondi(poids + e->Poids * q);
        volume = Arrondi(volume + e->Volume * q);
    }
    // Written only once every row converted: a failure leaves the previous totals.
    edPoids.SetText(EntierEnTexte(poids));
    edVolume.SetText(FormatReel("%.2f", volume / 1000.0L));
}
