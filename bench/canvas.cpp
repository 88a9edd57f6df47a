// Drawing report-like rows of six cells: on preview page images (765 x 1097 at 96 dpi) and into a
// printer document (PDF at 300 dpi).
#include "printing/Impression.h"
#include "runtime/Nombres.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Printer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One thousand rows of six cells each, so every run draws 6,000 cells; the cells/s counters use
// the same 6 × Lignes.
constexpr int Lignes = 1000;

// Lays the rows out as the report does: 4 mm rows from 25 mm, a new page when less than 30 mm remain.
template <typename NouvellePage> int DessineLignes(TCanvas* canvas, NouvellePage nouvellePage) {
    // The caller hands in the first page's canvas, so the count starts at 1 and only rises when a
    // new page is asked for; y is in millimetres.
    int pages = 1;
    int32_t y = 25;
    static const char* const designations[] = {"Tente deux places", "Sac de couchage -5 °C", "Réchaud à gaz",
                                               "Popote titane",     "Veste imperméable",     "Frontale"};
    for (int i = 0; i < Lignes; ++i) {
        CaseTexte(*canvas, 'T', 1, 10, y, 60, 4, 0, 0xFFFFFF, designations[i % 6], 9, 0, 'G', 0);
        CaseTexte(*canvas, 'U', 1, 70, y, 20, 4, 0, 0xFFFFFF, "1250.0", 9, 0, 'D', 0);
        CaseTexte(*canvas, 'U', 1, 90, y, 20, 4, 0, 0xFFFFFF, "3.50", 9, 0, 'D', 0);
        CaseTexte(*canvas, 'U', 1, 110, y, 20, 4, 0, 0xFFFFFF, "2.0", 9, 0, 'D', 0);
        CaseTexte(*canvas, 'U', 1, 130, y, 20, 4, 0, 0xFFFFFF, "2500", 9, 0, 'D', 0);
        CaseTexte(*canvas, 'U', 1, 150, y, 20, 4, 0, 0xFFFFFF, "7.00", 9, 0, 'D', 0);
        y += 4;
        // With HauteurMm at 297, y after k rows is 25 + 4k and a break happens once 297 − y < 30,
        // that is at k = 61: 61 rows a page, 16 breaks for 1,000 rows, 17 pages.
        if (HauteurMm - y < 30) {
            canvas = nouvellePage();
            ++pages;
            y = 25;
        }
    }
    return pages;
}

void BM_PagesApercu(benchmark::State& state) {
    // 96 dpi expressed as pixels per millimetre (about 3.78); HauteurMm is the page height that
    // the break test in DessineLignes reads.
    PxMmX = PxMmY = 96 / 25.4L;
    HauteurMm = 297;
    int pages = 0;
    for (auto _ : state) {
        // The vector is rebuilt on each iteration, so allocating and freeing the page bitmaps is
        // timed with the drawing.
        std::vector<std::unique_ptr<TBitmap>> images;
        images.push_back(std::make_unique<TBitmap>(765, 1097));
        // Each new page is a separately allocated TBitmap held by unique_ptr, so a canvas pointer
        // already handed out stays valid when the vector grows.
        pages = DessineLignes(&images.back()->Canvas(), [&] {
            images.push_back(std::make_unique<TBitmap>(765, 1097));
            return &images.back()->Canvas();
        });
        // Reading one pixel of the last page makes the drawn result observable, so the drawing is
        // not optimised away.
        benchmark::DoNotOptimize(images.back()->Pixel(100, 100));
    }
    state.counters["pages"] = pages;
    // An iteration-invariant rate multiplies 6,000 cells by the iteration count and divides by the
    // total time.
    state.counters["cells/s"] =
        benchmark::Counter(6.0 * Lignes, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PagesApercu)->Unit(benchmark::kMillisecond);

// Takes the document and throws it away: the cost measured is drawing and writing the PDF.
class TSansImpression : public TPrinterBackend {
public:
    // Size in bytes of the last document handed to Submit.
    size_t Octets = 0;
    std::vector<std::string> Destinations() override { return {"Banc"}; }
    std::string DefaultDestination() override { return "Banc"; }
    TPrinterResolution Resolution(const std::string&) override { return {300, 300}; }
    TPrinterPaper Paper(const std::string&) override { return {210, 297, 0, 0, 0, 0}; }
    // Measures the submitted file by seeking to its end; if it cannot be opened, Octets keeps its
    // previous value.
    int32_t Submit(const std::string&, const std::string& path, const std::string&) override {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f) {
            std::fseek(f, 0, SEEK_END);
            Octets = size_t(std::ftell(f));
            std::fclose(f);
        }
        return 1;
    }
};

void BM_DocumentPdf(benchmark::State& state) {
    auto backend = std::make_unique<TSansImpression>();
    // The raw pointer is taken before ownership moves to the printer, so Octets can still be read
    // after the runs.
    TSansImpression* sortie = backend.get();
    TPrinter printer(std::move(backend));
    PxMmX = printer.XDPI() / 25.4L;
    PxMmY = printer.YDPI() / 25.4L;
    // The page height in pixels divided by pixels per millimetre, rounded, gives the millimetres
    // DessineLignes lays rows against.
    HauteurMm = int32_t(Arrondi(printer.PageHeight() / PxMmY));
    int pages = 0;
    for (auto _ : state) {
        // BeginDoc and EndDoc inside the loop: each iteration produces and submits one whole
        // document.
        printer.BeginDoc();
        pages = DessineLignes(&printer.Canvas(), [&] {
            printer.NewPage();
            return &printer.Canvas();
        });
        printer.EndDoc();
    }
    state.counters["pages"] = pages;
    // Taken from the last iteration's document.
    state.counters["PDF KiB"] = double(sortie->Octets) / 1024.0;
    state.counters["cells/s"] =
        benchmark::Counter(6.0 * Lignes, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DocumentPdf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
