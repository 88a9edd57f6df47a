/*
 * Builds the configuration report once, through the same calls for the preview window and for the
 * printer. ImprimeConfig draws two sections from the main window's two list views: first the bag,
 * then what is carried. Each section has up to two tables, items and food. Rassemble gathers each
 * table's rows, and DessineTable draws them with the columns of TableAffaires or TableNourriture.
 * NouvellePage runs after every heading and row: in preview mode it appends a bitmap to
 * PagesPrevisu, in print mode it turns the printer's page. FormShow draws every preview page at
 * once, so the page buttons only change which bitmap ImgImpr shows.
 */
#include "ui/FntrImpr.h"

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "printing/Impression.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "toolkit/Printer.h"
#include "ui/FntrBase.h"
#include "ui/QteMat.h"

TFntrImpr* FntrImpr = nullptr;

namespace {

constexpr TColor Noir = 0x000000;
constexpr TColor Blanc = 0xFFFFFF;       // item rows: no fill
constexpr TColor JauneTitre = 0xE0FFFF;  // table headings
constexpr TColor GrisEnTete = 0xE0E0E0;  // header rows
constexpr TColor RoseTotal = 0xFFE0FF;   // table totals
constexpr TColor CyanGeneral = 0xFFFFE0; // the section's grand total
constexpr int32_t Taille = 9;            // every cell's font size

// The labels of one section of the report.
struct TTitre {
    const char* Suffixe;
    const char* TotalAffaires;
    const char* TotalNourriture;
    const char* TotalGeneral;
};

// Index 0 is the bag section and 1 the carried one, in the same order as the listes array in
// ImprimeConfig.
const TTitre Titres[2] = {
    {" dans le sac", "Total des affaires dans le sac", "Total de la nourriture dans le sac",
     "Total des affaires et de la nourriture dans le sac"},
    {" sur soi", "Total des affaires sur soi", "Total de la nourriture sur soi",
     "Total des affaires et de la nourriture sur soi"},
};

// The rows of the list that go into one table: the entries of the genre and every header row.
std::vector<TInfos> Rassemble(const TListView& liste, int32_t genre) {
    std::vector<TInfos> infos;
    const TListItems& lignes = liste.Items();
    for (int i = 0; i < lignes.Count(); ++i) {
        const TListItem& ligne = *lignes[i];
        // A row without Data is a header row, and it is kept for whichever genre is asked. Both
        // tables of a section therefore repeat the same headers, while entries of the other genre
        // are dropped.
        if (!ligne.Data)
            infos.push_back({nullptr, 0, ligne.Caption()});
        else if (const auto* e = static_cast<const TElement*>(ligne.Data); e->Genre == genre)
            infos.push_back({e, QuantiteLigne(ligne), {}});
    }
    return infos;
}

std::string Titre() {
    return "CONFIGURATION : " + NomConf;
}

// A total row: the label over the columns left of the two totals, then the weight and the volume.
void LigneTotal(TCanvas& cv, int32_t y, TColor fond, const std::string& libelle, long double poids,
                long double volume) {
    CaseTexte(cv, 'T', 1, 10, y, 120, 5, Noir, fond, libelle, Taille, Noir, 'D', fsBold);
    // Volumes are summed in cm3 but printed in dm3, so 2500 prints as "2.50". Weights print with
    // no decimals.
    CaseTexte(cv, 'U', 1, 130, y, 20, 5, Noir, fond, FormatReel("%.0f", poids), Taille, Noir, 'D', fsBold);
    CaseTexte(cv, 'U', 1, 150, y, 20, 5, Noir, fond, FormatReel("%.2f", volume / 1000), Taille, Noir, 'D',
              fsBold);
}

// Each column's X is the previous X plus its width: 70, 90, 110, 130, 150, ending at 170. This
// keeps the last two columns under the total row's cells at 130 and 150. The strings from the
// lambda must follow the columns' order.
const TTable TableAffaires{{{70, 20, "P. Unit.", "(g)"},
                            {90, 20, "V. Unit.", "(dm³)"},
                            {110, 20, "Nombre", ""},
                            {130, 20, "P. Tot.", "(g)"},
                            {150, 20, "V. Tot.", "(dm³)"}},
                           [](const TElement& e, long double qte, long double poids, long double volume) {
                               return std::vector<std::string>{
                                   FormatReel("%.1f", e.Poids), FormatReel("%.2f", e.Volume / 1000.0L),
                                   FormatReel("%.1f", qte), FormatReel("%.0f", poids),
                                   FormatReel("%.2f", volume / 1000)};
                           }};

// Here the widths are 15: 70, 85, 100, 115, then the shared weight and volume columns at 130 and
// 150.
const TTable TableNourriture{{{70, 15, "Energie", "(kCal)"},
                              {85, 15, "Glucides", "(%)"},
                              {100, 15, "Lipides", "(%)"},
                              {115, 15, "Protéines", "(%)"},
                              {130, 20, "P. Tot.", "(g)"},
                              {150, 20, "V. Tot.", "(dm³)"}},
                             [](const TElement& e, long double, long double poids, long double volume) {
                                 return std::vector<std::string>{
                                     EntierEnTexte(e.Energie),  EntierEnTexte(e.Glucides),
                                     EntierEnTexte(e.Lipides),  EntierEnTexte(e.Proteines),
                                     FormatReel("%.0f", poids), FormatReel("%.2f", volume / 1000)};
                             }};

} // namespace

TFntrImpr::TFntrImpr() {
    DecritFntrImpr(*this);
}

void TFntrImpr::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}

void TFntrImpr::FormShow(TObject* /*Sender*/) {
    // Pages break at the printer's printable height, but are drawn at the screen's scale.
    HauteurMm = EchelleImprimante(PxMmX, PxMmY);
    const int ppp = Screen.PixelsPerInch();
    PxMmX = (ppp > 0 ? ppp : 96) / 25.4L;
    PxMmY = PxMmX;

    PagePrec->SetEnabled(false);
    PageSuiv->SetEnabled(false);
    PagesPrevisu.clear();
    TCanvas& premiere = AjoutePage();
    // The number is 1 before drawing because ImprimeConfig writes it on the first page, and
    // NouvellePage increments it before writing each later page.
    NumPage = 1;
    try {
        ImprimeConfig(premiere, 'P');
    } catch (...) {
        // The window does not open: nothing of the failed report is kept.
        PagesPrevisu.clear();
        // Rethrown after clearing, so the caller still sees the error.
        throw;
    }
    MontrePage(0);
    // A new preview opens at the top of its first page; a page change keeps the place the user scrolled to.
    BoiteImpr->ScrollTo(0, 0);
    // Both page buttons stay disabled unless NouvellePage added a second page and enabled Next.
    PageCour = 0;
}

void TFntrImpr::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    PagesPrevisu.clear();
}

void TFntrImpr::ImprimerClick(TObject* Sender) {
    // Ends the modal display once this handler returns: the report prints with the preview on screen.
    Close();
    FntrPrinc->ActionImprimerExecute(Sender);
}

void TFntrImpr::PagePrecClick(TObject* /*Sender*/) {
    // The index moves first and a page is shown only while it is in range. MajBoutonsPages then
    // disables the button at the end reached.
    --PageCour;
    if (PageCour >= 0) MontrePage(PageCour);
    MajBoutonsPages();
}

void TFntrImpr::PageSuivClick(TObject* /*Sender*/) {
    ++PageCour;
    if (PageCour <= int32_t(PagesPrevisu.size()) - 1) MontrePage(PageCour);
    MajBoutonsPages();
}

void TFntrImpr::MajBoutonsPages() {
    // With three pages, derniere is 2. At PageCour 0 only Next is enabled, at 2 only Previous, and
    // at 1 both.
    const int32_t derniere = int32_t(PagesPrevisu.size()) - 1;
    if (PageCour <= 0) {
        PagePrec->SetEnabled(false);
        PageSuiv->SetEnabled(true);
    } else if (derniere <= PageCour) {
        PageSuiv->SetEnabled(false);
        PagePrec->SetEnabled(true);
    } else {
        PagePrec->SetEnabled(true);
        PageSuiv->SetEnabled(true);
    }
}

TCanvas& TFntrImpr::AjoutePage() {
    // Painted only when shown: a long report keeps its drawing, not a full image for every page.
    auto page = std::make_unique<TBitmap>(LargeurPage, HauteurPage, TBitmap::TPeinture::Deferred);
    // Font sizes in points come out at the scale the page is drawn at.
    const int ppp = Screen.PixelsPerInch();
    page->SetDpi(ppp > 0 ? ppp : 96);
    PagesPrevisu.push_back(std::move(page));
    return PagesPrevisu.back()->Canvas();
}

void TFntrImpr::MontrePage(int32_t index) {
    ImgImpr->Picture().Assign(*PagesPrevisu[size_t(index)]);
    ImgImpr->PictureChanged();
}

void TFntrImpr::NouvellePage(TCanvas*& Canvas, int32_t& Y, char Mode) {
    // Y is in millimetres. With HauteurMm 277, a Y of 247 leaves exactly 30 and the page goes on,
    // while 248 leaves 29 and breaks.
    if (int64_t(HauteurMm) - Y >= 30) return;
    if (Mode == 'P') {
        Canvas = &AjoutePage();
        if (ImgImpr) Canvas->FillRect({0, 0, ImgImpr->Width(), ImgImpr->Height()});
    } else {
        Printer().NewPage();
    }
    // Later pages repeat the title at y 12 in size 10. The first page has it at y 10 in size 12.
    EcritTexte(*Canvas, 20, 12, Titre(), 10, fsBold);
    ++NumPage;
    EcritTexte(*Canvas, 180, 10, "Page : " + EntierEnTexte(NumPage), 9, 0);
    Y = 25;
    // Set on every break, in printer mode too.
    PageSuiv->SetEnabled(true);
}

void TFntrImpr::ImprimeConfig(TCanvas& Canvas, char Mode) {
    TCanvas* cv = &Canvas;
    int32_t Y = 25;
    if (ImgImpr) cv->FillRect({0, 0, ImgImpr->Width(), ImgImpr->Height()});
    EcritTexte(*cv, 20, 10, Titre(), 12, fsBold);
    EcritTexte(*cv, 180, 10, "Page : " + EntierEnTexte(NumPage), 9, 0);

    const TListView* listes[2] = {FntrPrinc->ListeSac, FntrPrinc->ListeSurSoi};
    for (int section = 0; section < 2; ++section) {
        const TTitre& t = Titres[section];
        TSommes table, total;
        // The carried section starts 10 mm below the end of the bag section.
        if (section == 1) Y += 10;

        const std::vector<TInfos> affaires = Rassemble(*listes[section], 1);
        if (!affaires.empty()) {
            DessineTable(cv, Y, Mode, affaires, TableAffaires, std::string("Affaires") + t.Suffixe,
                         t.TotalAffaires, table, total);
            Y += 8;
        }
        const std::vector<TInfos> nourriture = Rassemble(*listes[section], 0);
        if (!nourriture.empty()) {
            DessineTable(cv, Y, Mode, nourriture, TableNourriture, std::string("Nourriture") + t.Suffixe,
                         t.TotalNourriture, table, total);
            Y += 7;
        }
        // DessineTable moves a table's sums into the section only when the next heading is drawn,
        // so the last table's sums are added here. For example, with items at 1200 g and food at
        // 800 g, the food heading moves 1200 into total and this line adds 800, giving 2000.
        total.Poids += table.Poids;
        total.Volume += table.Volume;

        // The grand total is drawn only when both tables exist; a lone table's own total row
        // already gives the section's sums.
        if (!affaires.empty() && !nourriture.empty()) {
            LigneTotal(*cv, Y, CyanGeneral, t.TotalGeneral, total.Poids, total.Volume);
            Y += 5;
        }
    }
}

void TFntrImpr::DessineTable(TCanvas*& cv, int32_t& Y, char Mode, const std::vector<TInfos>& infos,
                             const TTable& genre, const std::string& titre, const std::string& libelleTotal,
                             TSommes& table, TSommes& section) {
    CaseTexte(*cv, 'T', 1, 10, Y, 60, 8, Noir, JauneTitre, titre, Taille, Noir, 'C', fsBold);
    // An empty lower line (c.Bas[0] is 0) makes a one-line heading cell.
    for (const TColonne& c : genre.Colonnes)
        if (c.Bas[0])
            CaseDeuxLignes(*cv, 'U', 1, c.X, Y, c.Largeur, 8, Noir, JauneTitre, c.Haut, c.Bas, Taille, Noir,
                           'C', fsBold);
        else
            CaseTexte(*cv, 'U', 1, c.X, Y, c.Largeur, 8, Noir, JauneTitre, c.Haut, Taille, Noir, 'C', fsBold);
    // The sums of the table before (if any) belong to the section from now on.
    section.Poids += table.Poids;
    section.Volume += table.Volume;
    // The table's sums restart at zero here, after being handed to the section.
    table = {};
    Y += 8;
    // Checked after the 8 mm heading, so the first item row starts on a new page when less than 30
    // mm remain.
    NouvellePage(cv, Y, Mode);

    for (const TInfos& i : infos) {
        if (i.Elem) {
            const TElement& e = *i.Elem;
            // A row's totals are its unit values times the quantity: 250 g with a quantity of 2.5
            // gives 625 g.
            const long double poids = e.Poids * i.Qte, volume = e.Volume * i.Qte;
            CaseTexte(*cv, 'T', 1, 10, Y, 60, 4, Noir, Blanc, e.Designation, Taille, Noir, 'G', 0);
            const std::vector<std::string> valeurs = genre.Valeurs(e, i.Qte, poids, volume);
            for (size_t k = 0; k < genre.Colonnes.size(); ++k) {
                const TColonne& c = genre.Colonnes[k];
                CaseTexte(*cv, 'U', 1, c.X, Y, c.Largeur, 4, Noir, Blanc, valeurs[k], Taille, Noir, 'D', 0);
            }
            table.Poids += poids;
            table.Volume += volume;
        } else {
            // A header row spans 160 from 10 to 170, the whole table width, in grey, with no
            // values.
            CaseTexte(*cv, 'T', 1, 10, Y, 160, 4, Noir, GrisEnTete, i.Libelle, Taille, Noir, 'G', 0);
        }
        Y += 4;
        NouvellePage(cv, Y, Mode);
    }

    // The last NouvellePage left either at least 30 mm below Y or a fresh page at 25, so the 5 mm
    // total row is drawn without a check.
    Y += 5;
    LigneTotal(*cv, Y, RoseTotal, libelleTotal, table.Poids, table.Volume);
}
