// The configuration commands in the real window: a configuration composed by dragging entries from the
// tree, saved under a name through the real input dialog and file chooser, a new one started, the saved
// file loaded back, a row added and the program quit with the modified question answered Yes. The user's
// input is real (xdotool); the dialogs are photographed under the build folder.
#include "SessionProgramme.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "inventory/Donnees.h"
#include "runtime/Nombres.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

using ConfigGtkTest = SessionProgramme;

TEST_F(ConfigGtkTest, ComposeSaveReloadAndQuit) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "config-";
    Installe({TElement{.Genre = 1,
                       .Id = 11,
                       .Designation = "Tente",
                       .Categorie = "Abri",
                       .Poids = 1290,
                       .Volume = 3500},
              TElement{.Genre = 0,
                       .Id = 33,
                       .Designation = "Barre",
                       .Categorie = "Nourriture",
                       .Energie = 400,
                       .Glucides = 60,
                       .Lipides = 10,
                       .Proteines = 20,
                       .Poids = 50},
              TElement{.Genre = 1,
                       .Id = 44,
                       .Designation = "Veste",
                       .Categorie = "Vêtements",
                       .Poids = 350,
                       .Volume = 2000}});
    const std::string data = Donnees();
    const std::string fichier = data + "trek-ete.trk";
    const std::string enregistre = "Trek été 2 jours\n1\n11\t1\tTente\n**\n44\t1\tVeste\n";
    const char sepDepart = SepDecimal();

    const bool finie = Execute([&](TFntrPrinc& f) {
        TTreeView& arbre = *f.Arborescence;
        TListView& sac = *f.ListeSac;
        TListView& surSoi = *f.ListeSurSoi;
        for (int i = 0; i < arbre.Items().TopLevelCount(); ++i)
            arbre.Items().TopLevelItem(i)->Expand();
        Laisse(200);

        // Compose by dragging from the tree.
        Glisse(SurNoeud(arbre, "Tente"), SousLignes(sac));
        Glisse(SurNoeud(arbre, "Veste"), SousLignes(surSoi));
        ASSERT_EQ(sac.Items().Count(), 1) << "the drop on the bag list";
        ASSERT_EQ(surSoi.Items().Count(), 1) << "the drop on the worn list";
        EXPECT_TRUE(ConfModifiee);
        Capture("1-composee");

        // Save under a name: the name, then the file, typed without its extension.
        Attend("InputQuery", [&](GtkWidget* w) {
            EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("Nom de la configuration"));
            Capture("2-nom");
            Tape(w, "Trek été 2 jours");
            Capture("2b-nom-saisi");
            Tape(w, "", "Return");
        });
        Attend("SaveDialog", [&](GtkWidget* w) {
            gchar* dossier = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w));
            EXPECT_EQ(std::string(dossier ? dossier : "") + "/", data);
            g_free(dossier);
            Capture("3-enregistrer");
            Tape(w, "trek-ete");
            Capture("3b-fichier-saisi");
            Tape(w, "", "Return");
        });
        Clic(Centre(WidgetDe(*f.ToolEnrgConfSous)));
        ASSERT_TRUE(Fini([&] { return !ConfModifiee; }));
        EXPECT_EQ(ContenuFichier(fichier), enregistre);
        EXPECT_EQ(ContenuFichier(data + "trek-ete.bak"), "");
        EXPECT_EQ(f.Config->Caption(), "Trek été 2 jours");

        // New: empty lists, no question.
        Clic(Centre(WidgetDe(*f.ToolNouvConf)));
        ASSERT_TRUE(Fini([&] { return sac.Items().Count() == 0; }));
        EXPECT_EQ(surSoi.Items().Count(), 0);
        EXPECT_FALSE(f.ActionEnrgConf->Enabled());
        Capture("4-nouvelle");

        // Load the file back through the open dialog, its path typed in the location entry.
        Attend("OpenDialog", [&](GtkWidget* w) {
            Capture("5-ouvrir");
            Tape(w, "", "ctrl+l");
            Laisse(200);
            Tape(w, fichier, "Return");
        });
        Clic(Centre(WidgetDe(*f.ToolCharger)));
        ASSERT_TRUE(Fini([&] { return sac.Items().Count() == 1; }));
        EXPECT_EQ(sac.Items().Item(0)->Caption(), "Tente");
        ASSERT_EQ(surSoi.Items().Count(), 1);
        EXPECT_EQ(surSoi.Items().Item(0)->Caption(), "Veste");
        EXPECT_EQ(f.Config->Caption(), "     Trek été 2 jours");
        EXPECT_EQ(f.edTotPSa->Text(), "1290");
        EXPECT_FALSE(ConfModifiee);
        Capture("6-rechargee");

        // A row added, then quit: the modified question, answered Yes, saves to the loaded file.
        Glisse(SurNoeud(arbre, "Barre"), SousLignes(sac));
        ASSERT_EQ(sac.Items().Count(), 2);
        EXPECT_TRUE(f.WBouffe->Visible());
        AttendMessage("La configuration est cours a été modifiée, l'enregistrer ?", "7-question", "Oui");
        Clic(Centre(WidgetDe(*f.ToolQuitter)));
        ASSERT_TRUE(Fini([] { return Application.Terminated(); }));
        EXPECT_EQ(ContenuFichier(fichier),
                  "Trek été 2 jours\n1\n11\t1\tTente\n33\t1\tBarre\n**\n44\t1\tVeste\n");
        EXPECT_EQ(ContenuFichier(data + "trek-ete.bak"), enregistre);
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(SepDecimal(), sepDepart);
    EXPECT_EQ(EnAttente(), 0u) << "expected windows that never came";
    for (const std::string& c : captures)
        EXPECT_TRUE(fs::exists(c)) << c;
}

} // namespace
