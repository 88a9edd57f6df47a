#pragma once
// The preview window: the report's pages, one at a time, with printing. It also holds the report layout
// and the page break, which both the preview and the print command draw through.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

struct TElement;

// One row of a report table: an entry with its quantity, or a header row with its caption.
struct TInfos {
    const TElement* Elem = nullptr;
    long double Qte = 0;
    std::string Libelle;
};

// A column of a report table right of the designation: where it stands and its heading's two lines
// (a heading of one line has an empty lower one).
struct TColonne {
    long double X, Largeur;
    const char* Haut;
    const char* Bas;
};

// The kind of a report table: its columns, and the texts of an item row in them from the entry, the
// quantity, the row's weight (g) and volume (cm3).
struct TTable {
    std::vector<TColonne> Colonnes;
    std::function<std::vector<std::string>(const TElement&, long double, long double, long double)> Valeurs;
};

// Weight (g) and volume (cm3) summed over a table or a section.
struct TSommes {
    long double Poids = 0, Volume = 0;
};

class TFntrImpr : public TForm {
public:
    TFntrImpr();

    // Size of every preview page image, in pixels.
    static constexpr int32_t LargeurPage = 765;
    static constexpr int32_t HauteurPage = 1097;

    // ---- Controls (the form description builds them; the form owns them).
    TPanel* Panel1 = nullptr;
    TBitBtn* Imprimer = nullptr;
    TBitBtn* PagePrec = nullptr;
    TBitBtn* PageSuiv = nullptr;
    TBitBtn* BitBtn2 = nullptr; // "&Fermer"
    TScrollBox* BoiteImpr = nullptr;
    TImage* ImgImpr = nullptr; // the page shown

    // ---- State. Public for the print command and the tests.
    // The preview's page images, in page order, from the opening of the window to its closing.
    std::vector<std::unique_ptr<TBitmap>> PagesPrevisu;
    int32_t PageCour = 0; // index of the page shown
    int32_t NumPage = 0;  // number of the page being drawn

    // ---- Handlers.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ImprimerClick(TObject* Sender);
    void PagePrecClick(TObject* Sender);
    void PageSuivClick(TObject* Sender);
    void MajBoutonsPages();

    // ---- The report. Mode 'P' draws on preview pages, any other mode ('I') on the printer.
    // Draws the current configuration from the top of the first page, on canvas.
    void ImprimeConfig(TCanvas& Canvas, char Mode);
    // Starts a new page when less than 30 mm are left below Y: in preview mode Canvas becomes the canvas
    // of a new page image, in printer mode the printer turns the page. Draws the page's heading and sets Y
    // to 25. Otherwise changes nothing.
    void NouvellePage(TCanvas*& Canvas, int32_t& Y, char Mode);

private:
    // One table of the report at Y: heading row, rows, total row. The sums of the table before it are added
    // into the section's when its heading is drawn; its own are left in table.
    void DessineTable(TCanvas*& cv, int32_t& Y, char Mode, const std::vector<TInfos>& infos,
                      const TTable& genre, const std::string& titre, const std::string& libelleTotal,
                      TSommes& table, TSommes& section);
    // Adds a white page image and gives its canvas.
    TCanvas& AjoutePage();
    void MontrePage(int32_t index);
};

extern TFntrImpr* FntrImpr;

void DecritFntrImpr(TFntrImpr& f);
