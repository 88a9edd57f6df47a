// Start-up of the built program until its main window shows, with an empty catalogue (the fixed cost) and
// catalogues of 10,000 to 1,000,000 entries, spread over 240 categories or all in one: reading the
// catalogue, building the tree, creating the eight windows and mapping the main one. The peak memory of
// the program at that point is given per entry too.
// Needs an X display (DISPLAY) and xdotool; the program is a copy beside its own Data folder.
#include <benchmark/benchmark.h>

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
#include <thread>

#include "support/DossierTemporaire.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A catalogue of n entries under 8 x 6 x 5 categories (or all in the first), one food in ten.
void EcritCatalogue(const fs::path& fichier, int n, bool uneCategorie) {
    std::ofstream f(fichier, std::ios::binary);
    for (int i = 0; i < n; ++i) {
        int c = uneCategorie ? 0 : i % 240;
        bool aliment = i % 10 == 0;
        f << (aliment ? 0 : 1) << '\t' << 1000 + i << "\tArticle " << i << "\tCat" << c / 30 << "/Sous"
          << c / 5 % 6 << "/Rayon" << c % 5 << "\tMarque\tRef " << i << '\t'
          << (aliment ? "350\t60\t10\t12" : "0\t0\t0\t0") << "\tUn commentaire\tBon\t" << (i % 900) + 12.5
          << '\t' << i % 5000 << "\thttps://example.org/" << i << "\r\n";
    }
}

bool FenetreVisible(pid_t pid) {
    std::string commande =
        "xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Randosac$' 2>/dev/null";
    bool trouvee = false;
    if (FILE* p = popen(commande.c_str(), "r")) {
        char buf[64];
        trouvee = fgets(buf, sizeof buf, p) != nullptr;
        pclose(p);
    }
    return trouvee;
}

void BM_DemarrageJusquALaFenetre(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null") != 0) {
        state.SkipWithError("needs an X display and xdotool");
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
    EcritCatalogue(base / "Data" / "Elements.txt", static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::string programme = (base / "randosac").string();

    double picKo = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        std::vector<char*> args{const_cast<char*>(programme.c_str()), nullptr};
        auto debut = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, programme.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
            state.SkipWithError("the program does not start");
            return;
        }
        bool vue = false;
        while (!vue && std::chrono::steady_clock::now() - debut < std::chrono::seconds(60)) {
            vue = FenetreVisible(pid);
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        }
        auto fin = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
        struct rusage usage {};
        wait4(pid, nullptr, 0, &usage);
        picKo = std::max(picKo, static_cast<double>(usage.ru_maxrss));
        if (!vue) {
            state.SkipWithError("no main window came");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    state.SetLabel(std::to_string(state.range(0)) +
                   (state.range(1) ? " entries in one category" : " entries"));
    // Per entry: above the peak of the empty catalogue, the first case run.
    static double picVideKo = 0;
    if (state.range(0) == 0) picVideKo = picKo;
    state.counters["peak_MB"] = picKo / 1024;
    if (state.range(0) > 0 && picVideKo > 0)
        state.counters["peak_B_per_entry"] = (picKo - picVideKo) * 1024 / static_cast<double>(state.range(0));
}

BENCHMARK(BM_DemarrageJusquALaFenetre)
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
