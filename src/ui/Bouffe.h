#pragma once
// The food summary: weight, energy and shares of the configuration's food, and the daily ration.
#include "toolkit/Forms.h"

// Food totals: the sums in grams, then the shares of energy in percent.
struct TValBouffe {
    long double PoidsAlim = 0;   // grams
    long double EnergieAlim = 0; // kcal
    long double PartGlucides = 0;
    long double PartLipides = 0;
    long double PartProteines = 0;
};
// All the food of the configuration, and the daily ration.
extern TValBouffe ValBouffe[2];

class TFntrBouffe : public TForm {
public:
    TFntrBouffe();

    void FormCreate(TObject* Sender);
};

extern TFntrBouffe* FntrBouffe;

void DecritFntrBouffe(TFntrBouffe& f);
