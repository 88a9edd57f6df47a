// Catalogue of 1,000 to 1,000,000 entries: reading, building the tree, both as at start-up, saving, the
// link routines and the look-up by Id. The raw read of the same bytes gives the floor for the reader; the
// save is also measured in its two parts, producing the bytes and replacing the file.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "runtime/RemplaceFichier.h"
#include "runtime/TexteFichier.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "ui/Arborescence.h"

namespace {

namespace fs = std::filesystem;

std::string Mot(std::mt19937& g, int min, int max) {
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> lg(min, max), l(0, 25);
    std::string s;
    for (int n = lg(g); n > 0; --n)
        s += lettres[l(g)];
    return s;
}

// Entries with realistic field sizes under 3-level category paths (8 x 6 x 5 leaf categories), or all in
// the first of them.
TElements Catalogue(int n, bool uneCategorie = false) {
    std::mt19937 g(12345);
    std::vector<std::string> categories;
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 5; ++c)
                categories.push_back("Catégorie " + std::to_string(a) + "/Sous-catégorie " +
                                     std::to_string(b) + "/Rayon " + std::to_string(c));
    std::uniform_int_distribution<int> cat(0, static_cast<int>(categories.size()) - 1), pc(0, 99);
    std::uniform_int_distribution<int32_t> id(0, 2147483646);
    TElements t(static_cast<size_t>(n));
    for (TElement& e : t) {
        e.Genre = pc(g) < 80;
        e.Id = id(g);
        e.Designation = Mot(g, 4, 12) + " " + Mot(g, 3, 10) + " " + std::to_string(pc(g));
        e.Categorie = categories[uneCategorie ? 0 : static_cast<size_t>(cat(g))];
        e.Marque = Mot(g, 4, 10);
        e.Reference = Mot(g, 3, 8) + " " + std::to_string(pc(g));
        if (!e.Genre) {
            e.Energie = 100 + pc(g) * 4;
            e.Glucides = pc(g);
            e.Lipides = pc(g) / 3;
            e.Proteines = pc(g) / 4;
        }
        if (pc(g) < 40) e.Commentaire = Mot(g, 10, 30) + std::string(1, '\0') + Mot(g, 10, 30);
        e.Etat = pc(g) < 50 ? "Bon" : "Neuf";
        e.Poids = (pc(g) * 100 + pc(g)) / 10.0L;
        e.Volume = pc(g) * 37;
        if (pc(g) < 30) e.Lien = "https://example.org/" + Mot(g, 8, 20);
    }
    return t;
}

// A temporary data folder holding "Elements.txt" for each size, made once.
struct Donnees {
    fs::path dossier;
    std::map<int, std::string> fichiers;
    Donnees() {
        FixeSepDecimal('.');
        std::string modele = (fs::temp_directory_path() / "randosac-bench-XXXXXX").string();
        if (!mkdtemp(modele.data())) std::abort();
        dossier = modele;
    }
    ~Donnees() {
        std::error_code ec;
        fs::remove_all(dossier, ec);
    }
    const std::string& Fichier(int n) {
        auto& f = fichiers[n];
        if (f.empty()) {
            f = (dossier / ("Elements" + std::to_string(n) + ".txt")).string();
            EcrivainTexte w;
            w.Cree(f);
            for (const TElement& e : Catalogue(n))
                w.Ecrit(LigneElement(e) + "\n");
            w.Ferme();
        }
        return f;
    }
};

Donnees& LesDonnees() {
    static Donnees d;
    return d;
}

void Octets(benchmark::State& st, const std::string& fichier) {
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) *
                         static_cast<int64_t>(fs::file_size(fichier)));
}

void BM_LitFichier(benchmark::State& st) {
    const std::string& f = LesDonnees().Fichier(static_cast<int>(st.range(0)));
    std::string contenu;
    for (auto _ : st) {
        LitFichier(f, contenu);
        benchmark::DoNotOptimize(contenu.data());
    }
    Octets(st, f);
}

void BM_LitElements(benchmark::State& st) {
    const std::string& f = LesDonnees().Fichier(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        LitElements(f, 'C');
        benchmark::DoNotOptimize(Elements.data());
    }
    Octets(st, f);
}

// The second argument puts every entry in one category.
void BM_RemplitArborescence(benchmark::State& st) {
    Elements = Catalogue(static_cast<int>(st.range(0)), st.range(1) != 0);
    TTreeView arbo;
    arbo.SortType = TSortType::stText;
    for (auto _ : st) {
        st.PauseTiming();
        arbo.Items().Clear();
        st.ResumeTiming();
        RemplitArborescence(arbo);
        benchmark::DoNotOptimize(arbo.Items().Count());
    }
}

// The catalogue of n entries as the program saves it, in its tree's order by the collation in force.
const std::string& FichierEnregistre(int n) {
    static std::map<std::pair<int, std::string>, std::string> fichiers;
    const std::string collation = std::setlocale(LC_COLLATE, nullptr);
    std::string& f = fichiers[{n, collation}];
    if (f.empty()) {
        f = (LesDonnees().dossier / ("Enregistre" + std::to_string(n) + "-" + collation + ".txt")).string();
        Elements = Catalogue(n);
        TTreeView arbo;
        arbo.SortType = TSortType::stText;
        RemplitArborescence(arbo);
        EcrivainTexte w;
        w.Cree(f);
        EcritElements(arbo, w);
        w.Ferme();
        arbo.Items().Clear();
        Elements = TElements();
    }
    return f;
}

// What the main window's creation does with the catalogue: the file read into an empty Elements and the
// tree built from it. The second argument sorts by the French collation instead of the bytes' order; the
// third reads the catalogue as the program saved it, in its tree's order, instead of in no order.
void BM_LitEtRemplit(benchmark::State& st) {
    if (st.range(1) && !std::setlocale(LC_COLLATE, "fr_FR.UTF-8")) {
        st.SkipWithError("no fr_FR.UTF-8 locale");
        return;
    }
    const int n = static_cast<int>(st.range(0));
    const std::string& f = st.range(2) ? FichierEnregistre(n) : LesDonnees().Fichier(n);
    TTreeView arbo;
    arbo.SortType = TSortType::stText;
    for (auto _ : st) {
        st.PauseTiming();
        arbo.Items().Clear();
        Elements = TElements();
        st.ResumeTiming();
        LitElements(f, 'C');
        RemplitArborescence(arbo);
        benchmark::DoNotOptimize(arbo.Items().Count());
    }
    arbo.Items().Clear();
    Elements = TElements();
    std::setlocale(LC_COLLATE, "C");
    st.SetLabel(std::string(st.range(1) ? "fr_FR.UTF-8" : "bytes") + (st.range(2) ? ", as saved" : ""));
}

void BM_EnregistreElements(benchmark::State& st) {
    Elements = Catalogue(static_cast<int>(st.range(0)));
    TTreeView arbo;
    arbo.SortType = TSortType::stText;
    RemplitArborescence(arbo);
    RepDonnees = (LesDonnees().dossier / "Data").string() + "/";
    for (auto _ : st)
        EnregistreElements(arbo);
    Octets(st, RepDonnees + "Elements.txt");
}

// The bytes of the saved catalogue alone, written to /dev/null: the walk in tree order and the formatting.
void BM_EcritElements(benchmark::State& st) {
    Elements = Catalogue(static_cast<int>(st.range(0)));
    TTreeView arbo;
    arbo.SortType = TSortType::stText;
    RemplitArborescence(arbo);
    EcrivainTexte nul;
    nul.Cree("/dev/null");
    for (auto _ : st)
        benchmark::DoNotOptimize(EcritElements(arbo, nul));
}

// The file's part of a save of as many bytes as the catalogue: the new file written in 256 kB blocks and
// flushed to the disk, the backup rotation, the folder flushed.
void BM_RemplaceFichier(benchmark::State& st) {
    const std::string& source = LesDonnees().Fichier(static_cast<int>(st.range(0)));
    std::string contenu;
    LitFichier(source, contenu);
    const std::string cible = (LesDonnees().dossier / "Remplace" / "Elements.txt").string();
    for (auto _ : st)
        RemplaceFichier(cible, [&](EcrivainTexte& f) {
            for (size_t i = 0; i < contenu.size(); i += 256 * 1024)
                if (!f.Ecrit(std::string_view(contenu).substr(i, 256 * 1024))) return false;
            return true;
        });
    Octets(st, cible);
}

// A catalogue in its tree with a configuration of 200 and 100 rows, as around an entry added.
struct Bracket {
    TTreeView arbo;
    TListView sac, surSoi;
    explicit Bracket(int n) {
        Elements = Catalogue(n);
        arbo.SortType = TSortType::stText;
        RemplitArborescence(arbo);
        for (int i = 0; i < 300; ++i) {
            TListItem* it = (i < 200 ? sac : surSoi).Items().Add();
            it->Data = &Elements[static_cast<size_t>(i) * 331 % Elements.size()];
        }
    }
};

void BM_DetacheRattache(benchmark::State& st) {
    Bracket b(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        DetacheNoeuds(b.arbo, b.sac, b.surSoi);
        Elements.emplace_back();
        RattacheNoeuds(b.arbo, b.sac, b.surSoi);
        DetacheNoeuds(b.arbo, b.sac, b.surSoi);
        Elements.pop_back();
        RattacheNoeuds(b.arbo, b.sac, b.surSoi);
    }
}

// One look-up by walking the tree (the entries are found at random places).
void BM_ElementParId(benchmark::State& st) {
    Bracket b(static_cast<int>(st.range(0)));
    std::mt19937 g(7);
    std::uniform_int_distribution<size_t> i(0, Elements.size() - 1);
    for (auto _ : st)
        benchmark::DoNotOptimize(ElementParId(Elements[i(g)].Id, b.arbo));
}

// 1,000 look-ups through the index, its construction included.
void BM_IndexParId1000(benchmark::State& st) {
    Bracket b(static_cast<int>(st.range(0)));
    std::mt19937 g(7);
    std::uniform_int_distribution<size_t> i(0, Elements.size() - 1);
    for (auto _ : st) {
        IndexParId index(b.arbo);
        for (int k = 0; k < 1000; ++k)
            benchmark::DoNotOptimize(index.Cherche(Elements[i(g)].Id));
    }
}

BENCHMARK(BM_LitFichier)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitElements)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplitArborescence)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0}})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitEtRemplit)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnregistreElements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EcritElements)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplaceFichier)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetacheRattache)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementParId)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexParId1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
