// Start-up of the built program, from its launch until the X server maps its main window, with an empty
// catalogue (the fixed cost) and catalogues of 1,000 to 1,000,000 entries, spread over 240 categories (in no
// order, or as the program saves them) or all in one: reading the catalogue, building the tree, creating the
// eight windows and mapping the main one. The peak memory of the program at that point is given per entry
// too. The reference comes first: a bare GTK 2 window showing an empty tree, timed the same way; each case
// gives its ratio to it (x_bare). Needs an X display (DISPLAY) without a window manager, as under Xvfb: the
// top-level windows are then the root window's own children. The program is a copy beside its own Data
// folder.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DossierTemporaire.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How the catalogue's lines come: spread over 8 x 6 x 5 categories in no order, all in one category, or
// spread and in the order the program saves them (category by category, names in order).
enum Ordre { Melange = 0, UneCategorie = 1, CommeEnregistre = 2 };

// A catalogue of n entries, one food in ten.
void EcritCatalogue(const fs::path& fichier, int n, Ordre ordre) {
    std::ofstream f(fichier, std::ios::binary);
    std::vector<int> lignes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        lignes[static_cast<size_t>(i)] = i;
    if (ordre == CommeEnregistre)
        std::stable_sort(lignes.begin(), lignes.end(), [](int a, int b) { return a % 240 < b % 240; });
    for (int i : lignes) {
        int c = ordre == UneCategorie ? 0 : i % 240;
        bool aliment = i % 10 == 0;
        char nom[16];
        std::snprintf(nom, sizeof nom, ordre == CommeEnregistre ? "%07d" : "%d", i);
        f << (aliment ? 0 : 1) << '\t' << 1000 + i << "\tArticle " << nom << "\tCat" << c / 30 << "/Sous"
          << c / 5 % 6 << "/Rayon" << c % 5 << "\tMarque\tRef " << i << '\t'
          << (aliment ? "350\t60\t10\t12" : "0\t0\t0\t0") << "\tUn commentaire\tBon\t" << (i % 900) + 12.5
          << '\t' << i % 5000 << "\thttps://example.org/" << i << "\r\n";
    }
}

// The process that owns a window, as GTK tells it; 0 when unknown.
long ProcessusDe(Display* d, Window w) {
    Atom pid = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* valeur = nullptr;
    long r = 0;
    if (XGetWindowProperty(d, w, pid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &reste, &valeur) ==
            Success &&
        valeur && type == XA_CARDINAL && format == 32 && n == 1)
        r = *reinterpret_cast<long*>(valeur);
    if (valeur) XFree(valeur);
    return r;
}

// The time from the launch of the program to the mapping of its first top-level window (not a menu or a
// tooltip), and its peak memory in kilobytes once killed then; no time when no window came.
struct Lancement {
    double secondes = -1;
    double picKo = 0;
};

Lancement Lance(Display* d, const std::string& programme) {
    Lancement r;
    // Listening before the launch: no map can come before it.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    pid_t pid = 0;
    std::vector<char*> args{const_cast<char*>(programme.c_str()), nullptr};
    auto debut = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, programme.c_str(), nullptr, nullptr, args.data(), environ) != 0) return r;
    bool vue = false, fini = false;
    auto fin = debut;
    while (!vue && !fini && std::chrono::steady_clock::now() - debut < std::chrono::seconds(60)) {
        while (!vue && XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            // The time of the map itself, before asking whose window it is.
            fin = std::chrono::steady_clock::now();
            vue = e.type == MapNotify && !e.xmap.override_redirect && ProcessusDe(d, e.xmap.window) == pid;
        }
        if (vue) break;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 20);
        fini = waitpid(pid, nullptr, WNOHANG) == pid;
    }
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    struct rusage usage {};
    if (!fini) {
        kill(pid, SIGTERM);
        wait4(pid, nullptr, 0, &usage);
        r.picKo = static_cast<double>(usage.ru_maxrss);
    }
    if (vue) r.secondes = std::chrono::duration<double>(fin - debut).count();
    return r;
}

// The X connection of the benchmark, or null without a display.
Display* Ecran() {
    static Display* d = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    return d;
}

double tempsNu = 0; // the bare window's mean time, seconds

void BM_FenetreNue(benchmark::State& state) {
    Display* d = Ecran();
    if (!d) {
        state.SkipWithError("needs an X display");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        Lancement l = Lance(d, FENETRE_NUE);
        if (l.secondes < 0) {
            state.SkipWithError("no window came");
            return;
        }
        total += l.secondes;
        state.SetIterationTime(l.secondes);
    }
    tempsNu = total / static_cast<double>(state.iterations());
    state.SetLabel("a bare GTK 2 window showing an empty tree");
}

BENCHMARK(BM_FenetreNue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DemarrageJusquALaFenetre(benchmark::State& state) {
    Display* d = Ecran();
    if (!d) {
        state.SkipWithError("needs an X display");
        return;
    }
    const fs::path source = fs::path(RANDOSAC_BINARY_DIR) / "src" / "randosac";
    if (!fs::exists(source)) {
        state.SkipWithError("the program is not built");
        return;
    }
    TDossierTemporaire dossier;
    const fs::path base = dossier.Chemin();
    fs::copy_file(source, base / "randosac");
    fs::create_directories(base / "Data");
    const auto ordre = static_cast<Ordre>(state.range(1));
    EcritCatalogue(base / "Data" / "Elements.txt", static_cast<int>(state.range(0)), ordre);
    const std::string programme = (base / "randosac").string();

    double picKo = 0, total = 0;
    for (auto _ : state) {
        Lancement l = Lance(d, programme);
        picKo = std::max(picKo, l.picKo);
        if (l.secondes < 0) {
            state.SkipWithError("no main window came");
            return;
        }
        total += l.secondes;
        state.SetIterationTime(l.secondes);
    }
    state.SetLabel(std::to_string(state.range(0)) + (ordre == UneCategorie ? " entries in one category"
                                                     : ordre == CommeEnregistre
                                                         ? " entries as the program saves them"
                                                         : " entries"));
    // Per entry: above the peak of the empty catalogue, the first case run.
    static double picVideKo = 0;
    if (state.range(0) == 0) picVideKo = picKo;
    state.counters["peak_MB"] = picKo / 1024;
    if (state.range(0) > 0 && picVideKo > 0)
        state.counters["peak_B_per_entry"] = (picKo - picVideKo) * 1024 / static_cast<double>(state.range(0));
    if (tempsNu > 0) state.counters["x_bare"] = total / static_cast<double>(state.iterations()) / tempsNu;
}

BENCHMARK(BM_DemarrageJusquALaFenetre)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Args({1000000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
