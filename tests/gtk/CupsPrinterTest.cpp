/*
 * Tests the CUPS printer backend and the GTK printer set-up dialog on a live system. The first two
 * tests need a reachable print server with a queue named PDF. One checks that queue's listing,
 * resolution and A4 paper, and the empty answers for an unknown queue. The other prints two pages
 * through TPrinter and finds the resulting PDF by a unique token. The last test drives the set-up
 * dialog from a GLib timeout on a test backend. Outside CI a missing server, display or output
 * folder skips a test; under CI it fails.
 */
#include "toolkit/gtk/CupsPrinter.h"
#include "toolkit/gtk/PrinterSetupDialog.h"

#include "support/TestPrinterBackend.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <gtkmm/combobox.h>
#include <gtkmm/container.h>
#include <gtkmm/dialog.h>
#include <gtkmm/main.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/window.h>
#include <glibmm/main.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Any value of CI, even an empty one, counts as set, and that turns the skips below into failures.
bool EnCI() {
    return std::getenv("CI") != nullptr;
}

// Printing needs the local print server; outside CI its absence only skips.
#define EXIGE_CUPS()                                                                                         \
    do {                                                                                                     \
        if (!ServeurCupsJoignable()) {                                                                       \
            if (EnCI()) FAIL() << "no CUPS server answers";                                                  \
            GTEST_SKIP() << "no CUPS server answers";                                                        \
        }                                                                                                    \
    } while (0)

TEST(CupsPrinter, ThePdfQueueIsListedWithItsResolutionAndPaper) {
    EXIGE_CUPS();
    TCupsPrinterBackend cups;
    const auto names = cups.Destinations();
    ASSERT_NE(std::find(names.begin(), names.end(), "PDF"), names.end());
    EXPECT_EQ(cups.DefaultDestination(), "PDF");
    const TPrinterResolution r = cups.Resolution("PDF");
    EXPECT_EQ(r.X, 300);
    EXPECT_EQ(r.Y, 300);
    const TPrinterPaper p = cups.Paper("PDF");
    EXPECT_NEAR(p.Width, 210, 0.5);
    EXPECT_NEAR(p.Height, 297, 0.5);
    // An unknown queue gives a zero resolution and zero paper rather than an exception; only
    // Submit throws for it.
    EXPECT_EQ(cups.Resolution("NoSuchQueue").X, 0);
    EXPECT_EQ(cups.Paper("NoSuchQueue").Width, 0);
    EXPECT_THROW(cups.Submit("NoSuchQueue", "/dev/null", "x"), EPrinter);
}

TEST(CupsPrinter, ADocumentOfTwoPagesComesOutOfThePdfQueue) {
    EXIGE_CUPS();
    const char* dir = std::getenv("RANDOSAC_PDF_DIR");
    if (!dir) {
        if (EnCI()) FAIL() << "RANDOSAC_PDF_DIR is not set";
        GTEST_SKIP() << "RANDOSAC_PDF_DIR is not set";
    }
    auto backend = std::make_unique<TCupsPrinterBackend>();
    TCupsPrinterBackend* cups = backend.get();
    TPrinter printer(std::move(backend));
    const auto& names = printer.Printers();
    const auto pdf = std::find(names.begin(), names.end(), "PDF");
    ASSERT_NE(pdf, names.end());
    // The position of PDF in Printers() is the index SetPrinterIndex takes.
    printer.SetPrinterIndex(int32_t(pdf - names.begin()));
    EXPECT_EQ(printer.XDPI(), 300);
    // 3508 is A4's height in dots at 300 dpi: 297 / 25.4 × 300 ≈ 3507.9, hence the tolerance of 2.
    EXPECT_NEAR(printer.PageHeight(), 3508, 2);

    // Taken before printing, so the search below can tell the PDF written by this job from older
    // ones.
    const auto start = fs::file_time_type::clock::now();
    // The steady clock count makes the token differ between runs, so a PDF left by an earlier run
    // cannot match.
    const std::string token =
        "Randosac" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    printer.Title = "Essai " + token;
    printer.BeginDoc();
    printer.Canvas().Font.Size = 12;
    printer.Canvas().TextOut(300, 300, "Première page " + token);
    printer.NewPage();
    printer.Canvas().TextOut(300, 300, "Deuxième page");
    printer.EndDoc();
    EXPECT_GT(printer.LastJobId(), 0);

    // Other tests may print at the same time: ours is the new PDF that holds the token.
    std::string text;
    // The active-job count is passed as a callable so that each call reads the queue anew; text
    // receives what was found in the PDF.
    fs::path ours = PdfDeLaFile([&] { return cups->ActiveJobs("PDF"); }, dir, start, token, "", text);
    // Checked after the search, so the job must have left the queue by then.
    ASSERT_EQ(cups->ActiveJobs("PDF"), 0);
    ASSERT_FALSE(ours.empty()) << "no PDF with " << token << " in " << dir;
    EXPECT_NE(text.find("Première page " + token), std::string::npos) << text;
    EXPECT_NE(text.find("Deuxième page"), std::string::npos) << text;
    // pdfinfo pads its labels to a fixed column, so the page count is matched together with those
    // spaces.
    EXPECT_NE(SortieCommande("pdfinfo '" + ours.string() + "'").find("Pages:           2"),
              std::string::npos);
}

// The static initializer calls gtk_init_check once per process; with no display every later call
// gives the same false without retrying. gtkmm's internals are set up only after GTK itself has
// started.
bool GtkPret() {
    static const bool ok = [] {
        int argc = 0;
        char** argv = nullptr;
        if (!gtk_init_check(&argc, &argv)) return false;
        Gtk::Main::init_gtkmm_internals();
        return true;
    }();
    return ok;
}

// Depth-first search by widget name: the widget itself is checked first, then each container's
// children in order, and nullptr comes back when no widget matches.
Gtk::Widget* Cherche(Gtk::Widget* w, const std::string& name) {
    if (w->get_name() == name) return w;
    if (auto* c = dynamic_cast<Gtk::Container*>(w))
        for (Gtk::Widget* child : c->get_children())
            if (Gtk::Widget* found = Cherche(child, name)) return found;
    return nullptr;
}

// Answers the set-up dialog once it is shown: destination, orientation, then the button.
void Repond(int index, bool paysage, int response) {
    // Polls every 20 ms; returning true keeps the timeout and false removes it once the dialog is
    // answered. It must be set up before ExecutePrinterSetupDialog, which blocks until the dialog
    // responds.
    Glib::signal_timeout().connect(
        [=] {
            for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                auto* dialog = dynamic_cast<Gtk::Dialog*>(w);
                if (!dialog || !dialog->get_visible() ||
                    dialog->get_title() != "Configuration de l'impression")
                    continue;
                static_cast<Gtk::ComboBox*>(Cherche(dialog, "Imprimante"))->set_active(index);
                static_cast<Gtk::RadioButton*>(Cherche(dialog, paysage ? "Paysage" : "Portrait"))
                    ->set_active(true);
                dialog->response(response);
                return false;
            }
            return true;
        },
        20);
}

TEST(PrinterSetupDialog, KeepsTheChosenDestinationAndOrientationOnlyOnOk) {
    if (!GtkPret()) {
        if (EnCI()) FAIL() << "no X display";
        GTEST_SKIP() << "no X display";
    }
    TPrinter printer(std::make_unique<TTestPrinterBackend>(testing::TempDir()));
    // The test backend starts on its second destination, index 1.
    ASSERT_EQ(printer.PrinterIndex(), 1);

    Repond(0, true, Gtk::RESPONSE_CANCEL);
    // Cancel leaves the index and the orientation as they were, even though the dialog had been
    // set to index 0 and landscape.
    EXPECT_FALSE(ExecutePrinterSetupDialog(printer));
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poPortrait);

    Repond(0, true, Gtk::RESPONSE_OK);
    EXPECT_TRUE(ExecutePrinterSetupDialog(printer));
    EXPECT_EQ(printer.PrinterName(), "Bureau");
    EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poLandscape);
    // 7016 is A4's 297 mm across at 600 dpi: 297 / 25.4 × 600 ≈ 7015.7.
    EXPECT_EQ(printer.PageWidth(), 7016); // A4 across at 600 dpi

    // Back to portrait on the other destination, so the orientation is shown to follow the radio
    // button on each OK.
    Repond(1, false, Gtk::RESPONSE_OK);
    EXPECT_TRUE(ExecutePrinterSetupDialog(printer));
    EXPECT_EQ(printer.PrinterName(), "Atelier");
    EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poPortrait);
}

} // namespace
