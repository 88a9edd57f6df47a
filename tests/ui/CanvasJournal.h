#pragma once
// A canvas that draws nothing and writes down the report's texts: the lines written at a point
// (EcritTexte) and the table cells (CaseTexte, CaseDeuxLignes), with the page each landed on.
// Text metrics are the cairo canvas's own, so positions are those of a real drawing.

#include "printing/Impression.h"
#include "runtime/Nombres.h"
#include "toolkit/Canvas.h"
#include "toolkit/Printer.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

class TCanvasJournal : public TCairoCanvas {
public:
    // A text written at a point: x and the bottom of its "H" in millimetres.
    struct TEcrit {
        int32_t Page;
        long double X, Y;
        std::string Texte;
        TFont Font;
    };
    // One text drawn in a cell. R is the cell's fill rectangle; X, Y where the text starts.
    struct TCellule {
        int32_t Page;
        TRect R;
        int32_t X, Y, Largeur;
        std::string Texte;
        TFont Font;
        TColor Fond;
    };
    std::vector<TEcrit> Ecrits;
    std::vector<TCellule> Cellules;
    int32_t FillRects = 0;

    // The page number recorded with each text; the printer's page by default.
    std::function<int32_t()> PageCourante = [] { return Printer().PageNumber(); };

    explicit TCanvasJournal(double dpi) : TCairoCanvas(dpi) {}

    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        const int32_t h = TextHeight("H");
        Ecrits.push_back({PageCourante(), x / PxMmX, (y + h) / PxMmY, text, Font});
    }
    void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) override {
        Cellules.push_back({PageCourante(), r, x, y, TextWidth(text), text, Font, Brush.Color});
    }
    void FillRect(const TRect&) override { ++FillRects; }

    // The cells as rows, in drawing order: the cells of one row share their top. Each row reads
    // "page/y fill B|- alignments texts", e.g. "1/37 FFFFFF - GDDDDD Tente|1200.0|4.00|1.0|1200|4.00", with y
    // the row's top in millimetres, B for bold, and per text G (left), C (centred) or D (right).
    std::vector<std::string> Lignes() const {
        std::vector<std::string> lignes;
        size_t i = 0;
        while (i < Cellules.size()) {
            const TCellule& premiere = Cellules[i];
            std::string alignements, textes;
            for (; i < Cellules.size() && Cellules[i].Page == premiere.Page &&
                   Cellules[i].R.Top == premiere.R.Top;
                 ++i) {
                alignements += Alignement(Cellules[i]);
                textes += (textes.empty() && alignements.size() == 1 ? "" : "|") + Cellules[i].Texte;
            }
            std::ostringstream l;
            l << premiere.Page << "/" << EnMm(premiere.R.Top - 1, PxMmY) << " " << std::hex << std::uppercase
              << premiere.Fond << (premiere.Font.Style & fsBold ? " B " : " - ") << alignements << " "
              << textes;
            lignes.push_back(l.str());
        }
        return lignes;
    }

    // The left and right edges in millimetres of the cells of the row whose first text is this.
    std::vector<std::pair<long double, long double>> Bords(const std::string& premierTexte) const {
        std::vector<std::pair<long double, long double>> bords;
        for (size_t i = 0; i < Cellules.size(); ++i) {
            if (Cellules[i].Texte != premierTexte) continue;
            for (size_t j = i; j < Cellules.size() && Cellules[j].R.Top == Cellules[i].R.Top; ++j)
                if (j == i || Cellules[j].R != Cellules[j - 1].R)
                    bords.push_back({EnMm(Cellules[j].R.Left - 1, PxMmX), EnMm(Cellules[j].R.Right, PxMmX)});
            break;
        }
        return bords;
    }

private:
    static long double EnMm(int32_t px, long double pxMm) { return Arrondi(px / pxMm * 100) / 100.0L; }

    // Tells the alignment from where the text starts in its cell.
    static char Alignement(const TCellule& c) {
        const int32_t x1 = c.R.Left - 1;
        if (c.X - x1 == Arrondi(2 * PxMmX)) return 'G';
        // Centred first: a heading as wide as the cell less 4 mm also ends 2 mm before its right edge.
        if (c.X - x1 == (c.R.Right - x1 - c.Largeur) / 2) return 'C';
        const long double largeurMm = (c.R.Right - x1) / PxMmX;
        if (c.X + c.Largeur == x1 + Arrondi((largeurMm - 2) * PxMmX)) return 'D';
        return 'C';
    }
};
