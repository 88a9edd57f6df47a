/*
 * Steps through the main window's tree nodes in absolute index order, selecting the next one whose
 * text contains the typed text, with only A to Z compared without case. IndexCherche is shared by
 * the handlers: each step moves it past every node it examines, while showing the window, editing
 * the text or a search that finds nothing resets it to zero and the button caption back to
 * "Rechercher".
 */
#include "ui/Chercher.h"

#include "toolkit/Dialogs.h"
#include "toolkit/TreeView.h"
#include "ui/FntrBase.h"

TFntrCherche* FntrCherche = nullptr;

namespace {

constexpr char MinusculeAZ(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string MinusculesAZ(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        c = MinusculeAZ(c);
    return r;
}

bool ContientMinusculesAZ(std::string_view texte, std::string_view motif) {
    // Compared in place: no lower-cased copy of each node's text.
    if (motif.size() > texte.size()) return false;
    // fin is the last start position: a 5-byte text and a 2-byte motif give starts 0 to 3. The
    // size check above keeps this subtraction from wrapping.
    const size_t fin = texte.size() - motif.size();
    for (size_t i = 0; i <= fin; ++i) {
        size_t j = 0;
        while (j < motif.size() && MinusculeAZ(texte[i + j]) == motif[j])
            ++j;
        if (j == motif.size()) return true;
    }
    return false;
}

TFntrCherche::TFntrCherche() {
    DecritFntrCherche(*this);
}

void TFntrCherche::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}

void TFntrCherche::FormShow(TObject* /*Sender*/) {
    IndexCherche = 0;
    Suivant->SetCaption("Rechercher");
}

void TFntrCherche::txChercheChange(TObject* /*Sender*/) {
    IndexCherche = 0;
    Suivant->SetCaption("Rechercher");
}

void TFntrCherche::SuivantClick(TObject* /*Sender*/) {
    TTreeView& arbre = *FntrPrinc->Arborescence;
    const std::string motif = MinusculesAZ(txCherche->Text());
    // An empty text never matches.
    const int32_t n = motif.empty() ? 0 : arbre.Items().Count();
    for (int32_t i = IndexCherche; i < n; ++i) {
        // Set before the test, so that after a match the next press begins at the node after the
        // one selected.
        IndexCherche = i + 1;
        TTreeNode* noeud = arbre.Items().Item(i);
        if (ContientMinusculesAZ(noeud->Text(), motif)) {
            arbre.SetSelected(noeud); // its categories opened, scrolled to
            Suivant->SetCaption("Suivant");
            return;
        }
    }
    MessageDlg("Le texte \"" + txCherche->Text() + "\" n'a pas été trouvé.", mtInformation,
               TMsgDlgButtons{mbOK});
    // The next press starts again from the first node.
    IndexCherche = 0;
    Suivant->SetCaption("Rechercher");
}
