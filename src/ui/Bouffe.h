#pragma once
// The food summary: weight, energy and shares of the configuration's food, and the daily ration.
#include <string>

#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/Grids.h"
#include "toolkit/StdCtrls.h"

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

// Pixels from the top of a grid cell to the top of its text; set when the food window is created.
extern int32_t DecalTexte;

// Writes text into a cell of the grid's canvas, clipped to the cell, on the cell's own background:
// code 'C' centred, 'G' 3 pixels from the left edge, 'D' 3 pixels from the right edge.
void EcritCellule(TDrawGrid& Grille, const TRect& Rect, char Code, TFontStyles Style, TColor Couleur,
                  const std::string& Texte);

class TFntrBouffe : public TForm {
public:
    TFntrBouffe();

    TPanel* Panel1 = nullptr;
    TEdit* edPAlim = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* edNbJours = nullptr;
    TLabel* Label2 = nullptr;
    TDrawGrid* GrilleBouffe = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void edNbJoursChange(TObject* Sender);
    void GrilleBouffeDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State);
    // The text of a cell: a column title, a row label or a value with one decimal.
    std::string TexteCellule(int ACol, int ARow) const;

private:
    // The number of days from the box, the daily ration from it, and the grid repainted.
    void CalculeJours();

    std::string Libelles[2];
    // The window fills the days box itself when it opens: that is no change of the configuration.
    bool rafraichit_ = false;
};

extern TFntrBouffe* FntrBouffe;

void DecritFntrBouffe(TFntrBouffe& f);
