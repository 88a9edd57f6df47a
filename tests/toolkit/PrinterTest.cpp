/*
 * Tests the printer wrapper against a test backend, and each test can change that backend's
 * destination names, default, resolution, sheet and failure text between calls. The backend
 * records each submitted job with its PDF. The fixture gives ownership of the backend to a
 * TPrinter working in a fresh temporary folder, and keeps a raw pointer so tests can drive the
 * backend. A document runs BeginDoc, drawing on Canvas and NewPage, then either EndDoc, which
 * submits one job, or Abort. The PDFs are then read back with the pdfinfo, pdftotext and pdftoppm
 * tools.
 */
#include "toolkit/Bitmap.h"
#include "toolkit/Printer.h"
#include "support/ZonePixels.h"

#include "support/TestPrinterBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PrinterTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed; a
        // null return fails SetUp and the test body does not run.
        std::string model = testing::TempDir() + "randosac_printer_XXXXXX";
        ASSERT_NE(mkdtemp(model.data()), nullptr);
        folder_ = model;
        auto backend = std::make_unique<TTestPrinterBackend>(folder_);
        // backend_ stays valid only while printer_ owns the backend, which is why TearDown resets
        // printer_ before removing the folder.
        backend_ = backend.get();
        printer_ = std::make_unique<TPrinter>(std::move(backend));
    }
    void TearDown() override {
        printer_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string folder_;
    TTestPrinterBackend* backend_ = nullptr;
    std::unique_ptr<TPrinter> printer_;
};

TEST(Printer, WithoutDestinationPrintingSaysSoAndMeasuresFallBackToA4At300Dpi) {
    // With no backend, measures fall back to an A4 sheet without margins at 300 dpi: 210 / 25.4 ×
    // 300 = 2480.3 and 297 / 25.4 × 300 = 3507.9, rounded to 2480 and 3508.
    TPrinter p;
    EXPECT_TRUE(p.Printers().empty());
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_EQ(p.XDPI(), 300);
    EXPECT_EQ(p.YDPI(), 300);
    EXPECT_EQ(p.PageWidth(), 2480);  // 210 mm
    EXPECT_EQ(p.PageHeight(), 3508); // 297 mm
    p.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(p.PageWidth(), 3508);
    EXPECT_EQ(p.PageHeight(), 2480);
    try {
        p.BeginDoc();
        FAIL();
    } catch (const EPrinter& e) {
        EXPECT_STREQ(e.what(), "Aucune imprimante n'est configurée.");
    }
    EXPECT_FALSE(p.Printing());
    EXPECT_THROW(p.EndDoc(), EPrinter);
    EXPECT_THROW(p.NewPage(), EPrinter);
}

TEST_F(PrinterTest, ChoosesTheDefaultDestinationAndKeepsTheUsersChoice) {
    EXPECT_EQ(printer_->Printers(), (std::vector<std::string>{"Bureau", "Atelier"}));
    EXPECT_EQ(printer_->PrinterIndex(), 1);
    printer_->SetPrinterIndex(0);
    EXPECT_EQ(printer_->PrinterName(), "Bureau");
    backend_->Names = {"Cave", "Bureau"};
    // The choice is kept by name: Bureau moves from index 0 to 1, and the index follows it.
    printer_->Refresh();
    EXPECT_EQ(printer_->PrinterIndex(), 1);
    backend_->Names = {"Cave"};
    backend_->Default = "";
    // With the chosen name gone and no default, the index goes to 0, the only entry.
    printer_->Refresh();
    EXPECT_EQ(printer_->PrinterIndex(), 0);
    // An out-of-range index throws and leaves the current choice unchanged.
    EXPECT_THROW(printer_->SetPrinterIndex(1), EPrinter);
    EXPECT_EQ(printer_->PrinterIndex(), 0);
}

TEST_F(PrinterTest, ResolutionAndPrintableAreaComeFromTheDestination) {
    backend_->Dpi = {600, 300};
    backend_->Sheet = {215.9, 279.4, 5, 10, 5, 12}; // Letter, left top right bottom margins
    EXPECT_EQ(printer_->XDPI(), 600);
    EXPECT_EQ(printer_->YDPI(), 300);
    // Width is 215.9 - 5 - 5 = 205.9 mm, and 205.9 / 25.4 × 600 = 4863.8, rounded to 4864; height
    // is 279.4 - 10 - 12 = 257.4 mm, which gives 3040.2 at 300 dpi.
    EXPECT_EQ(printer_->PageWidth(), 4864);  // 205.9 mm at 600 dpi
    EXPECT_EQ(printer_->PageHeight(), 3040); // 257.4 mm at 300 dpi
    printer_->SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(printer_->PageWidth(), 6080);  // 257.4 mm at 600 dpi
    EXPECT_EQ(printer_->PageHeight(), 2432); // 205.9 mm at 300 dpi

    // Measures are read from the backend on each call: zero resolutions give 300 dpi and an empty
    // sheet gives A4. A single zero takes the other axis's value, so Dpi {0, 1200} makes XDPI
    // 1200.
    backend_->Dpi = {0, 0};
    backend_->Sheet = {};
    printer_->SetOrientation(TPrinterOrientation::poPortrait);
    EXPECT_EQ(printer_->XDPI(), 300);
    EXPECT_EQ(printer_->PageHeight(), 3508);
    backend_->Dpi = {0, 1200};
    EXPECT_EQ(printer_->XDPI(), 1200);
}

TEST_F(PrinterTest, TwoPagesMakeOneJobWhoseTextReadsBack) {
    printer_->Title = "Configuration";
    // Title is passed on to the job; nothing reaches the backend before EndDoc, as the empty Jobs
    // checked below shows.
    printer_->BeginDoc();
    EXPECT_TRUE(printer_->Printing());
    EXPECT_EQ(printer_->PageNumber(), 1);
    TCanvas& cv = printer_->Canvas();
    cv.Font.Size = 12;
    cv.TextOut(600, 600, "CONFIGURATION : Traversée des Alpes");
    printer_->NewPage();
    EXPECT_EQ(printer_->PageNumber(), 2);
    cv.TextOut(600, 600, "Page : 2");
    EXPECT_TRUE(backend_->Jobs.empty());
    printer_->EndDoc();
    EXPECT_FALSE(printer_->Printing());

    ASSERT_EQ(backend_->Jobs.size(), 1u);
    const auto& job = backend_->Jobs[0];
    EXPECT_EQ(job.Destination, "Atelier");
    EXPECT_EQ(job.Title, "Configuration");
    EXPECT_EQ(printer_->LastJobId(), 1);
    EXPECT_FALSE(fs::exists(job.SubmittedPath)); // our own temporary file is gone

    const std::string info = SortieCommande("pdfinfo '" + job.Pdf + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;
    // pdftotext -layout puts a form feed between pages, so the first page's text must come before
    // the first \f and the second page's text after it.
    const std::string text = SortieCommande("pdftotext -layout '" + job.Pdf + "' -");
    const size_t first = text.find("CONFIGURATION : Traversée des Alpes");
    const size_t feed = text.find('\f');
    const size_t second = text.find("Page : 2");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, feed);
    EXPECT_LT(feed, second);
}

TEST_F(PrinterTest, TheCanvasDrawsInDotsFromTheCornerOfThePrintableArea) {
    backend_->Dpi = {300, 300};
    backend_->Sheet = {210, 297, 10, 20, 10, 20};
    printer_->SetOrientation(TPrinterOrientation::poLandscape); // 297 x 210, the margins turn too
    printer_->BeginDoc();
    TCanvas& cv = printer_->Canvas();
    cv.Brush.Color = clBlack;
    // At 300 dpi, 118 dots is 118 / 300 × 25.4 = 9.99 mm; the origin 0, 0 is the corner of the
    // printable area.
    cv.FillRect({0, 0, 118, 118}); // 10 mm square
    printer_->EndDoc();
    ASSERT_EQ(backend_->Jobs.size(), 1u);

    // 10 pixels per millimetre.
    const std::string png = folder_ + "/page";
    // -singlefile writes only the first page, to png + ".png"; at 254 dpi the 297 × 210 mm
    // landscape page is 2970 × 2100 pixels.
    ASSERT_EQ(std::system(
                  ("pdftoppm -r 254 -png -singlefile '" + backend_->Jobs[0].Pdf + "' '" + png + "'").c_str()),
              0);
    TBitmap page;
    page.LoadFromPng(png + ".png");
    EXPECT_NEAR(page.Width(), 2970, 1);
    EXPECT_NEAR(page.Height(), 2100, 1);
    const TEncre square = Encre(page, {0, 0, 600, 600});
    ASSERT_TRUE(square.Found);
    // Landscape: the left margin is the portrait top (20 mm), the top margin the portrait right (10 mm).
    EXPECT_NEAR(square.Left, 200, 1);
    EXPECT_NEAR(square.Top, 100, 1);
    // The square spans 9.99 mm × 10 = 99.9 pixels from 200 and from 100, so its last column is 299
    // and its last row 199.
    EXPECT_NEAR(square.Right, 299, 1);
    EXPECT_NEAR(square.Bottom, 199, 1);
}

TEST_F(PrinterTest, AbortAndFailedSubmissionLeaveNoDocumentBehind) {
    printer_->BeginDoc();
    // While a document is open, a second BeginDoc and an orientation change both throw, and
    // drawing continues on the same document.
    EXPECT_THROW(printer_->BeginDoc(), EPrinter);
    EXPECT_THROW(printer_->SetOrientation(TPrinterOrientation::poLandscape), EPrinter);
    printer_->Canvas().TextOut(10, 10, "abandon");
    printer_->Abort();
    EXPECT_FALSE(printer_->Printing());
    EXPECT_TRUE(backend_->Jobs.empty());

    // EndDoc raises the backend's message unchanged as the EPrinter text and still closes the
    // document.
    backend_->Failure = "L'imprimante « Atelier » ne répond pas.";
    printer_->BeginDoc();
    try {
        printer_->EndDoc();
        FAIL();
    } catch (const EPrinter& e) {
        EXPECT_EQ(std::string(e.what()), backend_->Failure);
    }
    EXPECT_FALSE(printer_->Printing());

    backend_->Failure.clear();
    printer_->BeginDoc(); // a new document after a failure
    printer_->EndDoc();
    EXPECT_EQ(backend_->Jobs.size(), 1u);
}

TEST(Printer, TheProgramsPrinterTakesTheInstalledBackend) {
    // Printer() uses whichever backend was installed last: the test backend's default Atelier,
    // then no destination once nullptr is installed.
    InstallePrinterBackend(std::make_unique<TTestPrinterBackend>(testing::TempDir()));
    EXPECT_EQ(Printer().PrinterName(), "Atelier");
    InstallePrinterBackend(nullptr);
    EXPECT_EQ(Printer().PrinterIndex(), -1);
}

} // namespace
