// A configuration of 1,000 rows loaded and saved against catalogues of 10,000 and 100,000 entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierConfig.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "ui/Arborescence.h"

namespace {

namespace fs = std::filesystem;

// The catalogue in its tree, and a file of 1,000 rows (one header in 20) naming entries at random.
struct Configuration {
    // Temporary folder, removed with everything in it by the destructor.
    fs::path dossier;
    std::string fichier;
    TTreeView arbo;
    TListView sac, surSoi;

    explicit Configuration(int n) {
        FixeSepDecimal('.');
        // mkdtemp turns the XXXXXX into a unique name and creates the folder; the run aborts if it
        // cannot.
        std::string modele = (fs::temp_directory_path() / "randosac-bench-XXXXXX").string();
        if (!mkdtemp(modele.data())) std::abort();
        dossier = modele;
        RepDonnees = dossier.string() + "/";
        fichier = RepDonnees + "rando.trk";
        // Fixed seed: the same Ids and the same row draws on every run.
        std::mt19937 g(42);
        std::uniform_int_distribution<int32_t> id(0, 2147483646);
        // Rows keep pointers into Elements, so it is filled in place and must not reallocate while
        // the lists live.
        Elements.assign(static_cast<size_t>(n), {});
        for (int i = 0; i < n; ++i) {
            TElement& e = Elements[static_cast<size_t>(i)];
            e.Id = id(g);
            e.Designation = "Article " + std::to_string(i);
            e.Categorie = "Catégorie " + std::to_string(i % 8) + "/Rayon " + std::to_string(i % 40);
            e.Poids = i % 1000 + 0.5L;
            e.Volume = i % 5000;
        }
        arbo.SortType = TSortType::stText;
        RemplitArborescence(arbo);
        std::uniform_int_distribution<size_t> entree(0, Elements.size() - 1);
        // Rows 0–699 go to sac, the rest to surSoi; every twentieth row is a header without Data:
        // 35 in sac, 15 in surSoi.
        for (int i = 0; i < 1000; ++i) {
            TListItem* it = (i < 700 ? sac : surSoi).Items().Add();
            if (i % 20 == 0) {
                it->SetCaption("En-tête " + std::to_string(i));
                it->SetImageIndex(ImgEnTete);
                continue;
            }
            TElement& e = Elements[entree(g)];
            it->Data = &e;
            it->SetCaption(e.Designation);
            for (const char* s : {"2.5", "0", "0.00"})
                it->SubItems().Add(s);
        }
        NomConf = "Banc d'essai";
        // Written once here; the read benchmark reads this same file on every iteration.
        EcritConfiguration(fichier, sac, surSoi);
    }
    ~Configuration() {
        std::error_code ec;
        fs::remove_all(dossier, ec);
        Elements.clear();
    }
};

void BM_LitConfiguration(benchmark::State& st) {
    Configuration c(static_cast<int>(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(LitConfiguration(c.fichier, c.sac, c.surSoi, c.arbo, 'C'));
    // A read that does not rebuild 700 and 300 rows marks the run as failed rather than reporting
    // its time.
    if (c.sac.Items().Count() != 700 || c.surSoi.Items().Count() != 300) st.SkipWithError("lignes perdues");
}

void BM_EcritConfiguration(benchmark::State& st) {
    Configuration c(static_cast<int>(st.range(0)));
    // Each iteration rewrites the same file from the same two lists.
    for (auto _ : st)
        benchmark::DoNotOptimize(EcritConfiguration(c.fichier, c.sac, c.surSoi));
}

BENCHMARK(BM_LitConfiguration)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EcritConfiguration)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
