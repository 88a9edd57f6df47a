// One search step over a catalogue tree of 100,000 nodes whose only match is the last node, with the
// number of allocations a step makes (none may come from the nodes it passes over).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "inventory/Elements.h"
#include "toolkit/TreeView.h"
#include "ui/Chercher.h"
#include "ui/FntrBase.h"

namespace {
std::atomic<long> Allocations{0};
} // namespace

// Counting replacements of the global allocation functions (GCC pairs them with malloc and free wrongly
// once inlined).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// 1,000 categories of 99 entries each, collapsed; the last entry alone holds the text searched for.
struct Arbre {
    TFntrPrinc f;
    TFntrCherche c;
    TTreeNode* dernier = nullptr;

    Arbre() {
        FntrPrinc = &f;
        TTreeNodes& n = f.Arborescence->Items();
        for (int i = 0; i < 1000; ++i) {
            TTreeNode* cat = n.AddChild(nullptr, "Catégorie " + std::to_string(i));
            cat->SetImageIndex(ImgDossierFerme);
            for (int j = 0; j < 99; ++j) {
                TTreeNode* e = n.AddChild(cat, "Article de randonnée " + std::to_string(i * 99 + j));
                e->SetImageIndex(ImgElement);
                dernier = e;
            }
        }
        dernier->SetText("Tente légère 2 places");
        c.txCherche->SetText("TENTE");
    }
    ~Arbre() {
        f.Arborescence->Items().Clear();
        FntrPrinc = nullptr;
    }
};

void BM_EtapeDeRecherche(benchmark::State& state) {
    Arbre a;
    if (a.f.Arborescence->Items().Count() != 100000) {
        state.SkipWithError("the tree does not hold 100,000 nodes");
        return;
    }
    long allocations = 0;
    for (auto _ : state) {
        a.c.txChercheChange(nullptr); // from the first node
        const long avant = Allocations.load(std::memory_order_relaxed);
        a.c.SuivantClick(nullptr);
        allocations += Allocations.load(std::memory_order_relaxed) - avant;
        if (a.f.Arborescence->Selected() != a.dernier) {
            state.SkipWithError("the last node was not found");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["allocations par étape"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_EtapeDeRecherche)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
