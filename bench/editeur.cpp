// The entry editor's validation on catalogues of 10,000 and 100,000 entries: in change mode (the node,
// the rows of both lists, the totals, the food summary and the catalogue file), and in add mode (the
// entry appended, every node and row relinked across the growth of the catalogue).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

namespace {

namespace fs = std::filesystem;

// n entries in 240 categories, the tree built from them, 500 rows in each list.
struct Catalogue {
    TFntrPrinc f;
    TFntrElem e;
    fs::path dossier;

    // Elements is sized once by assign, then filled in place, before any tree node or list row
    // stores a pointer to an entry. The folder name carries n, so the 10,000 and 100,000 cases
    // each get their own folder, which becomes the data folder.
    explicit Catalogue(int n) {
        FixeSepDecimal('.');
        dossier = fs::temp_directory_path() / ("randosac-bench-editeur-" + std::to_string(n));
        fs::create_directories(dossier);
        RepDonnees = dossier.string() + "/";
        RepImages = RepDonnees + "Img/";
        Elements.assign(static_cast<size_t>(n), {});
        for (int i = 0; i < n; ++i) {
            TElement& x = Elements[static_cast<size_t>(i)];
            x.Id = i * 7 + 1;
            x.Genre = i % 4 ? 1 : 0;
            x.Designation = "Article " + std::to_string(i);
            x.Categorie = "Catégorie " + std::to_string(i % 8) + "/Rayon " + std::to_string(i % 30);
            x.Marque = "Marque";
            x.Poids = 100 + i % 900;
            x.Volume = i % 5000;
            x.Energie = 350;
        }
        f.RemplitArborescence();
        for (TListView* l : {f.ListeSac, f.ListeSurSoi})
            for (int i = 0; i < 500; ++i) {
                // With n = 10,000, row i shows entry 13·i (row 1 is entry 13, row 499 is entry
                // 6,487), the same entries in both lists.
                TElement& x = Elements[static_cast<size_t>(i * 13 % n)];
                TListItem* r = l->Items().Add();
                r->Data = &x;
                r->SetCaption(x.Designation);
                r->SubItems().Add("1");
                r->SubItems().Add("0");
                r->SubItems().Add("0.00");
            }
        // The editor and its validation reach the windows through these globals.
        FntrPrinc = &f;
        FntrElem = &e;
    }
    // The globals are cleared first, then rows and nodes, which point into Elements, before
    // Elements itself.
    ~Catalogue() {
        FntrPrinc = nullptr;
        FntrElem = nullptr;
        f.ListeSac->Items().Clear();
        f.ListeSurSoi->Items().Clear();
        f.Arborescence->Items().Clear();
        Elements.clear();
        fs::remove_all(dossier);
    }
};

void BM_ValidationModification(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)));
    TTreeNode* noeud = nullptr;
    // Walks every node and keeps the one whose data is entry 13, which is also row 1 of each list.
    for (TTreeNode* n : c.f.Arborescence->Items().InOrder())
        if (n->Data == &Elements[13]) noeud = n;
    c.f.Arborescence->SetSelected(noeud);
    int tour = 0;
    for (auto _ : state) {
        ModeEdition = Modif;
        c.e.ElementEdite = &Elements[13];
        c.e.FormShow(nullptr);
        // Alternating values, 12.5 on odd rounds and 13.5 on even ones, so the weight differs from
        // the previous round's.
        c.e.edPoids->SetText(++tour % 2 ? "12.5" : "13.5");
        c.e.ValiderClick(nullptr);
    }
    // Counted as n entries per round, so the rate reads in catalogue entries per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValidationModification)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ValidationAjout(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)));
    // Nothing is removed between rounds, so after k rounds the catalogue holds n + k entries.
    for (auto _ : state) {
        ModeEdition = Ajout;
        c.e.FormShow(nullptr);
        c.e.edDesign->SetText("Nouveau");
        c.e.edPoids->SetText("20");
        c.e.ValiderClick(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValidationAjout)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
