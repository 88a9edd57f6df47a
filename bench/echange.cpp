// Exchanging entries: importing 10,000 entries into a catalogue of 100,000 (the links detached, the file
// read, the links attached again, the tree rebuilt), and exporting 10,000 selected entries: without photos,
// with a photo for one in ten into a new folder, and the same replacing an earlier export.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "inventory/Donnees.h"
#include "inventory/Echange.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "runtime/TexteFichier.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "ui/Arborescence.h"

namespace {

namespace fs = std::filesystem;

constexpr int Catalogue = 100000;
constexpr int Echange = 10000;

// Entry i: Id 7 * i + 1, under one of 240 three-level categories, with the fields most entries fill.
TElement Article(int i) {
    TElement e;
    e.Genre = i % 5 != 0;
    e.Id = 7 * i + 1;
    e.Designation = "Article " + std::to_string(i * 7919 % 1000003);
    e.Categorie = "Catégorie " + std::to_string(i % 8) + "/Sous-catégorie " + std::to_string(i % 6) +
                  "/Rayon " + std::to_string(i % 5);
    e.Marque = "Marque " + std::to_string(i % 97);
    e.Reference = "Réf " + std::to_string(i % 1013);
    e.Commentaire = i % 3 ? "" : std::string("Première ligne\0seconde ligne", 28);
    e.Etat = "Bon";
    e.Poids = (i % 10000) / 10.0L;
    e.Volume = i % 4000;
    if (i % 4 == 0) e.Lien = "https://example.org/article/" + std::to_string(i);
    return e;
}

// A data folder with its photo folder, and an export file of 10,000 entries beside the catalogue's.
struct Dossier {
    std::string chemin;
    std::string fichierImport;
    Dossier() {
        FixeSepDecimal('.');
        std::string modele = (fs::temp_directory_path() / "randosac-bench-XXXXXX").string();
        if (!mkdtemp(modele.data())) std::abort();
        chemin = modele + "/";
        RepDonnees = chemin + "Data/";
        RepImages = RepDonnees + "Img/";
        fs::create_directories(RepImages);
        fichierImport = chemin + "import.xpl";
        EcrivainTexte w;
        w.Cree(fichierImport);
        for (int i = Catalogue; i < Catalogue + Echange; ++i)
            w.Ecrit(LigneElement(Article(i)) + "\n");
        w.Ferme();
    }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(chemin, ec);
    }
};

// The catalogue in its sorted tree, with a configuration of 200 and 100 rows.
struct Fenetre {
    TTreeView arbo;
    TListView sac, surSoi;
    Fenetre() {
        Elements.clear();
        for (int i = 0; i < Catalogue; ++i)
            Elements.push_back(Article(i));
        arbo.SortType = TSortType::stText;
        RemplitArborescence(arbo);
        for (int i = 0; i < 300; ++i)
            (i < 200 ? sac : surSoi).Items().Add()->Data =
                &Elements[static_cast<size_t>(i) * 331 % Catalogue];
    }
};

void BM_Import(benchmark::State& st) {
    Dossier d;
    Fenetre f;
    for (auto _ : st) {
        DetacheNoeuds(f.arbo, f.sac, f.surSoi);
        LitElements(d.fichierImport, 'I');
        RattacheNoeuds(f.arbo, f.sac, f.surSoi);
        f.arbo.Items().Clear();
        RemplitArborescence(f.arbo);
        st.PauseTiming();
        if (Elements.size() != Catalogue + Echange) st.SkipWithError("import incomplete");
        // Back to the catalogue alone; the rows point at entries that stay.
        Elements.resize(Catalogue);
        f.arbo.Items().Clear();
        RemplitArborescence(f.arbo);
        st.ResumeTiming();
    }
}

// One item node in ten selected, in tree order. Argument 0: no photos; 1: photos of 12 kB for one selected
// entry in ten, into a new folder; 2: the same over an earlier export (replacing a file costs the file
// system more than creating one).
void BM_Export(benchmark::State& st) {
    Dossier d;
    Fenetre f;
    f.arbo.MultiSelect = true;
    int n = 0;
    for (TTreeNode* noeud : f.arbo.Items().InOrder())
        if (noeud->Data && n++ % 10 == 0) noeud->SetMultiSelected(true);
    if (st.range(0)) {
        const std::string photo(12 * 1024, 'j');
        for (size_t i = 0; i < f.arbo.Selections().size(); i += 10) {
            const auto* e = static_cast<const TElement*>(f.arbo.Selections()[i]->Data);
            EcrivainTexte w;
            w.Cree(RepImages + "El" + std::to_string(e->Id) + ".jpg");
            w.Ecrit(photo);
            w.Ferme();
        }
    }
    const std::string fichier = d.chemin + "envoi/export.xpl";
    fs::create_directories(d.chemin + "envoi");
    for (auto _ : st) {
        if (st.range(0) == 1) {
            st.PauseTiming();
            fs::remove_all(d.chemin + "envoi/Img");
            st.ResumeTiming();
        }
        ExporteElements(fichier, f.arbo);
    }
    st.counters["selected"] = static_cast<double>(f.arbo.SelectionCount());
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
