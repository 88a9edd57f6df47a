// The report of a configuration of 1,000 rows: the preview (every page drawn, the first one shown) with
// the memory it holds while open, and the print command (the whole document written as a PDF at 600 dpi
// and handed to the print system).
#include "inventory/Elements.h"
#include "support/TestPrinterBackend.h"
#include "toolkit/Printer.h"
#include "ui/FntrBase.h"
#include "ui/FntrImpr.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Lignes = 1000;

// Keeps only the size of each document: the cost measured is the report and the PDF.
class TImprimanteBanc : public TTestPrinterBackend {
public:
    TImprimanteBanc() : TTestPrinterBackend(std::filesystem::temp_directory_path().string()) {}
    size_t Octets = 0;
    int32_t Submit(const std::string&, const std::string& path, const std::string&) override {
        std::error_code ec;
        Octets = size_t(std::filesystem::file_size(path, ec));
        return 1;
    }
};

// The two windows the report needs, with 1,000 rows: in each list a header every 50 rows, nine pieces of
// equipment for one food.
struct TConfiguration {
    TFntrPrinc Princ;
    TFntrImpr Impr;

    TConfiguration() {
        FntrPrinc = &Princ;
        FntrImpr = &Impr;
        Elements.clear();
        for (int i = 0; i < 100; ++i) {
            TElement e;
            e.Genre = i % 10 == 0 ? 0 : 1;
            e.Id = i + 1;
            e.Designation = (e.Genre ? "Affaire n° " : "Aliment n° ") + std::to_string(i + 1);
            e.Poids = 12.5L * (i + 1);
            e.Volume = 250 * (i + 1);
            e.Energie = 350;
            e.Glucides = 60;
            e.Lipides = 25;
            e.Proteines = 15;
            Elements.push_back(e);
        }
        for (int i = 0; i < Lignes; ++i) {
            TListView& liste = i < Lignes / 2 ? *Princ.ListeSac : *Princ.ListeSurSoi;
            TListItem* l = liste.Items().Add();
            if (i % 50 == 0) {
                l->SetCaption("En-tête " + std::to_string(i / 50 + 1));
                l->SetImageIndex(ImgEnTete);
                continue;
            }
            TElement& e = Elements[size_t(i % 100)];
            l->SetCaption(e.Designation);
            l->SubItems().Add(i % 3 == 0 ? "2.5" : "1");
            l->SubItems().Add("0");
            l->SubItems().Add("0.00");
            l->Data = &e;
        }
    }
    ~TConfiguration() {
        FntrPrinc = nullptr;
        FntrImpr = nullptr;
        Elements.clear();
    }
};

// Heap in use, mapped blocks included.
size_t TasUtilise() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_RapportApercu(benchmark::State& state) {
    TConfiguration conf;
    size_t pages = 0, tenu = 0, images = 0;
    for (auto _ : state) {
        const size_t avant = TasUtilise();
        conf.Impr.FormShow(nullptr);
        pages = conf.Impr.PagesPrevisu.size();
        // What the open preview holds: its pages, the page shown, the rest of the report's drawing.
        state.PauseTiming();
        tenu = TasUtilise() - avant;
        images = conf.Impr.ImgImpr->Picture().Bitmap().Octets();
        for (const auto& p : conf.Impr.PagesPrevisu)
            images += p->Octets();
        state.ResumeTiming();
        TCloseAction a = TCloseAction::caHide;
        conf.Impr.FormClose(nullptr, a);
    }
    state.counters["pages"] = double(pages);
    state.counters["held MiB"] = double(tenu) / (1 << 20);
    state.counters["images MiB"] = double(images) / (1 << 20);
    state.counters["rows/s"] = benchmark::Counter(Lignes, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RapportApercu)->Unit(benchmark::kMillisecond);

void BM_RapportPdf(benchmark::State& state) {
    TConfiguration conf;
    auto backend = std::make_unique<TImprimanteBanc>();
    TImprimanteBanc* banc = backend.get();
    InstallePrinterBackend(std::move(backend));
    for (auto _ : state)
        conf.Princ.ActionImprimerExecute(nullptr);
    state.counters["pages"] = conf.Impr.NumPage;
    state.counters["PDF KiB"] = double(banc->Octets) / 1024.0;
    state.counters["rows/s"] = benchmark::Counter(Lignes, benchmark::Counter::kIsIterationInvariantRate);
    InstallePrinterBackend(nullptr);
}
BENCHMARK(BM_RapportPdf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
