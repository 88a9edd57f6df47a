#include "ui/Bouffe.h"

#include "inventory/Donnees.h"
#include "runtime/Nombres.h"
#include "ui/FntrElement.h"

TValBouffe ValBouffe[2];
int32_t DecalTexte = 0;
TFntrBouffe* FntrBouffe = nullptr;

void EcritCellule(TDrawGrid& Grille, const TRect& Rect, char Code, TFontStyles Style, TColor Couleur,
                  const std::string& Texte) {
    TCanvas& cv = Grille.Canvas();
    cv.Font.Color = Couleur;
    cv.Font.Style = Style;
    const int32_t largeur = cv.TextWidth(Texte);
    const int32_t cellule = Rect.Right - Rect.Left;
    int32_t decalage = 3;
    if (Code == 'C')
        decalage = (cellule - largeur) / 2;
    else if (Code == 'D')
        decalage = cellule - largeur - 3;
    cv.TextRect(Rect, Rect.Left + decalage, Rect.Top + DecalTexte, Texte);
}

TFntrBouffe::TFntrBouffe() {
    DecritFntrBouffe(*this);
}

void TFntrBouffe::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
    GrilleBouffe->SetDefaultRowHeight(20);
    // The row height less the text's, shared above and below.
    DecalTexte = (20 - GrilleBouffe->Canvas().TextHeight("H")) / 2;
    GrilleBouffe->SetColWidths(0, 120);
    for (int c = 1; c <= 4; ++c)
        GrilleBouffe->SetColWidths(c, 100);
    Libelles[0] = "Tous les aliments";
    Libelles[1] = "Ration quotidienne";
    GrilleBouffe->Invalidate();
}

void TFntrBouffe::FormShow(TObject* /*Sender*/) {
    rafraichit_ = true;
    try {
        edPAlim->SetText(FormatReel("%.0f", ValBouffe[0].PoidsAlim));
        // A number of days with more decimals becomes the one shown.
        edNbJours->SetText(FormatReel("%.1f", NbJours));
        CalculeJours();
    } catch (...) {
        rafraichit_ = false;
        throw;
    }
    rafraichit_ = false;
}

void TFntrBouffe::edNbJoursChange(TObject* /*Sender*/) {
    CalculeJours();
    if (!rafraichit_) ConfModifiee = true;
}

void TFntrBouffe::CalculeJours() {
    long double jours = 0;
    // A refused character has been taken out, and the shorter text filtered again: what counts is the
    // text the box holds now.
    if (!FiltreNombre(*edNbJours, jours) && !LitNombre(edNbJours->Text(), jours)) jours = 0;
    NbJours = jours;
    const long double diviseur = jours == 0 ? 1.0E+100L : jours;
    ValBouffe[1].EnergieAlim = ValBouffe[0].EnergieAlim / diviseur;
    ValBouffe[1].PartGlucides = ValBouffe[0].PartGlucides;
    ValBouffe[1].PartLipides = ValBouffe[0].PartLipides;
    ValBouffe[1].PartProteines = ValBouffe[0].PartProteines;
    GrilleBouffe->Invalidate();
}

std::string TFntrBouffe::TexteCellule(int ACol, int ARow) const {
    static const char* const titres[] = {"", "Energie (kCal)", "Glucides (%)", "Lipides (%)",
                                         "Protéines (%)"};
    if (ACol < 0 || ACol > 4 || ARow < 0 || ARow > 2) return {};
    if (ARow == 0) return titres[ACol];
    if (ACol == 0) return Libelles[ARow - 1];
    const TValBouffe& v = ValBouffe[ARow - 1];
    const long double valeurs[] = {v.EnergieAlim, v.PartGlucides, v.PartLipides, v.PartProteines};
    return FormatReel("%.1f", valeurs[ACol - 1]);
}

void TFntrBouffe::GrilleBouffeDrawCell(TObject* /*Sender*/, int ACol, int ARow, const TRect& Rect,
                                       TGridDrawState /*State*/) {
    // Titles centred, labels on the left, values on the right; all black, the values regular.
    const char code = ARow == 0 ? 'C' : ACol == 0 ? 'G' : 'D';
    const TFontStyles style = ARow == 0 || ACol == 0 ? TFontStyles(fsBold) : 0;
    EcritCellule(*GrilleBouffe, Rect, code, style, clBlack, TexteCellule(ACol, ARow));
}
