/*
 * Draws report text and table cells on a canvas in millimetres, turning each coordinate into
 * pixels with the shared PxMmX and PxMmY scale. Both cell routines fill and frame through
 * FondEtCadre, place each text with DecalageX, then reset colours with RemetCanvas. The scale must
 * be set before drawing; EchelleImprimante derives it from the chosen printer.
 */
#include "printing/Impression.h"

#include "runtime/Nombres.h"
#include "toolkit/Printer.h"

long double PxMmX = 0;
long double PxMmY = 0;
int32_t HauteurMm = 0;

namespace {

// A pixel value passed through Arrondi and narrowed to int32_t.
int32_t Px(long double v) {
    return int32_t(Arrondi(v));
}

// Fill, frame, then the font for the text: what both cell routines do before writing.
TRect FondEtCadre(TCanvas& canvas, char cadre, int32_t epaisseur, long double X, long double Y,
                  long double largeur, long double hauteur, TColor couleurLigne, TColor couleurFond,
                  int32_t taille, TColor couleurTexte, TFontStyles style) {
    canvas.Brush.Style = couleurFond == 0xFFFFFF ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
    canvas.Brush.Color = couleurFond;
    // A clear pen makes Rectangle paint only the fill; the frame lines follow with their own width
    // and colour.
    canvas.Pen.Style = TPenStyle::psClear;

    const int32_t x1 = Px(X * PxMmX), y1 = Px(Y * PxMmY);
    const int32_t x2 = Px((X + largeur) * PxMmX), y2 = Px((Y + hauteur) * PxMmY);
    // The fill starts one pen width inside, so that the left and top lines (this cell's or its
    // neighbours') stay visible.
    const TRect r{x1 + epaisseur, y1 + epaisseur, x2, y2};
    canvas.Rectangle(r);

    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = epaisseur;
    canvas.Pen.Color = couleurLigne;
    // From the bottom-left corner along the bottom, up the right side and along the top; 'T' then
    // closes the left side, so the pen stops bottom-left for 'T' and top-left for 'U'.
    if (cadre == 'T' || cadre == 'U') {
        canvas.MoveTo(x1, y2);
        canvas.LineTo(x2, y2);
        canvas.LineTo(x2, y1);
        canvas.LineTo(x1, y1);
        if (cadre == 'T') canvas.LineTo(x1, y2);
    }

    canvas.Font.Color = couleurTexte;
    canvas.Font.Size = taille;
    canvas.Font.Style = style;
    return r;
}

// Offset of a text of width w from the cell's left edge.
int32_t DecalageX(char alignement, int32_t w, long double largeur) {
    // With PxMmX 10 and a 30 mm cell: 'G' starts the text 20 px in, 'D' ends it at 280 px, 2 mm
    // short of the right edge, and 'C' centres it over all 300 px.
    switch (alignement) {
    case 'C':
        return int32_t((Arrondi(largeur * PxMmX) - w) / 2);
    case 'D':
        return int32_t(Arrondi((largeur - 2) * PxMmX) - w);
    default: // 'G'
        return Px(2 * PxMmX);
    }
}

// Brush clear and white, pen and font black; pen width and style and font size stay as the cell
// left them.
void RemetCanvas(TCanvas& canvas) {
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Brush.Color = 0xFFFFFF;
    canvas.Pen.Color = 0;
    canvas.Font.Color = 0;
}

} // namespace

void EcritTexte(TCanvas& canvas, int32_t X, int32_t Y, const std::string& texte, int32_t taille,
                TFontStyles style) {
    canvas.Font.Size = taille;
    canvas.Font.Style = style;
    const int32_t h = canvas.TextHeight("H");
    canvas.TextOut(Px(X * PxMmX), Px(Y * PxMmY) - h, texte);
}

void CaseTexte(TCanvas& canvas, char cadre, int32_t epaisseur, long double X, long double Y,
               long double largeur, long double hauteur, TColor couleurLigne, TColor couleurFond,
               const std::string& texte, int32_t taille, TColor couleurTexte, char alignement,
               TFontStyles style) {
    const TRect r = FondEtCadre(canvas, cadre, epaisseur, X, Y, largeur, hauteur, couleurLigne, couleurFond,
                                taille, couleurTexte, style);
    const int32_t w = canvas.TextWidth(texte);
    const int32_t dx = DecalageX(alignement, w, largeur);
    // Vertical centring: the "H" height taken from the cell height in pixels, then halved.
    const int32_t dy = int32_t((Arrondi(hauteur * PxMmY) - canvas.TextHeight("H")) / 2);
    const int32_t x1 = Px(X * PxMmX), y1 = Px(Y * PxMmY);
    canvas.TextRect(r, x1 + dx, y1 + dy, texte);
    RemetCanvas(canvas);
}

void CaseDeuxLignes(TCanvas& canvas, char cadre, int32_t epaisseur, long double X, long double Y,
                    long double largeur, long double hauteur, TColor couleurLigne, TColor couleurFond,
                    const std::string& texteHaut, const std::string& texteBas, int32_t taille,
                    TColor couleurTexte, char alignement, TFontStyles style) {
    const TRect r = FondEtCadre(canvas, cadre, epaisseur, X, Y, largeur, hauteur, couleurLigne, couleurFond,
                                taille, couleurTexte, style);
    const int32_t x1 = Px(X * PxMmX), y1 = Px(Y * PxMmY);
    const int32_t w1 = canvas.TextWidth(texteHaut);
    const int32_t dx1 = DecalageX(alignement, w1, largeur);
    const int32_t w2 = canvas.TextWidth(texteBas);
    const int32_t dx2 = DecalageX(alignement, w2, largeur);
    const long double h = canvas.TextHeight("H");
    // A lower text of zero width leaves the upper one centred. Otherwise g is the gap: at 12 mm,
    // PxMmY 10 and h 30 px, g = (120 - 60) / 3 = 20, so the lines start at 20 and 70 px.
    if (w2 == 0) {
        canvas.TextRect(r, x1 + dx1, y1 + Px((hauteur * PxMmY - h) / 2), texteHaut);
    } else {
        const long double g = (hauteur * PxMmY - 2 * h) / 3;
        canvas.TextRect(r, x1 + dx1, y1 + Px(g), texteHaut);
        canvas.TextRect(r, x1 + dx2, y1 + Px(h + 2 * g), texteBas);
    }
    RemetCanvas(canvas);
}

int32_t EchelleImprimante(long double& pxMmX, long double& pxMmY) {
    TPrinter& p = Printer();
    const int32_t dpiX = p.XDPI(), dpiY = p.YDPI(), hauteur = p.PageHeight();
    // Example: 600 dpi gives 23.62 px/mm, so a page 6600 px high is 279.4 mm before Arrondi.
    if (dpiX <= 0 || dpiY <= 0 || hauteur <= 0)
        throw EPrinter("L'imprimante « " + p.PrinterName() +
                       " » n'indique ni résolution ni taille de page utilisables.");
    pxMmX = dpiX / 25.4L;
    pxMmY = dpiY / 25.4L;
    return int32_t(Arrondi(hauteur / pxMmY));
}
