/*
 * Builds the food summary tool window. A top panel reads as one sentence: the read-only total
 * weight, then an editable day count whose changes go to edNbJoursChange. A draw grid fills the
 * rest of the window, and GrilleBouffeDrawCell paints every cell.
 */
#include "ui/Bouffe.h"

namespace {

constexpr TColor JaunePale = 0xE0FFFF;

// The labels go inside Panel1 at y 9, so Panel1 must exist before this is called.
TLabel* Etiquette(TFntrBouffe& f, const char* nom, const char* caption, int x) {
    TLabel& l = f.Panel1->Add<TLabel>(nom, &f);
    l.SetBounds(x, 9, 0, 0);
    l.SetCaption(caption);
    return &l;
}

} // namespace

void DecritFntrBouffe(TFntrBouffe& f) {
    f.Name = "FntrBouffe";
    f.SetCaption("   Caractéristiques de l'ensemble de la nourriture");
    f.SetClientSize(524, 98);
    f.BorderStyle = TFormBorderStyle::bsToolWindow;
    f.BorderIcons = biSystemMenu;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnShow = [&f](TObject* s) { f.FormShow(s); };

    // One sentence across the top: the weight, "à répartir sur", the days, "jours".
    f.Panel1 = &f.Add<TPanel>("Panel1", &f);
    f.Panel1->Align = TAlign::alTop;
    f.Panel1->SetBounds(0, 0, 524, 34);
    f.Panel1->SetCaption("     Poids total des aliments (g) :");
    f.Panel1->Alignment = TAlignment::taLeftJustify;

    // Read-only, with tab order 1, so the tab cycle starts on the day count (order 0) even though
    // this field comes first.
    f.edPAlim = &f.Panel1->Add<TEdit>("edPAlim", &f);
    f.edPAlim->SetBounds(160, 6, 56, 21);
    f.edPAlim->SetAlignment(TAlignment::taRightJustify);
    f.edPAlim->SetReadOnly(true);
    f.edPAlim->SetColor(JaunePale);
    f.edPAlim->ParentColor = false;
    f.edPAlim->TabOrder = 1;

    f.Label1 = Etiquette(f, "Label1", "à répartir sur ", 224);

    f.edNbJours = &f.Panel1->Add<TEdit>("edNbJours", &f);
    f.edNbJours->SetBounds(296, 6, 40, 21);
    f.edNbJours->SetAlignment(TAlignment::taRightJustify);
    f.edNbJours->TabOrder = 0;
    f.edNbJours->OnChange = [&f](TObject* s) { f.edNbJoursChange(s); };

    f.Label2 = Etiquette(f, "Label2", "jours", 344);

    // Five columns and three rows, with the first column and row fixed, leave a 4 x 2 block of
    // data cells. Those cells fill the 64 pixels left under the 34-pixel panel in the 98-pixel
    // client area.
    f.GrilleBouffe = &f.Add<TDrawGrid>("GrilleBouffe", &f);
    f.GrilleBouffe->Align = TAlign::alClient;
    f.GrilleBouffe->SetBounds(0, 34, 524, 64);
    f.GrilleBouffe->ColCount = 5;
    f.GrilleBouffe->RowCount = 3;
    f.GrilleBouffe->FixedCols = 1;
    f.GrilleBouffe->FixedRows = 1;
    f.GrilleBouffe->ScrollBars = false;
    f.GrilleBouffe->AlternateColor = JaunePale;
    f.GrilleBouffe->TabOrder = 2;
    f.GrilleBouffe->OnDrawCell = [&f](TObject* s, int c, int r, const TRect& rect, TGridDrawState st) {
        f.GrilleBouffeDrawCell(s, c, r, rect, st);
    };
}
