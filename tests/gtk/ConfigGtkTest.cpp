// The configuration commands in the real window: a configuration composed by dragging entries from the
// tree, saved under a name through the real input dialog and file chooser, a new one started, the saved
// file loaded back, a row added and the program quit with the modified question answered Yes. The user's
// input is real (xdotool); the dialogs are photographed under the build folder.
#include "TestGtk.h"

#include <glibmm/main.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "support/Headless.h" // TDossierTemporaire
#include "ui/FenetreListes.h" // the entries
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Fixed commands of our own (xdotool, import): no outside text reaches the shell.
void Commande(const std::string& c) {
    if (std::system(c.c_str()) != 0) ADD_FAILURE() << "échec de : " << c;
}

// The centre of a widget, in screen coordinates.
std::pair<int, int> Centre(GtkWidget* w) {
    GtkWidget* haut = gtk_widget_get_toplevel(w);
    int x = 0, y = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(w, haut, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(haut), &ox, &oy);
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    return {ox + x + a.width / 2, oy + y + a.height / 2};
}

// The centre of a tree row (indices from the top level down), in screen coordinates.
std::pair<int, int> CentreLigne(GtkWidget* arbre, std::initializer_list<int> indices) {
    GtkTreeView* tv = GTK_TREE_VIEW(arbre);
    GtkTreePath* p = gtk_tree_path_new();
    for (int i : indices)
        gtk_tree_path_append_index(p, i);
    GdkRectangle r;
    gtk_tree_view_get_cell_area(tv, p, nullptr, &r);
    gtk_tree_path_free(p);
    int ox = 0, oy = 0;
    gdk_window_get_origin(gtk_tree_view_get_bin_window(tv), &ox, &oy);
    return {ox + r.x + 40, oy + r.y + r.height / 2};
}

std::string Texte(GObject* o, const char* propriete) {
    gchar* s = nullptr;
    g_object_get(o, propriete, &s, nullptr);
    std::string r = s ? s : "";
    g_free(s);
    return r;
}

class ConfigGtkTest : public TestGtk {
protected:
    // Lets the main loop run for a while (drags need their motion events handled one by one).
    static void Laisse(int ms) {
        AttendQue([] { return false; }, ms);
    }

    // Runs xdotool while the main loop turns: it types a non-ASCII character through a key mapping that
    // it undoes afterwards, so the program must read the key before that.
    static void Xdotool(const std::string& arguments) {
        const int pid = Lance("LC_ALL=C.UTF-8 xdotool " + arguments);
        EXPECT_TRUE(AttendQue([pid] { return Termine(pid); }, 20000)) << "xdotool " << arguments;
    }

    // Takes a screenshot of the whole screen under the build folder.
    static std::string Capture(const std::string& nom) {
        const std::string dossier = std::string(RANDOSAC_BINARY_DIR) + "/captures";
        fs::create_directories(dossier);
        const std::string chemin = dossier + "/config-" + nom + ".png";
        Commande("import -window root '" + chemin + "'");
        return chemin;
    }

    // The screen once the program has drawn what it just changed.
    static std::string CaptureApres(const std::string& nom) {
        Laisse(300);
        return Capture(nom);
    }

    // A real click at a point of the screen.
    static void CliqueEn(std::pair<int, int> p) {
        Xdotool("mousemove " + std::to_string(p.first) + " " + std::to_string(p.second) + " click 1");
    }

    // A real drag with the left button, in small steps that the main loop handles as they come.
    static void Glisse(std::pair<int, int> de, std::pair<int, int> a) {
        Xdotool("mousemove " + std::to_string(de.first) + " " + std::to_string(de.second) + " mousedown 1");
        Laisse(100);
        for (int i = 1; i <= 8; ++i) {
            const int x = de.first + (a.first - de.first) * i / 8;
            const int y = de.second + (a.second - de.second) * i / 8;
            Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
            Laisse(60);
        }
        Xdotool("mouseup 1");
        Laisse(200);
    }

    // Types text in the window under the pointer, then presses the keys given (e.g. "Return").
    static void Tape(GtkWidget* fenetre, const std::string& texte, const std::string& touches) {
        auto [x, y] = Centre(fenetre);
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        if (!texte.empty()) Xdotool("type --delay 20 '" + texte + "'");
        if (!touches.empty()) Xdotool("key --delay 50 " + touches);
    }

    // The dialogs the test expects, in order: each, once shown for a moment, is photographed and answered
    // by its action. They come inside the command's own modal loop, so a timer of the main loop answers
    // them.
    struct Dialogue {
        std::string nomWidget, capture;
        std::function<void(GtkWidget*)> action;
        std::optional<std::chrono::steady_clock::time_point> vu;
    };
    std::deque<Dialogue> dialogues;
    std::vector<std::string> captures;

    void Attend(const std::string& nomWidget, const std::string& capture, std::function<void(GtkWidget*)> a) {
        dialogues.push_back({nomWidget, capture, std::move(a), std::nullopt});
    }
    void SurveilleDialogues() {
        surveillance_ = Glib::signal_timeout().connect(
            [this] {
                if (dialogues.empty()) return true;
                Dialogue& d = dialogues.front();
                GtkWidget* w = FenetreNommee(d.nomWidget);
                if (!w || !gtk_widget_get_mapped(w)) return true;
                const auto maintenant = std::chrono::steady_clock::now();
                if (!d.vu) d.vu = maintenant;
                // Drawn by now.
                if (maintenant - *d.vu < 400ms) return true;
                captures.push_back(Capture(d.capture));
                Dialogue courant = std::move(d);
                dialogues.pop_front();
                courant.action(w);
                return true;
            },
            50);
    }
    // Runs the main loop until the expected dialogs have all come and gone and cond holds.
    bool Fini(const std::function<bool()>& cond = [] { return true; }) {
        return AttendQue(
            [&] {
                return dialogues.empty() && !FenetreNommee("InputQuery") && !FenetreNommee("SaveDialog") &&
                       !FenetreNommee("OpenDialog") && !FenetreNommee("MessageDlg") && cond();
            },
            15000);
    }

    void TearDown() override {
        surveillance_.disconnect();
        TestGtk::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
    }

private:
    sigc::connection surveillance_;
};

TEST_F(ConfigGtkTest, ComposerEnregistrerRechargerQuitter) {
    if (std::system("command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
        GTEST_SKIP() << "xdotool or ImageMagick is missing";
    TDossierTemporaire tmp;
    const std::string data = tmp.Chemin() + "Data/";
    fs::create_directories(data);
    {
        // Whole numbers: the file reads alike whatever the separator.
        std::ofstream f(data + "Elements.txt", std::ios::binary);
        for (const TElement& e : {listes::Entree(11, 1, "Abri", "Tente", 1290, 3500),
                                  listes::Aliment(33, "Barre", 50, 400, 60, 10, 20),
                                  listes::Entree(44, 1, "Vêtements", "Veste", 350, 2000)})
            f << LigneElement(e) << "\n";
    }
    SimuleCheminExecutable(tmp.Chemin() + "randosac");
    const char sepDepart = SepDecimal();
    SurveilleDialogues();

    // The session runs inside the program's own event loop; quitting must end that loop.
    bool sessionFinie = false;
    Bientot([&] {
        struct Fin {
            bool& finie;
            ~Fin() {
                finie = true;
                if (!Application.Terminated()) Application.Terminate();
            }
        } fin{sessionFinie};
        TFntrPrinc& f = *FntrPrinc;
        ASSERT_TRUE(AttendQue([&] { return gtk_widget_get_mapped(FenetreDe(f)); }));
        Pompe();
        GtkWidget* arbre = WidgetDe(*f.Arborescence);
        GtkWidget* sac = WidgetDe(*f.ListeSac);
        GtkWidget* surSoi = WidgetDe(*f.ListeSurSoi);
        ASSERT_TRUE(arbre && sac && surSoi);
        ASSERT_EQ(f.Arborescence->Items().TopLevelCount(), 3);
        for (int i = 0; i < 3; ++i)
            f.Arborescence->Items().TopLevelItem(i)->Expand();
        Laisse(200);
        auto Ligne = [&](const std::string& designation) {
            for (int i = 0; i < 3; ++i)
                if (f.Arborescence->Items().TopLevelItem(i)->Item(0)->Text() == designation)
                    return CentreLigne(arbre, {i, 0});
            ADD_FAILURE() << designation;
            return std::pair{0, 0};
        };
        auto Dessous = [](GtkWidget* liste) {
            auto [x, y] = Centre(liste);
            return std::pair{x, y + 60};
        };

        // Compose by dragging from the tree.
        Glisse(Ligne("Tente"), Dessous(sac));
        Glisse(Ligne("Veste"), Dessous(surSoi));
        ASSERT_EQ(f.ListeSac->Items().Count(), 1) << "the drop on the bag list";
        ASSERT_EQ(f.ListeSurSoi->Items().Count(), 1) << "the drop on the worn list";
        EXPECT_TRUE(ConfModifiee);
        captures.push_back(CaptureApres("1-composee"));

        // Save under a name: the name, then the file, typed without its extension.
        Attend("InputQuery", "2-nom", [&](GtkWidget* w) {
            EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("Nom de la configuration"));
            Tape(w, "Trek été 2 jours", "");
            captures.push_back(CaptureApres("2b-nom-saisi"));
            Tape(w, "", "Return");
        });
        Attend("SaveDialog", "3-enregistrer", [&](GtkWidget* w) {
            gchar* dossier = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w));
            EXPECT_EQ(std::string(dossier ? dossier : "") + "/", data);
            g_free(dossier);
            Tape(w, "trek-ete", "");
            captures.push_back(CaptureApres("3b-fichier-saisi"));
            Tape(w, "", "Return");
        });
        CliqueEn(Centre(WidgetDe(*f.ToolEnrgConfSous)));
        ASSERT_TRUE(Fini([&] { return !ConfModifiee; }));
        const std::string fichier = data + "trek-ete.trk";
        const std::string enregistre = "Trek été 2 jours\n1\n11\t1\tTente\n**\n44\t1\tVeste\n";
        EXPECT_EQ(Contenu(fichier), enregistre);
        EXPECT_EQ(Contenu(data + "trek-ete.bak"), "");
        EXPECT_EQ(f.Config->Caption(), "Trek été 2 jours");

        // New: empty lists, no question.
        CliqueEn(Centre(WidgetDe(*f.ToolNouvConf)));
        ASSERT_TRUE(Fini([&] { return f.ListeSac->Items().Count() == 0; }));
        EXPECT_EQ(f.ListeSurSoi->Items().Count(), 0);
        EXPECT_FALSE(f.ActionEnrgConf->Enabled());
        captures.push_back(CaptureApres("4-nouvelle"));

        // Load the file back through the open dialog, its path typed in the location entry.
        Attend("OpenDialog", "5-ouvrir", [&](GtkWidget* w) {
            Tape(w, "", "ctrl+l");
            Laisse(200);
            Tape(w, fichier, "Return");
        });
        CliqueEn(Centre(WidgetDe(*f.ToolCharger)));
        ASSERT_TRUE(Fini([&] { return f.ListeSac->Items().Count() == 1; }));
        EXPECT_EQ(f.ListeSac->Items().Item(0)->Caption(), "Tente");
        ASSERT_EQ(f.ListeSurSoi->Items().Count(), 1);
        EXPECT_EQ(f.ListeSurSoi->Items().Item(0)->Caption(), "Veste");
        EXPECT_EQ(f.Config->Caption(), "     Trek été 2 jours");
        EXPECT_EQ(f.edTotPSa->Text(), "1290");
        EXPECT_FALSE(ConfModifiee);
        captures.push_back(CaptureApres("6-rechargee"));

        // A row added, then quit: the modified question, answered Yes, saves to the loaded file.
        Glisse(Ligne("Barre"), Dessous(sac));
        ASSERT_EQ(f.ListeSac->Items().Count(), 2);
        EXPECT_TRUE(f.WBouffe->Visible());
        Attend("MessageDlg", "7-question", [&](GtkWidget* w) {
            EXPECT_EQ(Texte(G_OBJECT(w), "text"),
                      "La configuration est cours a été modifiée, l'enregistrer ?");
            GtkWidget* oui = Bouton(w, "Oui");
            ASSERT_TRUE(oui);
            CliqueEn(Centre(oui));
        });
        CliqueEn(Centre(WidgetDe(*f.ToolQuitter)));
        ASSERT_TRUE(Fini([] { return Application.Terminated(); }));
        EXPECT_EQ(Contenu(fichier), "Trek été 2 jours\n1\n11\t1\tTente\n33\t1\tBarre\n**\n44\t1\tVeste\n");
        EXPECT_EQ(Contenu(data + "trek-ete.bak"), enregistre);
    });
    EXPECT_EQ(CorpsProgramme(), 0);
    EXPECT_TRUE(sessionFinie) << "the event loop ended before the session";
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(SepDecimal(), sepDepart);
    EXPECT_TRUE(dialogues.empty()) << dialogues.size() << " dialogues attendus jamais venus";
    for (const std::string& c : captures)
        EXPECT_TRUE(fs::exists(c)) << c;
}

} // namespace
