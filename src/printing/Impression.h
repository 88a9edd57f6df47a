#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Graphics.h"

#include <cstdint>
#include <string>

// Page scale of the current target, set by the preview and print commands before each report.
extern long double PxMmX; // horizontal pixels per millimetre
extern long double PxMmY; // vertical pixels per millimetre
extern int32_t HauteurMm; // printable height of the printer page, whole millimetres

// The chosen printer's dots per millimetre, and the height of its printable area in whole millimetres
// (in its current orientation); throws EPrinter with a French message when the printer gives no usable
// resolution or page size.
int32_t EchelleImprimante(long double& pxMmX, long double& pxMmY);

// One line of text whose left end is at X mm and whose "H"-high box ends at Y mm.
// Leaves the font's size and style set; its colour and face are untouched.
void EcritTexte(TCanvas& canvas, int32_t X, int32_t Y, const std::string& texte, int32_t taille,
                TFontStyles style);

// A table cell in millimetres. cadre: 'T' four sides, 'U' no left side (the cell before draws it),
// anything else no line. A fill of $FFFFFF draws no fill. alignement: 'G' left, 'C' centred, 'D' right.
// Leaves the pen solid, black, of width epaisseur, at the frame's last corner; the brush clear and white;
// the font black, of the given size and style.
void CaseTexte(TCanvas& canvas, char cadre, int32_t epaisseur, long double X, long double Y,
               long double largeur, long double hauteur, TColor couleurLigne, TColor couleurFond,
               const std::string& texte, int32_t taille, TColor couleurTexte, char alignement,
               TFontStyles style);

// The same cell with an upper and a lower line, spread with three equal gaps; an empty lower line
// centres the upper one.
void CaseDeuxLignes(TCanvas& canvas, char cadre, int32_t epaisseur, long double X, long double Y,
                    long double largeur, long double hauteur, TColor couleurLigne, TColor couleurFond,
                    const std::string& texteHaut, const std::string& texteBas, int32_t taille,
                    TColor couleurTexte, char alignement, TFontStyles style);
