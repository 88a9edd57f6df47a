// The report printed for real: the program's print command through the local CUPS server's PDF queue,
// read back with pdftotext.
#include "ui/FixtureImpression.h"

#include "TestGtk.h"

#include "toolkit/gtk/CupsPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Only whether CI is set matters, not its value; under CI a missing tool or server fails the test
// instead of skipping it.
bool EnCI() {
    return std::getenv("CI") != nullptr;
}

// pdftotext gives the typographic ligatures that the fonts draw (ff, fi, fl) as single characters.
std::string SansLigatures(std::string t) {
    for (const auto& [lig, lettres] :
         {std::pair<std::string, std::string>{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}})
        for (size_t p; (p = t.find(lig)) != std::string::npos;)
            t.replace(p, lig.size(), lettres);
    return t;
}

// Adds nothing to FixtureImpression; under gtest, the tests written with it get their own suite
// name.
class ImpressionCups : public FixtureImpression {};

// Sixty-six rows of equipment under a header, plus food in the bag and one worn item, fill two A4
// pages.
TEST_F(ImpressionCups, TheReportOfTwoPagesComesOutOfThePdfQueue) {
    // Printing needs the local print server; outside CI its absence only skips.
    if (!ServeurCupsJoignable()) {
        // FAIL() returns from the test body, so under CI the skip below is never reached.
        if (EnCI()) FAIL() << "no CUPS server answers";
        GTEST_SKIP() << "no CUPS server answers";
    }
    // The folder where the PDF queue's files are searched for the one carrying this run's token.
    const char* dossier = std::getenv("RANDOSAC_PDF_DIR");
    if (!dossier) {
        if (EnCI()) FAIL() << "RANDOSAC_PDF_DIR is not set";
        GTEST_SKIP() << "RANDOSAC_PDF_DIR is not set";
    }
    InstalleImprimantesCups();
    // The print command goes to the default printer, which must be the queue named PDF.
    ASSERT_EQ(Printer().PrinterName(), "PDF");
    // Used only to count the jobs still active on the PDF queue, before and after the PDF is
    // found.
    TCupsPrinterBackend cups;

    // Other tests may print at the same time: ours is the PDF whose title holds the token.
    const std::string jeton =
        "Rando" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // The configuration name goes into the report's title, so the token marks this run's PDF among
    // others printed at the same time.
    NomConf = "Traversée " + jeton;
    TElements entrees;
    for (int k = 1; k <= 66; ++k)
        entrees.push_back(
            TElement{.Genre = 1, .Designation = "Affaire " + std::to_string(k), .Poids = 100, .Volume = 500});
    entrees.push_back(TElement{.Genre = 0,
                               .Designation = "Semoule",
                               .Energie = 360,
                               .Glucides = 72,
                               .Lipides = 2,
                               .Proteines = 12,
                               .Poids = 250,
                               .Volume = 400});
    entrees.push_back(TElement{.Genre = 1, .Designation = "Chaussures", .Poids = 1100.5, .Volume = 6000});
    // Elements then holds the 66 pieces of equipment at indices 0 to 65, Semoule at 66 and
    // Chaussures at 67, as used below.
    Catalogue(std::move(entrees));
    EnTete(Sac(), "Couchage");
    for (int k = 0; k < 66; ++k)
        Article(Sac(), Elements[size_t(k)], "1");
    Article(Sac(), Elements[66], "2");
    Article(SurSoi(), Elements[67], "1");

    // Taken just before printing and handed to PdfDeLaFile together with the token.
    const auto debut = fs::file_time_type::clock::now();
    // The lists were filled through Catalogue and Article rather than the window's commands, and
    // the print action is switched on here before its menu item is chosen.
    F().ActionImprimer->SetEnabled(true);
    ChoisitMenu(*F().MenuImprimer);
    // A job id above zero shows that the print reached the CUPS queue.
    ASSERT_GT(Printer().LastJobId(), 0);
    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
    // 297 mm is the height of an A4 sheet in portrait.
    EXPECT_EQ(HauteurMm, 297);

    std::string texte;
    fs::path pdf =
        PdfDeLaFile([&] { return cups.ActiveJobs("PDF"); }, dossier, debut, jeton, "-layout", texte);
    ASSERT_EQ(cups.ActiveJobs("PDF"), 0) << "the queue did not empty";
    ASSERT_FALSE(pdf.empty()) << "no PDF with " << jeton << " in " << dossier;
    // Without this, words such as "Affaire" would not be found, because pdftotext gives their ff
    // as U+FB00.
    texte = SansLigatures(texte);

    // pdfinfo pads its "Pages:" field with spaces, so the exact spacing is part of the match.
    EXPECT_NE(SortieCommande("pdfinfo '" + pdf.string() + "'").find("Pages:           2"), std::string::npos);
    // The bag's equipment is 66 × 100 g = 6600 g and 66 × 500 = 33000 volume units, shown as
    // 33.00. Adding two Semoule gives 6600 + 500 = 7100 and 33000 + 800, shown as 33.80. The worn
    // shoes give 1100.5 and 6.00.
    for (const std::string& attendu :
         {"CONFIGURATION : Traversée " + jeton, std::string("Page : 1"), std::string("Page : 2"),
          std::string("Affaires dans le sac"), std::string("Couchage"), std::string("Affaire 66"),
          std::string("Total des affaires dans le sac"), std::string("6600"), std::string("33.00"),
          std::string("Total de la nourriture dans le sac"), std::string("Semoule"),
          std::string("Total des affaires et de la nourriture dans le sac"), std::string("7100"),
          std::string("33.80"), std::string("Total des affaires sur soi"), std::string("1100.5"),
          std::string("6.00")})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << " missing in:\n" << texte;
    // The title stands on both pages.
    const size_t saut = texte.find('\f');
    // pdftotext ends each page with a form feed, so the first '\f' is where page 2 begins.
    ASSERT_NE(saut, std::string::npos);
    EXPECT_NE(texte.find(jeton, saut), std::string::npos) << texte;
    // The first "Page : 2" in the whole text is also the first one after the page break, so it
    // stands on page 2 and not on page 1.
    EXPECT_EQ(texte.find("Page : 2"), texte.find("Page : 2", saut));
}

// The width of text in the widget's font.
int Largeur(GtkWidget* w, const std::string& texte) {
    // A layout made from the widget takes on the widget's font; the unref below releases it.
    PangoLayout* l = gtk_widget_create_pango_layout(w, texte.c_str());
    int largeur = 0;
    pango_layout_get_pixel_size(l, &largeur, nullptr);
    g_object_unref(l);
    return largeur;
}

// The room for text in a row's cell of a list column.
int Place(const TListView& l, int ligne, int colonne) {
    // The row's cell area in that column, minus the horizontal padding of the column's last
    // renderer on both sides; for example, a 42-pixel cell with an xpad of 2 leaves 38.
    GtkTreeView* tv = GTK_TREE_VIEW(WidgetDe(l));
    GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, colonne);
    GtkTreePath* p = gtk_tree_path_new_from_indices(ligne, -1);
    GdkRectangle r;
    gtk_tree_view_get_cell_area(tv, p, c, &r);
    gtk_tree_path_free(p);
    GList* cellules = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c));
    int xpad = 0;
    // Only the column's last renderer is read.
    g_object_get(g_list_last(cellules)->data, "xpad", &xpad, nullptr);
    g_list_free(cellules);
    return r.width - 2 * xpad;
}

// The room for text in an edit box.
int Place(const TEdit& e) {
    GtkWidget* w = WidgetDe(e);
    GtkBorder* bord = nullptr;
    gtk_widget_style_get(w, "inner-border", &bord, nullptr);
    // When the style gives no inner border, 4 pixels are taken off in all.
    const int marges = bord ? bord->left + bord->right : 4;
    if (bord) gtk_border_free(bord);
    // The width of the entry's own text window, not of the whole widget.
    return gdk_window_get_width(gtk_entry_get_text_window(GTK_ENTRY(w))) - marges;
}

// ---- The preview in the real window.

class ApercuGtk : public TestGtk {
protected:
    void SetUp() override {
        TestGtk::SetUp();
        // A skipped base setup leaves the program's forms and printers unset.
        if (IsSkipped()) return;
        dossier_ = std::make_unique<TDossierTemporaire>();
        SimuleCheminExecutable(dossier_->Chemin() + "randosac");
        // Jobs are written under the temporary folder. Imprimantes keeps a plain pointer to
        // inspect them, while the backend itself is handed to InstallePrinterBackend.
        auto backend = std::make_unique<TTestPrinterBackend>(dossier_->Chemin());
        Imprimantes = backend.get();
        InstallePrinterBackend(std::move(backend));
        Application.CreateForm(FntrPrinc);
        Application.CreateForm(FntrImpr);
        NomConf = "Tour du Queyras";
    }
    void TearDown() override {
        // The test backend is removed before the base teardown. Elements and NomConf are shared
        // globals and are emptied so the next test starts from nothing.
        InstallePrinterBackend(nullptr);
        TestGtk::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
        NomConf.clear();
    }

    // Two pages: 60 pieces of equipment under a header in the bag, food, and a worn piece.
    void DeuxPages() {
        TElements t;
        for (int k = 1; k <= 60; ++k)
            t.push_back(TElement{.Genre = 1,
                                 .Designation = "Affaire " + std::to_string(k),
                                 .Poids = 10.0L * k,
                                 .Volume = 100 * k});
        t.push_back(TElement{.Genre = 0,
                             .Designation = "Semoule",
                             .Energie = 360,
                             .Glucides = 72,
                             .Lipides = 2,
                             .Proteines = 12,
                             .Poids = 250,
                             .Volume = 400});
        t.push_back(TElement{.Genre = 1, .Designation = "Chaussures", .Poids = 1100, .Volume = 6000});
        Elements = std::move(t);
        EnTete(*FntrPrinc->ListeSac, "Couchage");
        for (int k = 0; k < 60; ++k)
            Article(*FntrPrinc->ListeSac, Elements[size_t(k)], k % 7 ? "1" : "2.5");
        Article(*FntrPrinc->ListeSac, Elements[60], "2");
        Article(*FntrPrinc->ListeSurSoi, Elements[61], "1");
    }

    // gtk_widget_is_sensitive also reflects the parents' sensitivity, not only the widget's own
    // flag.
    static bool Actif(const TControl& c) { return gtk_widget_is_sensitive(WidgetDe(c)); }
    // A click on the button's widget, as the user's.
    static void Appuie(const TControl& c) {
        gtk_test_widget_click(WidgetDe(c), 1, GdkModifierType(0));
        Pompe();
    }
    // A window's picture (the preview's by default), saved in the build folder.
    static std::string Capture(const std::string& nom, const TForm* f = nullptr) {
        const std::string dossier = std::string(RANDOSAC_BINARY_DIR) + "/captures";
        fs::create_directories(dossier);
        const std::string chemin = dossier + "/apercu-" + nom + ".png";
        GdkWindow* w = gtk_widget_get_window(FenetreDe(f ? *f : *FntrImpr));
        int x = 0, y = 0;
        gdk_window_get_origin(w, &x, &y);
        // An ImageMagick geometry WxH+X+Y: for a 640 × 480 window at (10, 20), "640x480+10+20".
        // +repage drops that offset from the saved PNG.
        const std::string zone = std::to_string(gdk_window_get_width(w)) + "x" +
                                 std::to_string(gdk_window_get_height(w)) + "+" + std::to_string(x) + "+" +
                                 std::to_string(y);
        EXPECT_EQ(std::system(("import -window root -crop " + zone + " +repage '" + chemin + "'").c_str()),
                  0);
        return chemin;
    }
    // Opens the preview as the menu does; etapes runs once it shows. The window is closed afterwards
    // whatever happened.
    void Apercu(const std::function<void()>& etapes) {
        // The steps are queued before the preview's modal run starts below, so they run inside it.
        Bientot([&] {
            if (AttendQue(
                    [] { return FenetreDe(*FntrImpr) && gtk_widget_get_mapped(FenetreDe(*FntrImpr)); })) {
                Pompe();
                etapes();
            } else {
                ADD_FAILURE() << "the preview did not show";
            }
            // When the steps leave no result, for instance after a failed ASSERT returned from
            // them early, Cancel ends the modal run so ActionPrevisuExecute returns.
            if (FntrImpr->ModalResult() == mrNone) FntrImpr->SetModalResult(mrCancel);
        });
        FntrPrinc->ActionPrevisuExecute(nullptr);
    }

    // Points into the backend handed over in SetUp; it owns nothing.
    TTestPrinterBackend* Imprimantes = nullptr;

private:
    std::unique_ptr<TDossierTemporaire> dossier_;
};

TEST_F(ApercuGtk, TwoPagesBrowsedWithThePageButtons) {
    // command -v exits non-zero when import is not on PATH.
    if (std::system("command -v import >/dev/null") != 0) {
        if (EnCI()) FAIL() << "ImageMagick's import is missing";
        GTEST_SKIP() << "ImageMagick's import is missing";
    }
    DeuxPages();
    Apercu([&] {
        TFntrImpr& f = *FntrImpr;
        // An ASSERT here returns only from the lambda; Apercu still closes the preview.
        ASSERT_EQ(f.PagesPrevisu.size(), 2u);
        EXPECT_TRUE(Actif(*f.Imprimer));
        EXPECT_FALSE(Actif(*f.PagePrec));
        EXPECT_TRUE(Actif(*f.PageSuiv));
        Capture("page1");

        // The user reads down the first page; the pages change under the place scrolled to, both ways.
        GtkAdjustment* defil = gtk_scrolled_window_get_vadjustment(
            GTK_SCROLLED_WINDOW(gtk_widget_get_ancestor(WidgetDe(*f.BoiteImpr), GTK_TYPE_SCROLLED_WINDOW)));
        gtk_adjustment_set_value(defil, 300);
        Pompe();
        // The form's scroll bar mirrors the GTK adjustment.
        EXPECT_EQ(f.BoiteImpr->VertScrollBar.Position, 300);
        Appuie(*f.PageSuiv);
        EXPECT_EQ(f.PageCour, 1);
        EXPECT_TRUE(Actif(*f.PagePrec));
        EXPECT_FALSE(Actif(*f.PageSuiv));
        // Changing page keeps the reader at the same scroll position, 300.
        EXPECT_EQ(gtk_adjustment_get_value(defil), 300);
        EXPECT_EQ(f.BoiteImpr->VertScrollBar.Position, 300);
        Capture("page2");

        Appuie(*f.PagePrec);
        EXPECT_EQ(f.PageCour, 0);
        EXPECT_FALSE(Actif(*f.PagePrec));
        EXPECT_TRUE(Actif(*f.PageSuiv));
        EXPECT_EQ(gtk_adjustment_get_value(defil), 300);

        Appuie(*f.BitBtn2);
        EXPECT_EQ(f.ModalResult(), mrClose); // the modal run ends once this callback returns
    });
    // After the modal run, the preview is hidden, its pages are released, and nothing was printed.
    EXPECT_FALSE(FntrImpr->Visible());
    EXPECT_TRUE(FntrImpr->PagesPrevisu.empty());
    EXPECT_TRUE(Imprimantes->Jobs.empty());
}

TEST_F(ApercuGtk, ThePrintButtonPrintsAndClosesThePreview) {
    DeuxPages();
    Apercu([&] {
        Appuie(*FntrImpr->Imprimer);
        // The job exists before the callback returns, so printing does not wait for the preview to
        // close.
        EXPECT_EQ(Imprimantes->Jobs.size(), 1u) << "printed while the preview shows";
        EXPECT_NE(FntrImpr->ModalResult(), mrNone);
    });
    EXPECT_FALSE(FntrImpr->Visible());
    ASSERT_EQ(Imprimantes->Jobs.size(), 1u);
    // "-" sends the text to standard output, and pdftotext's messages are discarded.
    const std::string texte =
        SansLigatures(SortieCommande("pdftotext '" + Imprimantes->Jobs[0].Pdf + "' - 2>/dev/null"));
    EXPECT_NE(texte.find("CONFIGURATION : Tour du Queyras"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Page : 2"), std::string::npos) << texte;
}

// The usual texts whole at the program's font: a weight of 1120.0 in the 42-pixel weight column, five-digit
// totals in their 52-pixel boxes; the lists and the preview's food table are photographed.
TEST_F(ApercuGtk, UsualTextsShowWholeInTheListsAndTheirTotals) {
    TFntrPrinc& f = *FntrPrinc;
    // Two of 560 g weigh 1120.0 g in the row, as the quantity command writes it; the totals pass 10 kg.
    Elements = {TElement{.Genre = 1, .Designation = "Tente", .Poids = 560, .Volume = 4000},
                TElement{.Genre = 1, .Designation = "Bidon", .Poids = 10000, .Volume = 12000},
                TElement{.Genre = 1, .Designation = "Piolet", .Poids = 560, .Volume = 4500},
                TElement{.Genre = 1, .Designation = "Gourde", .Poids = 12000, .Volume = 11000},
                TElement{.Genre = 0,
                         .Designation = "Semoule",
                         .Energie = 360,
                         .Glucides = 72,
                         .Lipides = 2,
                         .Proteines = 12,
                         .Poids = 250,
                         .Volume = 400}};
    // Sub-item 1 shows in column 2, the one measured below. The bag weighs 1120 + 10000 + 500 =
    // 11620, and its volume is 8000 + 12000 + 800 = 20800, shown as 20.80. Worn: 1120 + 12000 =
    // 13120 and 20.00, so every total has five characters.
    Article(*f.ListeSac, Elements[0], "2")->SubItems().Set(1, "1120.0");
    Article(*f.ListeSac, Elements[1], "1");
    Article(*f.ListeSac, Elements[4], "2");
    Article(*f.ListeSurSoi, Elements[2], "2")->SubItems().Set(1, "1120.0");
    Article(*f.ListeSurSoi, Elements[3], "1");
    // The totals are computed and the window is marked modified before it shows, so the boxes hold
    // their final text when measured.
    f.CalculeTotauxListes();
    f.MarqueModification();
    Montre(f);
    for (TListView* l : {f.ListeSac, f.ListeSurSoi})
        EXPECT_LE(Largeur(WidgetDe(*l), "1120.0"), Place(*l, 0, 2)) << l->Name;
    for (TEdit* e : {f.edTotPSa, f.edTotVSa, f.edTotPSo, f.edTotVSo}) {
        // Checking the length keeps the width test on five-character texts; a shorter total would
        // pass trivially.
        ASSERT_EQ(e->Text().size(), 5u) << e->Name << " " << e->Text();
        EXPECT_LE(Largeur(WidgetDe(*e), e->Text()), Place(*e)) << e->Name << " " << e->Text();
    }
    // The width checks have already run; without ImageMagick only the photographs are left out.
    if (std::system("command -v import >/dev/null") != 0) return;
    Capture("listes", &f);
    // The preview opens and is photographed, and Apercu closes it again.
    Apercu([&] { Capture("nourriture"); });
}

} // namespace
