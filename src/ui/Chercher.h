#pragma once
// The search window: finds tree nodes by part of their text.
#include <string>
#include <string_view>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

class TFntrCherche : public TForm {
public:
    TFntrCherche();

    TLabel* lbCherche = nullptr;
    TEdit* txCherche = nullptr;
    TBitBtn* Fermer = nullptr;
    TBitBtn* Suivant = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void txChercheChange(TObject* Sender);
    // One search step: selects the next node of the main window's tree whose text holds the search text.
    void SuivantClick(TObject* Sender);

private:
    // Absolute index of the first node that the next step examines.
    int32_t IndexCherche = 0;
};

extern TFntrCherche* FntrCherche;

void DecritFntrCherche(TFntrCherche& f);

// The text with the letters A to Z lower-cased; every other byte as it is.
std::string MinusculesAZ(std::string_view texte);
// Whether motif, already lower-cased by MinusculesAZ, occurs in texte lower-cased the same way.
bool ContientMinusculesAZ(std::string_view texte, std::string_view motif);
