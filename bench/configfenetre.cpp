// Loading a configuration of 1,000 rows (one header in 20, 700 in the bag, 300 worn) through the window's
// command, in the main window shown with the GTK widget set, against catalogues of 10,000 and 100,000
// entries: the reading, the rows handed to the two list views, the totals and the food summary, then the
// events that follow until the window is idle (the rows measured and drawn).
// Needs an X display (DISPLAY).
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "Repos.h"
#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/TexteFichier.h"
#include "support/DossierTemporaire.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/ListView.h"
#include "toolkit/gtk/GtkWidgetSet.h"
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

// The GTK widget set whose file dialogs choose the benchmark's file at once and whose messages are kept.
class TWidgetSetBanc : public TGtkWidgetSet {
public:
    std::string fichier;
    std::string message;

    bool ExecuteFileDialog(TFileDialog& d) override {
        d.FileName = fichier;
        d.Files = {fichier};
        return true;
    }
    TModalResult MessageDlg(const std::string& msg, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override {
        message = msg;
        return mrOK;
    }
};

// A program folder whose catalogue has n entries under 8 x 40 categories, one food in ten, and a
// configuration file naming 950 of them at random.
std::string Installe(const fs::path& base, int n) {
    fs::create_directories(base / "Data");
    std::mt19937 g(42);
    std::uniform_int_distribution<int32_t> id(0, 2147483646);
    std::vector<int32_t> ids;
    {
        EcrivainTexte w;
        w.Cree((base / "Data" / "Elements.txt").string());
        for (int i = 0; i < n; ++i) {
            const bool aliment = i % 10 == 0;
            TElement e;
            e.Genre = aliment ? 0 : 1;
            e.Id = id(g);
            e.Designation = "Article " + std::to_string(i);
            e.Categorie = "Catégorie " + std::to_string(i % 8) + "/Rayon " + std::to_string(i % 40);
            if (aliment) {
                e.Energie = 350;
                e.Glucides = 60;
                e.Lipides = 10;
                e.Proteines = 12;
            }
            e.Poids = i % 1000 + 0.5L;
            e.Volume = i % 5000;
            ids.push_back(e.Id);
            w.Ecrit(LigneElement(e) + "\n");
        }
        w.Ferme();
    }
    std::uniform_int_distribution<size_t> entree(0, ids.size() - 1);
    std::string texte = "Banc d'essai\n3\n";
    for (int i = 0; i < 1000; ++i) {
        if (i == 700) texte += "**\n";
        if (i % 20 == 0) {
            texte += "-1\tEn-tête\tEn-tête " + std::to_string(i) + "\n";
            continue;
        }
        const size_t k = entree(g);
        texte += std::to_string(ids[k]) + "\t2.5\tArticle " + std::to_string(k) + "\n";
    }
    const std::string fichier = (base / "Data" / "banc.trk").string();
    EcrivainTexte w;
    w.Cree(fichier);
    w.Ecrit(texte);
    w.Ferme();
    return fichier;
}

void BM_ChargeConfigurationFenetre(benchmark::State& st) {
    if (!std::getenv("DISPLAY")) {
        st.SkipWithError("needs an X display");
        return;
    }
    static TWidgetSetBanc* ws = new TWidgetSetBanc();
    SetWidgetSet(ws);
    TDossierTemporaire dossier;
    const fs::path base = dossier.Chemin();
    ws->fichier = Installe(base, static_cast<int>(st.range(0)));
    ws->message.clear();
    SimuleCheminExecutable((base / "randosac").string());

    // The eight windows, as the program makes them; the main one shown.
    Application.Reset();
    CreeFenetres();
    FntrPrinc->Show();
    JusquAuRepos();

    for (auto _ : st) {
        FntrPrinc->ActionLitConfExecute(FntrPrinc);
        JusquAuRepos();
    }
    if (!ws->message.empty())
        st.SkipWithError(ws->message.c_str());
    else if (FntrPrinc->ListeSac->Items().Count() != 700 || FntrPrinc->ListeSurSoi->Items().Count() != 300)
        st.SkipWithError("lignes perdues");
    Application.Reset();
    JusquAuRepos();
    Elements.clear();
}

BENCHMARK(BM_ChargeConfigurationFenetre)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
