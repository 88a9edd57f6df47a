// The configuration lists in the real window: entries dragged from the tree onto "Dans le sac", a
// quantity changed in the quantity dialog, a header inserted, a row moved to "Sur soi", rows deleted with
// the Delete key; the totals and the commands follow. The mouse and the keyboard are real (xdotool); the
// screen is photographed under the build folder at each step.
#include "TestGtk.h"

#include <glibmm/main.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "support/Headless.h" // TDossierTemporaire
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"
#include "ui/QteMat.h"

namespace {

namespace fs = std::filesystem;
using Textes = std::vector<std::string>;

Textes Lignes(const TListView& l) {
    Textes r;
    for (int i = 0; i < l.Items().Count(); ++i) {
        const TListItem* it = l.Items().Item(i);
        std::string s = it->Data ? it->Caption() : "[" + it->Caption() + "]";
        for (const std::string& t : it->SubItems().All())
            s += "|" + t;
        r.push_back(s);
    }
    return r;
}

class ListesGtk : public TestGtk {
protected:
    void TearDown() override {
        surveillance_.disconnect();
        TestGtk::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
    }

    // Lets the main loop run for a while.
    static void Laisse(int ms) {
        AttendQue([] { return false; }, ms);
    }
    // xdotool, fixed arguments of our own, while the main loop turns.
    static void Xdotool(const std::string& arguments) {
        const int pid = Lance("LC_ALL=C.UTF-8 xdotool " + arguments);
        EXPECT_TRUE(AttendQue([pid] { return Termine(pid); }, 20000)) << "xdotool " << arguments;
    }
    static std::string Point(TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
    static void Clic(TPoint p, int bouton = 1) {
        Xdotool("mousemove " + Point(p) + " click " + std::to_string(bouton));
        Laisse(150);
    }
    // A drag with the left button, in steps that the main loop handles one by one.
    static void Glisse(TPoint de, TPoint a) {
        Xdotool("mousemove " + Point(de) + " mousedown 1");
        Laisse(100);
        for (int i = 1; i <= 8; ++i) {
            Xdotool("mousemove " + Point({de.X + (a.X - de.X) * i / 8, de.Y + (a.Y - de.Y) * i / 8}));
            Laisse(50);
        }
        Xdotool("mouseup 1");
        Laisse(200);
    }
    // The whole screen, under the build folder, once the program has drawn.
    std::string Capture(const std::string& nom) {
        Laisse(300);
        const std::string dossier = std::string(RANDOSAC_BINARY_DIR) + "/captures";
        fs::create_directories(dossier);
        const std::string chemin = dossier + "/listes-" + nom + ".png";
        if (std::system(("import -window root '" + chemin + "'").c_str()) != 0) ADD_FAILURE() << chemin;
        captures.push_back(chemin);
        return chemin;
    }

    // Screen points, from the models' own geometry (answered by the widget set).
    static TPoint SurLigne(const TListView& l, int i) {
        const TRect r = l.Items().Item(i)->DisplayRect();
        return l.ClientToScreen({40, (r.Top + r.Bottom) / 2});
    }
    static TPoint SousLignes(const TListView& l) { return l.ClientToScreen({40, l.Height() - 25}); }
    static TPoint SurNoeud(const TTreeView& t, const std::string& texte) {
        for (int y = 0; y < t.Height(); y += 2)
            for (int x = 0; x < 200; x += 4)
                if (const TTreeNode* n = t.GetNodeAt(x, y); n && n->Text() == texte)
                    return t.ClientToScreen({x + 15, y + 6});
        ADD_FAILURE() << "node " << texte << " not shown";
        return {0, 0};
    }
    static TPoint Centre(GtkWidget* w) {
        GtkWidget* haut = gtk_widget_get_toplevel(w);
        int x = 0, y = 0, ox = 0, oy = 0;
        gtk_widget_translate_coordinates(w, haut, 0, 0, &x, &y);
        gdk_window_get_origin(gtk_widget_get_window(haut), &ox, &oy);
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        return {ox + x + a.width / 2, oy + y + a.height / 2};
    }
    static bool Sensible(const TControl& c) { return gtk_widget_is_sensitive(WidgetDe(c)); }

    // A right click on the row, then the popup menu's item.
    void Menu(TListView& l, int i, TMenuItem& item, const std::string& capture = {}) {
        Clic(SurLigne(l, i), 3);
        GtkWidget* menu = MenuPopupGtk(*FntrPrinc->PopupMenuListe);
        ASSERT_TRUE(menu && AttendQue([menu] { return gtk_widget_get_mapped(menu); }));
        if (!capture.empty()) Capture(capture);
        GtkWidget* w = ElementMenuDe(item);
        ASSERT_TRUE(w);
        Clic(Centre(w));
    }

    // A modal window that will come inside a command: once shown, a timer of the main loop acts in it.
    struct Attente {
        std::function<GtkWidget*()> fenetre;
        std::function<void(GtkWidget*)> action;
    };
    std::vector<Attente> attentes;
    void Surveille() {
        surveillance_ = Glib::signal_timeout().connect(
            [this] {
                if (attentes.empty() || enCours_) return true;
                GtkWidget* w = attentes.front().fenetre();
                if (!w || !gtk_widget_get_mapped(w)) return true;
                Attente a = std::move(attentes.front());
                attentes.erase(attentes.begin());
                enCours_ = true;
                Laisse(200);
                a.action(w);
                enCours_ = false;
                return true;
            },
            50);
    }
    bool Fini() {
        return AttendQue([this] { return attentes.empty() && !enCours_ && !FntrQte->Visible(); }, 15000);
    }

    std::vector<std::string> captures;

private:
    sigc::connection surveillance_;
    bool enCours_ = false;
};

TEST_F(ListesGtk, ComposerUneConfiguration) {
    if (std::system("command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
        GTEST_SKIP() << "xdotool or ImageMagick is missing";
    TDossierTemporaire tmp;
    fs::create_directories(tmp.Chemin() + "Data");
    {
        std::ofstream f(tmp.Chemin() + "Data/Elements.txt", std::ios::binary);
        const char sep = SepDecimal();
        FixeSepDecimal('.');
        for (auto [genre, id, designation, categorie, poids, volume] :
             {std::tuple{1, 1, "Gourde", "Eau", 5, 250}, std::tuple{1, 2, "Réchaud", "Cuisine", 80, 400},
              std::tuple{0, 3, "Barre", "Vivres", 50, 60}}) {
            TElement e;
            e.Genre = genre;
            e.Id = id;
            e.Designation = designation;
            e.Categorie = categorie;
            e.Poids = poids;
            e.Volume = volume;
            e.Energie = genre == 0 ? 400 : 0;
            f << LigneElement(e) << "\n";
        }
        FixeSepDecimal(sep);
    }
    SimuleCheminExecutable(tmp.Chemin() + "randosac");
    Surveille();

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
        TListView& sac = *f.ListeSac;
        TListView& surSoi = *f.ListeSurSoi;
        ASSERT_TRUE(AttendQue([&] { return gtk_widget_get_mapped(FenetreDe(f)); }));
        Pompe();
        for (int i = 0; i < f.Arborescence->Items().TopLevelCount(); ++i)
            f.Arborescence->Items().TopLevelItem(i)->Expand();
        Laisse(200);
        EXPECT_FALSE(f.ActionEnrgConf->Enabled());
        EXPECT_FALSE(Sensible(*f.ToolEnregistrer));

        // Dragged from the tree: one row, its totals, the commands that need rows.
        Glisse(SurNoeud(*f.Arborescence, "Gourde"), SousLignes(sac));
        ASSERT_EQ(Lignes(sac), (Textes{"Gourde|1| 5|0.25"}));
        EXPECT_EQ(f.edTotPSa->Text(), "5");
        EXPECT_EQ(f.edTotVSa->Text(), "0.25");
        EXPECT_TRUE(f.ActionEnrgConf->Enabled() && f.ActionImprimer->Enabled());
        EXPECT_TRUE(Sensible(*f.ToolEnregistrer) && Sensible(*f.ToolFusion) && Sensible(*f.ToolEnrgConfSous));
        Capture("1-gourde-deposee");
        Glisse(SurNoeud(*f.Arborescence, "Réchaud"), SousLignes(sac));
        Glisse(SurNoeud(*f.Arborescence, "Barre"), SurLigne(sac, 0));
        ASSERT_EQ(Lignes(sac), (Textes{"Barre|1|50|0.06", "Gourde|1| 5|0.25", "Réchaud|1|80|0.40"}));
        EXPECT_TRUE(f.WBouffe->Visible());
        EXPECT_EQ(f.edTotPSa->Text(), "135");

        // The quantity dialog, over the row's quantity column; 3 typed over the selected 1, then Enter.
        TPoint ouDialogue{-1, -1};
        attentes.push_back({[] { return FenetreDe(*FntrQte); },
                            [&](GtkWidget* w) {
                                gdk_window_get_origin(gtk_widget_get_window(w), &ouDialogue.X, &ouDialogue.Y);
                                EXPECT_EQ(FntrQte->edQte->Text(), "1");
                                Xdotool("mousemove " + Point(Centre(w)));
                                Xdotool("key ctrl+a");
                                Xdotool("type 3x");
                                Laisse(100);
                                EXPECT_EQ(FntrQte->edQte->Text(), "3") << "the letter never stays";
                                Capture("3-dialogue-quantite");
                                Xdotool("key Return");
                            }});
        Menu(sac, 1, *f.MenuQuantite, "2-menu-de-la-ligne");
        ASSERT_TRUE(Fini());
        EXPECT_EQ(Lignes(sac)[1], "Gourde|3|15.0|0.75");
        EXPECT_EQ(f.edTotPSa->Text(), "145");
        EXPECT_EQ(f.edTotVSa->Text(), "1.21");
        const TPoint colonne = sac.ClientToScreen({sac.Columns[0].Width, sac.Items().Item(1)->Top()});
        EXPECT_NEAR(ouDialogue.X, colonne.X, 30) << "over the quantity column";
        EXPECT_NEAR(ouDialogue.Y, colonne.Y, 40) << "at the row";

        // A header before Réchaud, named in the input dialog.
        attentes.push_back({[] { return FenetreNommee("InputQuery"); },
                            [&](GtkWidget* w) {
                                EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)),
                                          std::string("Insérer un en-tête"));
                                Xdotool("mousemove " + Point(Centre(w)));
                                Xdotool("type --delay 20 Cuisine");
                                Capture("4-nom-de-l-en-tete");
                                Xdotool("key Return");
                            }});
        Menu(sac, 2, *f.MenuInserer);
        ASSERT_TRUE(Fini());
        ASSERT_EQ(Lignes(sac),
                  (Textes{"Barre|1|50|0.06", "Gourde|3|15.0|0.75", "[Cuisine]", "Réchaud|1|80|0.40"}));
        EXPECT_EQ(f.edTotPSa->Text(), "145");

        // Réchaud moved to the worn list: both totals follow.
        Glisse(SurLigne(sac, 3), SousLignes(surSoi));
        ASSERT_EQ(Lignes(surSoi), (Textes{"Réchaud|1|80|0.40"}));
        EXPECT_EQ(sac.Items().Count(), 3);
        EXPECT_EQ(f.edTotPSa->Text(), "65");
        EXPECT_EQ(f.edTotVSa->Text(), "0.81");
        EXPECT_EQ(f.edTotPSo->Text(), "80");
        EXPECT_EQ(f.edTotVSo->Text(), "0.40");
        Capture("5-rechaud-sur-soi");

        // The Delete key in the bag deletes the food row: the food button goes.
        Clic(SurLigne(sac, 0));
        ASSERT_EQ(sac.Selected(), sac.Items().Item(0));
        Xdotool("key Delete");
        Laisse(150);
        EXPECT_EQ(Lignes(sac), (Textes{"Gourde|3|15.0|0.75", "[Cuisine]"}));
        EXPECT_EQ(f.edTotPSa->Text(), "15");
        EXPECT_FALSE(f.WBouffe->Visible());
        EXPECT_EQ(f.Arborescence->Items().Count(), 6) << "no tree node deleted";
        Capture("6-barre-supprimee");

        // Every row deleted: the commands that need rows are greyed again.
        for (TListView* l : {&sac, &sac, &surSoi}) {
            Clic(SurLigne(*l, 0));
            Xdotool("key Delete");
            Laisse(150);
        }
        EXPECT_EQ(sac.Items().Count() + surSoi.Items().Count(), 0);
        EXPECT_EQ(f.edTotPSa->Text(), "0");
        EXPECT_EQ(f.edTotVSo->Text(), "0.00");
        EXPECT_TRUE(ConfVide);
        EXPECT_FALSE(f.ActionEnrgConf->Enabled() || f.ActionPrevisu->Enabled());
        EXPECT_FALSE(Sensible(*f.ToolEnregistrer) || Sensible(*f.ToolFusion));
        Capture("7-listes-videes");
    });
    EXPECT_EQ(CorpsProgramme(), 0);
    EXPECT_TRUE(sessionFinie) << "the event loop ended before the session";
    EXPECT_TRUE(attentes.empty()) << attentes.size() << " fenêtres attendues jamais venues";
    for (const std::string& c : captures)
        EXPECT_TRUE(fs::exists(c)) << c;
}

} // namespace
