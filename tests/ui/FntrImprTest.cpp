// The preview window and the three print commands, driven as the user drives them.
#include "ui/FixtureImpression.h"

#include "support/ZonePixels.h"

#include <functional>

namespace {

// Pixels per millimetre of a 600-dpi printer: 600 / 25.4 ≈ 23.62. After a print from the preview,
// the shared scale PxMmX and PxMmY must equal it, where the preview itself drew at the screen's 96
// / 25.4.
const long double Px600 = 600 / 25.4L;

// Adds helpers that open the preview and print through the main window's menus. They also read
// back, with the pdftotext and pdfinfo tools, the PDF files that the test printer backend records
// as jobs.
class Preview : public FixtureImpression {
protected:
    // Opens the preview from the menu; pendant acts while it shows and must close it.
    void Ouvre(std::function<void(TFntrImpr&)> pendant) {
        // The wait is registered before the menu is chosen, because choosing it shows the window
        // and pendant must run while it shows. The reference capture of pendant is enough, since
        // the window is shown and closed within this call.
        ws.AttendFenetre(I(), [&](TForm&) { pendant(I()); });
        // ActionPrevisu is built disabled (see the action table in the main window's tests), so it
        // is enabled before its menu item is chosen.
        F().ActionPrevisu->SetEnabled(true);
        ChoisitMenu(*F().MenuPreVisu);
    }
    // Enables ActionImprimer, built disabled like ActionPrevisu, then prints straight from the
    // main menu without a preview.
    void Imprime() {
        F().ActionImprimer->SetEnabled(true);
        ChoisitMenu(*F().MenuImprimer);
    }
    // Whether the page view shows that page.
    bool Montre(const TFntrImpr& f, size_t page) {
        // The range test comes first, so PagesPrevisu[page] is never read past the end. The
        // displayed picture's bitmap is then compared pixel for pixel with the stored page.
        return page < f.PagesPrevisu.size() &&
               MemeImage(f.ImgImpr->Picture().Bitmap(), *f.PagesPrevisu[page]);
    }
    std::string TexteDuTravail(size_t i) {
        // Extracts job i's text with its layout kept, sent to stdout by "-", with errors
        // discarded. Jobs.at throws when fewer than i + 1 jobs were recorded.
        return SortieCommande("pdftotext -layout '" + Imprimantes->Jobs.at(i).Pdf + "' - 2>/dev/null");
    }
    int PagesDuTravail(size_t i) {
        const std::string info = SortieCommande("pdfinfo '" + Imprimantes->Jobs.at(i).Pdf + "' 2>/dev/null");
        // pdfinfo prints a "Pages:" line. atoi starts right after those six characters and skips
        // the spaces before the count.
        const size_t p = info.find("Pages:");
        // Returns -1 when the label is missing, for example when pdfinfo fails, since its error
        // output is thrown away.
        return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
    }
};

TEST_F(Preview, OnePageKeepsBothPageButtonsDisabledAndShowsIt) {
    // Three rows fit on one portrait page. Seventy take two, 130 take three, and the orientation
    // test counts 50 as one portrait page.
    RemplitSac(3);
    Ouvre([&](TFntrImpr& f) {
        EXPECT_EQ(f.PagesPrevisu.size(), 1u);
        EXPECT_FALSE(f.PagePrec->Enabled());
        EXPECT_FALSE(f.PageSuiv->Enabled());
        EXPECT_EQ(f.PageCour, 0);
        EXPECT_EQ(f.NumPage, 1);
        EXPECT_TRUE(Montre(f, 0));
        // Besides matching the displayed picture, the single page must have some ink in it, not be
        // a blank bitmap.
        EXPECT_TRUE(Encre(*f.PagesPrevisu[0], Tout(*f.PagesPrevisu[0])).Found);
        // Screen scale, the printer's page height (A4 at 600 dpi in portrait).
        EXPECT_EQ(PxMmX, 96 / 25.4L);
        EXPECT_EQ(PxMmY, 96 / 25.4L);
        EXPECT_EQ(HauteurMm, 297);
        // BitBtn2 closes the preview. The checks below show that closing hides the window, frees
        // every stored page and sends no job.
        Clique(*f.BitBtn2);
    });
    EXPECT_FALSE(I().Visible());
    EXPECT_TRUE(I().PagesPrevisu.empty());
    EXPECT_EQ(I().ImgImpr->Picture().Width(), 765); // the last page shown stays until the next opening
    EXPECT_TRUE(Imprimantes->Jobs.empty());
}

TEST_F(Preview, TwoPagesStepForwardAndBackThenReopenFromPageOne) {
    // Seventy bag rows give exactly two portrait pages, so both page buttons can be tested at each
    // end.
    RemplitSac(70);
    TBitmap premiere;
    Ouvre([&](TFntrImpr& f) {
        ASSERT_EQ(f.PagesPrevisu.size(), 2u);
        EXPECT_FALSE(f.PagePrec->Enabled());
        EXPECT_TRUE(f.PageSuiv->Enabled());
        EXPECT_TRUE(Montre(f, 0));
        // A copy of page 1 is kept to compare against after the window is reopened and after the
        // lists change.
        premiere = *f.PagesPrevisu[0];

        // The page changes under the place the user scrolled to, both ways.
        f.BoiteImpr->VertScrollBar.Position = 400;
        Clique(*f.PageSuiv);
        EXPECT_EQ(f.PageCour, 1);
        EXPECT_TRUE(Montre(f, 1));
        EXPECT_TRUE(f.PagePrec->Enabled());
        EXPECT_FALSE(f.PageSuiv->Enabled());
        EXPECT_EQ(f.BoiteImpr->VertScrollBar.Position, 400);

        f.BoiteImpr->VertScrollBar.Position = 250;
        Clique(*f.PagePrec);
        EXPECT_EQ(f.PageCour, 0);
        EXPECT_TRUE(Montre(f, 0));
        EXPECT_FALSE(f.PagePrec->Enabled());
        EXPECT_TRUE(f.PageSuiv->Enabled());
        EXPECT_EQ(f.BoiteImpr->VertScrollBar.Position, 250);

        // The window is left on page 2 and scrolled to 300. This sets up the next opening, which
        // must reset the page to 0 and the position to 0.
        Clique(*f.PageSuiv);
        f.BoiteImpr->VertScrollBar.Position = 300;
        Clique(*f.BitBtn2);
    });
    EXPECT_TRUE(I().PagesPrevisu.empty());

    // Drawn again from the lists, numbered from 1, showing the first page from its top.
    Ouvre([&](TFntrImpr& f) {
        ASSERT_EQ(f.PagesPrevisu.size(), 2u);
        EXPECT_EQ(f.PageCour, 0);
        // NumPage ends at the number of pages drawn in this opening: 1 in the one-page test, 2
        // here. Numbering restarts at 1 on each opening instead of going on to 4.
        EXPECT_EQ(f.NumPage, 2);
        EXPECT_TRUE(MemeImage(f.ImgImpr->Picture().Bitmap(), premiere));
        EXPECT_EQ(f.BoiteImpr->VertScrollBar.Position, 0);
        EXPECT_FALSE(f.PagePrec->Enabled());
        EXPECT_TRUE(f.PageSuiv->Enabled());
        Clique(*f.BitBtn2);
    });

    // Removing the first bag row changes page 1. A preview that reused the pages of the earlier
    // opening would still match premiere.
    Sac().Items().Delete(0);
    Ouvre([&](TFntrImpr& f) {
        EXPECT_FALSE(MemeImage(f.ImgImpr->Picture().Bitmap(), premiere)) << "the lists are read again";
        Clique(*f.BitBtn2);
    });
}

TEST_F(Preview, ThreePagesShowingTheSecondEnableBothButtons) {
    // One hundred and thirty rows give three pages, so a middle page exists on which both buttons
    // are on.
    RemplitSac(130);
    Ouvre([&](TFntrImpr& f) {
        ASSERT_EQ(f.PagesPrevisu.size(), 3u);
        Clique(*f.PageSuiv);
        EXPECT_TRUE(Montre(f, 1));
        EXPECT_TRUE(f.PagePrec->Enabled());
        EXPECT_TRUE(f.PageSuiv->Enabled());
        Clique(*f.PageSuiv);
        EXPECT_TRUE(Montre(f, 2));
        EXPECT_TRUE(f.PagePrec->Enabled());
        EXPECT_FALSE(f.PageSuiv->Enabled());
        Clique(*f.BitBtn2);
    });
}

TEST_F(Preview, PageButtonsFollowThePageShown) {
    struct TCas {
        size_t Pages;
        int32_t Cour;
        bool Prec, Suiv;
    };
    // MajBoutonsPages is called directly on hand-made page lists. Prec is expected only when Cour
    // > 0. Suiv is expected on every page 0, even of a single page, and on a middle page, but
    // never on the last page of two or three.
    for (const TCas& c : {TCas{1, 0, false, true}, TCas{2, 0, false, true}, TCas{2, 1, true, false},
                          TCas{3, 0, false, true}, TCas{3, 1, true, true}, TCas{3, 2, true, false}}) {
        I().PagesPrevisu.clear();
        for (size_t p = 0; p < c.Pages; ++p)
            I().PagesPrevisu.push_back(std::make_unique<TBitmap>(765, 1097));
        I().PageCour = c.Cour;
        I().MajBoutonsPages();
        EXPECT_EQ(I().PagePrec->Enabled(), c.Prec) << c.Pages << " pages, page " << c.Cour;
        EXPECT_EQ(I().PageSuiv->Enabled(), c.Suiv) << c.Pages << " pages, page " << c.Cour;
    }
}

TEST_F(Preview, PrintingFromThePreviewPrintsAtThePrintersScaleAndCloses) {
    RemplitSac(70);
    Ouvre([&](TFntrImpr& f) {
        Clique(*f.PageSuiv);
        Clique(*f.Imprimer);
        EXPECT_EQ(Imprimantes->Jobs.size(), 1u) << "printed while the preview shows";
        // While the print runs, the shared scale is the printer's 600 dpi and not the screen's 96
        // dpi the preview drew at.
        EXPECT_EQ(PxMmX, Px600);
        EXPECT_EQ(PxMmY, Px600);
    });
    EXPECT_FALSE(I().Visible());
    EXPECT_TRUE(I().PagesPrevisu.empty());
    ASSERT_EQ(Imprimantes->Jobs.size(), 1u);
    EXPECT_EQ(Imprimantes->Jobs[0].Destination, "Atelier");
    // The job has two pages although the print was started from page 2, so the whole configuration
    // is printed.
    EXPECT_EQ(PagesDuTravail(0), 2);
    const std::string texte = TexteDuTravail(0);
    // NomConf is "Essai", set by the fixture. Each page carries "Page : n", so exactly pages 1 and
    // 2 appear, followed by the bag total.
    EXPECT_NE(texte.find("CONFIGURATION : Essai"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Page : 1"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Page : 2"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Page : 3"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Total des affaires dans le sac"), std::string::npos) << texte;
}

// The set-up dialog's landscape serves the preview; a print turns the printer back to portrait.
TEST_F(Preview, OrientationChosenInTheSetUpDialogUntilAPrint) {
    RemplitSac(50); // one portrait page, two landscape ones
    // The stubbed set-up dialog answers OK and, as a user would, turns the printer to landscape.
    ws.AttendReglageImprimante(true, [] { Printer().SetOrientation(TPrinterOrientation::poLandscape); });
    ChoisitMenu(*F().MenuImprimante);
    ASSERT_EQ(Printer().Orientation(), TPrinterOrientation::poLandscape);

    Ouvre([&](TFntrImpr& f) {
        // In landscape the page height is 210 mm, and the same 50 rows now take two pages.
        EXPECT_EQ(HauteurMm, 210);
        EXPECT_EQ(f.PagesPrevisu.size(), 2u);
        Clique(*f.BitBtn2);
    });

    Imprime();
    // The print turns the printer back to portrait. The job's single page shows that the print
    // itself was laid out in portrait, not in the landscape chosen earlier.
    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(HauteurMm, 297);
    ASSERT_EQ(Imprimantes->Jobs.size(), 1u);
    EXPECT_EQ(PagesDuTravail(0), 1);

    Ouvre([&](TFntrImpr& f) {
        EXPECT_EQ(f.PagesPrevisu.size(), 1u);
        Clique(*f.BitBtn2);
    });

    // This time the dialog answers Cancel, yet the landscape it set is kept.
    ws.AttendReglageImprimante(false, [] { Printer().SetOrientation(TPrinterOrientation::poLandscape); });
    ChoisitMenu(*F().MenuImprimante); // what the dialog left is kept, whatever its answer
    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poLandscape);
}

TEST_F(Preview, WithoutAPrinterPrintingSaysSoAndThePreviewUsesA4) {
    // Removing the backend leaves no printer configured. The fixture's TearDown tolerates this,
    // since it installs nullptr itself.
    InstallePrinterBackend(nullptr);
    RemplitSac(3);
    ws.AttendErreur("Aucune imprimante n'est configurée.");
    Imprime();
    // After the error, no print job is left open.
    EXPECT_FALSE(Printer().Printing());

    Ouvre([&](TFntrImpr& f) {
        // With no printer, the preview still lays out on an A4 portrait page, 297 mm high.
        EXPECT_EQ(HauteurMm, 297);
        EXPECT_EQ(f.PagesPrevisu.size(), 1u);
        ws.AttendErreur("Aucune imprimante n'est configurée.");
        // Printing from the preview gives the same error, and the preview still closes, as checked
        // just after.
        Clique(*f.Imprimer);
    });
    EXPECT_FALSE(I().Visible());
}

TEST_F(Preview, AnErrorInTheReportAbandonsThePrintAndKeepsThePreviewClosed) {
    Catalogue({TElement{.Genre = 1, .Designation = "Tente", .Poids = 1200, .Volume = 4000},
               TElement{.Genre = 1, .Designation = "Gourde", .Poids = 180, .Volume = 1000}});
    Article(Sac(), Elements[0], "1");
    // The on-person row's quantity "un" is no number. The error message quotes that text as the
    // user typed it.
    Article(SurSoi(), Elements[1], "un");
    const std::string message = "\"un\" n'est pas une valeur numérique correcte";

    ws.AttendErreur(message);
    Imprime();
    // The report's error abandons the print: no job is left printing and no PDF is recorded.
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(Imprimantes->Jobs.empty());

    ws.AttendErreur(message); // the window does not open
    F().ActionPrevisu->SetEnabled(true);
    ChoisitMenu(*F().MenuPreVisu);
    EXPECT_FALSE(I().Visible());
    EXPECT_TRUE(I().PagesPrevisu.empty());

    // Correcting the quantity to "2" lets the next print succeed, with the on-person total in it,
    // so the earlier error leaves nothing behind.
    SurSoi().Items()[0]->SubItems().Set(0, "2");
    Imprime();
    ASSERT_EQ(Imprimantes->Jobs.size(), 1u);
    EXPECT_NE(TexteDuTravail(0).find("Total des affaires sur soi"), std::string::npos);
}

// A denser screen draws larger: scale and font sizes follow its pixels per inch.
class Ecran120 : public THeadless {
public:
    // Only the screen's pixels per inch are changed; everything else comes from THeadless.
    int ScreenPixelsPerInch() override { return 120; }
};

TEST_F(Preview, ThePreviewDrawsAtTheScreensPixelsPerInch) {
    Ecran120 ecran;
    // The denser screen is installed before the preview opens, so the page is drawn at 120 ppi.
    // The fixture's ws is put back at the end.
    SetWidgetSet(&ecran);
    ecran.AttendFenetre(I(), [&](TForm&) {
        EXPECT_EQ(PxMmX, 120 / 25.4L);
        // The expected first page is drawn by hand: the header at (20, 10) in 12-point bold and
        // the page number at (180, 10) in 9 points. The fixture adds no rows, so nothing else is
        // on it, and MemeImage must match exactly.
        TBitmap attendue(765, 1097);
        attendue.SetDpi(120);
        EcritTexte(attendue.Canvas(), 20, 10, "CONFIGURATION : Essai", 12, fsBold);
        EcritTexte(attendue.Canvas(), 180, 10, "Page : 1", 9, 0);
        EXPECT_TRUE(MemeImage(*I().PagesPrevisu[0], attendue));
        Clique(*I().BitBtn2);
    });
    F().ActionPrevisu->SetEnabled(true);
    ChoisitMenu(*F().MenuPreVisu);
    ecran.VerifieFin();
    SetWidgetSet(&ws);
}

} // namespace
