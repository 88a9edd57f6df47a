// The tree's editing commands on catalogues of 10,000 and 100,000 entries: deleting an entry used by
// configuration rows, renaming a category of 10,000 items, dropping it into another category, sorting the
// whole tree. Each runs with its write of the catalogue (ecriture:1) and without it (ecriture:0: the data
// folder cannot be created, so the write gives up before writing anything); the write alone is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "support/Headless.h"
#include "ui/Arborescence.h"
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

constexpr int TailleGros = 10000; // the items of the category that is renamed and moved

// Every question is answered Yes.
class Oui : public THeadless {
public:
    TModalResult MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override {
        return mrYes;
    }
};

// A catalogue of n entries: 10,000 in base/gros, the others 100 to a category "rayon k/etagere j"; the
// main window's tree built from it, every category collapsed; the data folder a temporary one.
struct Catalogue {
    Oui ws;
    TDossierTemporaire dossier;
    std::unique_ptr<TFntrPrinc> f;

    Catalogue(int n, bool ecriture) {
        SetWidgetSet(&ws);
        FixeSepDecimal('.');
        RepDonnees = ecriture ? dossier.Chemin() : dossier.Chemin() + "absent/ici/";
        RepImages = dossier.Chemin();
        Elements.clear();
        // Room for the entry put back after each deletion: the array never moves under the tree.
        Elements.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) {
            TElement e;
            e.Genre = 1;
            e.Id = i + 1;
            e.Designation = "article " + std::to_string(i);
            e.Categorie = i < TailleGros ? "base/gros"
                                         : "rayon " + std::to_string(i / 1000) + "/etagere " +
                                               std::to_string(i / 100 % 10);
            e.Marque = "marque";
            e.Poids = 100 + i % 900;
            e.Volume = i % 3000;
            Elements.push_back(e);
        }
        f = std::make_unique<TFntrPrinc>();
        f->RemplitArborescence();
    }
    ~Catalogue() {
        f.reset();
        Elements.clear();
        Elements.shrink_to_fit();
        SetWidgetSet(nullptr);
    }
    // Runs the command; without the write, the write's refusal ends it.
    template <class F> static void Commande(F f) {
        try {
            f();
        } catch (const EInOutError&) {
        }
    }
    TTreeNode* Noeud(const std::string& chemin) {
        for (TTreeNode* n : f->Arborescence->Items().InOrder())
            if (CheminNoeud(n) == chemin) return n;
        return nullptr;
    }
};

void BM_Ecriture(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        EnregistreElements(*c.f->Arborescence);
}
BENCHMARK(BM_Ecriture)->Arg(10000)->Arg(100000)->ArgName("entrees")->Unit(benchmark::kMillisecond);

// An entry in the middle of the catalogue, used by two bag rows and one worn row among 100 rows of each
// list, deleted; put back untimed.
void BM_SuppressionElement(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)), state.range(1) != 0);
    TFntrPrinc& f = *c.f;
    const size_t milieu = Elements.size() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        TElement& e = Elements[milieu];
        TTreeNode* categorie = c.Noeud(e.Categorie);
        TTreeNode* n = nullptr;
        for (TTreeNode* m = categorie->GetFirstChild(); m && !n; m = m->GetNextSibling())
            if (m->Data == &e) n = m;
        f.ListeSac->Items().Clear();
        f.ListeSurSoi->Items().Clear();
        for (int i = 0; i < 100; ++i)
            for (TListView* l : {f.ListeSac, f.ListeSurSoi}) {
                const bool lui = i == 50 || (l == f.ListeSac && i == 10);
                TListItem* r = l->Items().Add();
                r->Data = lui ? &e : &Elements[static_cast<size_t>(i)];
                r->SetCaption(static_cast<TElement*>(r->Data)->Designation);
                for (const char* s : {"1", "100", "0.10"})
                    r->SubItems().Add(s);
            }
        const TElement copie = e;
        f.Arborescence->SetSelected(n);
        SetFocusedControl(f.Arborescence);
        state.ResumeTiming();

        c.Commande([&] { f.ActionSupprimerExecute(f.ActionSupprimer); });

        state.PauseTiming();
        // The entry comes back at the end of the array, its node last in its category.
        Elements.push_back(copie);
        TTreeNode* r = f.Arborescence->Items().AddChildObject(categorie, copie.Designation, &Elements.back());
        r->SetImageIndex(ImgElement);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SuppressionElement)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"entrees", "ecriture"})
    ->Unit(benchmark::kMillisecond);

// base/gros renamed in place, in turn to grosse and back.
void BM_RenommeCategorie(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)), state.range(1) != 0);
    TFntrPrinc& f = *c.f;
    TTreeNode* gros = c.Noeud("base/gros");
    bool aller = true;
    for (auto _ : state) {
        f.Arborescence->SetSelected(gros);
        f.ActionRenommerExecute(f.ActionRenommer);
        const std::string nom = aller ? "grosse" : "gros";
        c.Commande([&] { f.Arborescence->EndEditFromWidget(gros, nom, false); });
        // Without the write the edit ended early: the node takes its name as it would have.
        gros->SetText(nom);
        aller = !aller;
    }
}
BENCHMARK(BM_RenommeCategorie)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"entrees", "ecriture"})
    ->Unit(benchmark::kMillisecond);

// base/gros dropped into another top-level category, in turn there and back into base.
void BM_DepotCategorie(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)), state.range(1) != 0);
    TFntrPrinc& f = *c.f;
    TTreeNode* gros = c.Noeud("base/gros");
    TTreeNode* base = c.Noeud("base");
    TTreeNode* ailleurs = f.Arborescence->Items().AddChild(nullptr, "ailleurs");
    ailleurs->SetImageIndex(ImgDossierFerme);
    bool aller = true;
    for (auto _ : state) {
        f.NoeudClic = gros;
        f.NoeudCible = aller ? ailleurs : base;
        c.Commande([&] { f.ArborescenceDragDrop(f.Arborescence, f.Arborescence, 0, 0); });
        aller = !aller;
    }
}
BENCHMARK(BM_DepotCategorie)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"entrees", "ecriture"})
    ->Unit(benchmark::kMillisecond);

// The whole tree sorted and written; every level shuffled untimed before each sort.
void BM_TriAlpha(benchmark::State& state) {
    Catalogue c(static_cast<int>(state.range(0)), state.range(1) != 0);
    TFntrPrinc& f = *c.f;
    for (auto _ : state) {
        state.PauseTiming();
        // The levels' last child first: no level is in order any more.
        for (TTreeNode* n : std::vector<TTreeNode*>(f.Arborescence->Items().InOrder()))
            if (n->Count() > 1) n->GetLastChild()->MoveTo(n->GetFirstChild(), TNodeAttachMode::naInsert);
        state.ResumeTiming();
        c.Commande([&] { f.TriAlphaClick(f.TriAlpha); });
    }
}
BENCHMARK(BM_TriAlpha)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"entrees", "ecriture"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
