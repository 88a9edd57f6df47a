// The totals, the food summary and a drop from the tree on configuration lists of 1,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "inventory/Elements.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

namespace {

// 1,000 entries, one in three food; rows of 1,000 of them (one header in 20) in each list of the window.
struct Configuration {
    TFntrPrinc f;

    Configuration() {
        FixeSepDecimal('.');
        Elements.assign(1000, {});
        for (int i = 0; i < 1000; ++i) {
            TElement& e = Elements[static_cast<size_t>(i)];
            e.Id = i + 1;
            e.Genre = i % 3 == 0 ? 0 : 1;
            e.Designation = "Article " + std::to_string(i);
            e.Poids = i % 700 + 0.6L;
            e.Volume = i % 3000;
            e.Energie = 350;
            e.Glucides = 60;
            e.Lipides = 12;
            e.Proteines = 15;
        }
        for (TListView* l : {f.ListeSac, f.ListeSurSoi})
            for (int i = 0; i < 1000; ++i) {
                TListItem* r = l->Items().Add();
                if (i % 20 == 0) {
                    r->SetCaption("En-tête " + std::to_string(i));
                    r->SetImageIndex(ImgEnTete);
                    continue;
                }
                TElement& e = Elements[static_cast<size_t>(i)];
                r->Data = &e;
                r->SetCaption(e.Designation);
                const std::string q = i % 2 ? "2.5" : "1";
                r->SubItems().Add(q);
                r->SubItems().Add("0");
                r->SubItems().Add("0.00");
            }
        TTreeNode* n = f.Arborescence->Items().AddChildObject(nullptr, "Article 7", &Elements[7]);
        n->SetImageIndex(ImgElement);
        f.Arborescence->SetSelected(n);
    }
    ~Configuration() {
        f.ListeSac->Items().Clear();
        f.ListeSurSoi->Items().Clear();
        f.Arborescence->Items().Clear();
        Elements.clear();
    }
};

void BM_CalculeTotaux(benchmark::State& state) {
    Configuration c;
    for (auto _ : state) {
        CalculeTotaux(*c.f.ListeSac, *c.f.edTotPSa, *c.f.edTotVSa);
        // A different text each round, so that setting the fields is never skipped as unchanged.
        c.f.edTotPSa->SetText({});
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CalculeTotaux)->Unit(benchmark::kMicrosecond);

void BM_CalculeNourriture(benchmark::State& state) {
    Configuration c;
    for (auto _ : state)
        c.f.CalculeNourriture();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CalculeNourriture)->Unit(benchmark::kMicrosecond);

// A drop in the middle of the bag's 1,000 rows: the row inserted, the bag's totals and the modified mark
// (food of both lists). The row is taken out again untimed.
void BM_DepotDansListe(benchmark::State& state) {
    Configuration c;
    TListView& sac = *c.f.ListeSac;
    const int y = sac.HeaderHeight + 500 * sac.RowHeight + 1;
    for (auto _ : state) {
        c.f.ListeSacDragDrop(&sac, c.f.Arborescence, 10, y);
        state.PauseTiming();
        sac.Items().Delete(500);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DepotDansListe)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
