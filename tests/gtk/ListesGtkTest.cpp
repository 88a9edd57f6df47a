// The configuration lists in the real window: entries dragged from the tree onto "Dans le sac", a
// quantity changed in the quantity dialog, a header inserted, a row moved to "Sur soi", rows deleted with
// the Delete key; the totals and the commands follow. The mouse and the keyboard are real (xdotool); the
// screen is photographed under the build folder at each step.
#include "SessionProgramme.h"

#include <filesystem>

#include "inventory/Donnees.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"
#include "ui/QteMat.h"

namespace {

using listes::Lignes;
using listes::Textes;

class ListesGtk : public SessionProgramme {
protected:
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
};

TEST_F(ListesGtk, ComposingAConfiguration) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "listes-";
    TElement barre{.Genre = 0,
                   .Id = 3,
                   .Designation = "Barre",
                   .Categorie = "Nourriture",
                   .Energie = 400,
                   .Glucides = 60,
                   .Lipides = 10,
                   .Proteines = 20,
                   .Poids = 50};
    barre.Volume = 60;
    Installe(
        {TElement{
             .Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250},
         TElement{.Genre = 1,
                  .Id = 2,
                  .Designation = "Réchaud",
                  .Categorie = "Cuisine",
                  .Poids = 80,
                  .Volume = 400},
         barre});

    const bool finie = Execute([&](TFntrPrinc& f) {
        TListView& sac = *f.ListeSac;
        TListView& surSoi = *f.ListeSurSoi;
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
        Attend([] { return FenetreDe(*FntrQte); },
               [&](GtkWidget* w) {
                   gdk_window_get_origin(gtk_widget_get_window(w), &ouDialogue.X, &ouDialogue.Y);
                   EXPECT_EQ(FntrQte->edQte->Text(), "1");
                   Tape(w, "", "ctrl+a");
                   Tape(w, "3x");
                   Laisse(100);
                   EXPECT_EQ(FntrQte->edQte->Text(), "3") << "the letter never stays";
                   Capture("3-dialogue-quantite");
                   Tape(w, "", "Return");
               });
        Menu(sac, 1, *f.MenuQuantite, "2-menu-de-la-ligne");
        ASSERT_TRUE(Fini([] { return !FntrQte->Visible(); }));
        EXPECT_EQ(Lignes(sac)[1], "Gourde|3|15.0|0.75");
        EXPECT_EQ(f.edTotPSa->Text(), "145");
        EXPECT_EQ(f.edTotVSa->Text(), "1.21");
        const TPoint colonne = sac.ClientToScreen({sac.Columns[0].Width, sac.Items().Item(1)->Top()});
        EXPECT_NEAR(ouDialogue.X, colonne.X, 30) << "over the quantity column";
        EXPECT_NEAR(ouDialogue.Y, colonne.Y, 40) << "at the row";

        // A header before Réchaud, named in the input dialog.
        Attend("InputQuery", [&](GtkWidget* w) {
            EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("Insérer un en-tête"));
            Tape(w, "Cuisine");
            Capture("4-nom-de-l-en-tete");
            Tape(w, "", "Return");
        });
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
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
    for (const std::string& c : captures)
        EXPECT_TRUE(std::filesystem::exists(c)) << c;
}

} // namespace
