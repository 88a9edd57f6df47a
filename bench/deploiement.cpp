// Opening a category of 10,000 entries in the main window's tree, with the GTK widget set, in a catalogue
// of 100,000 entries (the others under 8 x 6 x 5 categories): from the click on its expander until GTK is
// idle again, so that the view's sizing of the new rows and their drawing are counted. Closing it between
// two runs is not counted. And sorting that whole tree while it shows, that category open: every level of
// categories is out of order, each is told to the view as it is reordered. Needs an X display (DISPLAY).
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Repos.h"
#include "inventory/Elements.h"
#include "support/DossierTemporaire.h"
#include "toolkit/Forms.h"
#include "toolkit/gtk/GtkWidgetSet.h"
#include "toolkit/gtk/ImagesPixbuf.h"
#include "ui/Arborescence.h"
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

constexpr int TailleGros = 10000;

// n entries: the first 10,000 in "Gros", the others spread, one food in ten.
void EcritCatalogue(const fs::path& fichier, int n) {
    std::ofstream f(fichier, std::ios::binary);
    for (int i = 0; i < n; ++i) {
        int c = i % 240;
        bool aliment = i % 10 == 0;
        f << (aliment ? 0 : 1) << '\t' << 1000 + i << "\tArticle " << i << '\t';
        if (i < TailleGros)
            f << "Gros";
        else
            f << "Cat" << c / 30 << "/Sous" << c / 5 % 6 << "/Rayon" << c % 5;
        f << "\tMarque\tRef " << i << '\t' << (aliment ? "350\t60\t10\t12" : "0\t0\t0\t0")
          << "\tUn commentaire\tBon\t" << (i % 900) + 12.5 << '\t' << i % 5000 << "\thttps://example.org/"
          << i << "\r\n";
    }
}

// The main window shown on a catalogue of n entries in the folder; false without an X display.
bool Fenetre(benchmark::State& state, const TDossierTemporaire& dossier) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display");
        return false;
    }
    static TGtkWidgetSet* ws = new TGtkWidgetSet();
    SetWidgetSet(ws);
    InstalleImagesGdkPixbuf();
    fs::create_directories(fs::path(dossier.Chemin()) / "Data");
    EcritCatalogue(fs::path(dossier.Chemin()) / "Data" / "Elements.txt", static_cast<int>(state.range(0)));
    SimuleCheminExecutable(dossier.Chemin() + "randosac");
    Application.Reset();
    Application.CreateForm(FntrPrinc);
    FntrPrinc->Show();
    JusquAuRepos();
    return true;
}

void Ferme() {
    Application.Reset();
    JusquAuRepos();
    SimuleCheminExecutable({});
}

void BM_DeploiementCategorie(benchmark::State& state) {
    TDossierTemporaire dossier;
    if (!Fenetre(state, dossier)) return;
    TTreeNode* gros = nullptr;
    for (TTreeNode* n = FntrPrinc->Arborescence->Items().GetFirstNode(); n && !gros; n = n->GetNextSibling())
        if (n->Text() == "Gros") gros = n;
    auto* vue = GTK_TREE_VIEW(WidgetDe(*FntrPrinc->Arborescence));
    GtkTreePath* chemin = gtk_tree_path_new_from_indices(gros ? gros->Index() : 0, -1);
    if (!gros || !gtk_widget_get_mapped(GTK_WIDGET(vue))) {
        state.SkipWithError("no category to open");
    } else {
        for (auto _ : state) {
            auto debut = std::chrono::steady_clock::now();
            gtk_tree_view_expand_row(vue, chemin, FALSE);
            JusquAuRepos();
            auto fin = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
            if (!gros->Expanded()) {
                state.SkipWithError("the category did not open");
                break;
            }
            gtk_tree_view_collapse_row(vue, chemin);
            JusquAuRepos();
        }
    }
    gtk_tree_path_free(chemin);
    state.SetLabel(std::to_string(state.range(0)) + " entries, 10,000 in the category");
    Ferme();
}

BENCHMARK(BM_DeploiementCategorie)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TriArbreAffiche(benchmark::State& state) {
    TDossierTemporaire dossier;
    if (!Fenetre(state, dossier)) return;
    // Built from the entries taken backwards, the tree has every level of categories in reverse order (the
    // items are sorted into their category as they come).
    std::reverse(Elements.begin(), Elements.end());
    TTreeView& arbre = *FntrPrinc->Arborescence;
    for (auto _ : state) {
        arbre.Items().Clear();
        RemplitArborescence(arbre);
        JusquAuRepos();
        for (TTreeNode* n = arbre.Items().GetFirstNode(); n; n = n->GetNextSibling())
            if (n->Text() == "Gros") n->Expand();
        JusquAuRepos();
        auto debut = std::chrono::steady_clock::now();
        arbre.AlphaSort();
        JusquAuRepos();
        auto fin = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    state.SetLabel(std::to_string(state.range(0)) + " entries, 10,000 in the open category");
    Ferme();
}

BENCHMARK(BM_TriArbreAffiche)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
