// The small windows in the real program: the food summary opened with its button and the days typed in it,
// the search window kept open over the main window while the user goes on there, and the About box with its
// logo. The input is real (xdotool); the screen is photographed under the build folder.
#include "SessionProgramme.h"

#include <filesystem>

#include "inventory/Donnees.h"
#include "ui/APropos.h"
#include "ui/Bouffe.h"
#include "ui/Chercher.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

// The colour shown at a point of a widget's window, as $BBGGRR.
TColor PixelDe(GtkWidget* w, int x, int y) {
    // Copies a 1 x 1 pixbuf from the widget's GDK window at (x, y). When the copy fails,
    // 0xFFFFFFFF comes back in place of a colour, so the expectations that compare it fail instead
    // of reading a null pixbuf.
    GdkPixbuf* p = gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(w), nullptr, x, y, 0, 0, 1, 1);
    if (!p) return 0xFFFFFFFF;
    // An RGB pixbuf holds red, green and blue in its first three bytes, which RGBVersCouleur turns
    // into the $BBGGRR order the tests compare with.
    const guchar* o = gdk_pixbuf_get_pixels(p);
    const TColor c = RGBVersCouleur(o[0], o[1], o[2]);
    // The copied pixbuf belongs to the caller, so it is released once its one pixel is read.
    g_object_unref(p);
    return c;
}

// The font of the first label at or below w.
const PangoFontDescription* PoliceLibelle(GtkWidget* w) {
    // A label's own style carries the font it draws with. The search is depth-first and stops at
    // the first label, because the loop below ends as soon as r is set.
    if (GTK_IS_LABEL(w)) return gtk_widget_get_style(w)->font_desc;
    const PangoFontDescription* r = nullptr;
    if (GTK_IS_CONTAINER(w)) {
        GList* enfants = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* e = enfants; e && !r; e = e->next)
            r = PoliceLibelle(GTK_WIDGET(e->data));
        // Only the list that gtk_container_get_children returned is freed; the child widgets stay
        // with their container.
        g_list_free(enfants);
    }
    return r;
}

using FenetresGtk = SessionProgramme;

TEST_F(FenetresGtk, TheFoodSummaryOpensWithItsButtonAndSpreadsTheEnergyOverTheDaysTyped) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    // The three tests share this prefix; their captures are numbered 1–2, 3–5 and 6, so no file
    // overwrites another.
    Prefixe = "fenetres-";
    Installe(
        {TElement{
             .Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250},
         TElement{.Genre = 0,
                  .Id = 7,
                  .Designation = "Ration",
                  .Categorie = "Nourriture",
                  .Energie = 300,
                  .Glucides = 50,
                  .Lipides = 20,
                  .Proteines = 30,
                  .Poids = 500}});

    const bool finie = Execute([&](TFntrPrinc& f) {
        f.Arborescence->FullExpand();
        Laisse(200);
        // Dropping a food entry into the bag makes the food summary's button appear, which the
        // next line requires.
        Glisse(SurNoeud(*f.Arborescence, "Ration"), SousLignes(*f.ListeSac));
        ASSERT_TRUE(f.WBouffe->Visible());
        // Cleared after the drag, so the check at the end can show that typing the days marks the
        // configuration as changed.
        ConfModifiee = false;

        TFntrBouffe& b = *FntrBouffe;
        // The handler is registered before the click at the end that opens the window; it runs
        // once that window appears.
        Attend([] { return FenetreDe(*FntrBouffe); },
               [&](GtkWidget* w) {
                   EXPECT_EQ(b.edPAlim->Text(), "500");
                   EXPECT_EQ(b.edNbJours->Text(), "1.0");
                   EXPECT_FALSE(ConfModifiee);
                   // The grid: backgrounds of its own, the second value row in pale yellow.
                   GtkWidget* grille = WidgetDe(*b.GrilleBouffe);
                   // Column 3, value rows 1 and 2; each sample is taken just inside the cell's
                   // top-left corner.
                   const TRect r1 = b.GrilleBouffe->CellRect(3, 1), r2 = b.GrilleBouffe->CellRect(3, 2);
                   EXPECT_EQ(PixelDe(grille, r1.Left + 2, r1.Top + 1), b.GrilleBouffe->CellColor);
                   // In $BBGGRR, 0xE0FFFF has full red and green and less blue, the pale yellow.
                   EXPECT_EQ(PixelDe(grille, r2.Left + 2, r2.Top + 1), 0xE0FFFFu);
                   Capture("1-nourriture");
                   Clic(Centre(WidgetDe(*b.edNbJours)));
                   Tape(w, "", "ctrl+a");
                   // The "x" is typed on purpose: the field must reject it and keep "2".
                   Tape(w, "2x");
                   Laisse(150);
                   EXPECT_EQ(b.edNbJours->Text(), "2") << "the letter never stays";
                   EXPECT_EQ(NbJours, 2);
                   // With 2 days, the second value row of column 1 reads 750.0, the energy spread
                   // over the two days.
                   EXPECT_EQ(b.TexteCellule(1, 2), "750.0");
                   Capture("2-nourriture-deux-jours");
                   // Closing from inside the handler lets the Fini call after the click see the
                   // window hidden.
                   b.Close();
               });
        Clic(Centre(WidgetDe(*f.WBouffe)));
        ASSERT_TRUE(Fini([] { return !FntrBouffe->Visible(); }));
        EXPECT_TRUE(ConfModifiee);
    });
    // False when the event loop stopped before the session's steps ran to their end.
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    // Counts the windows registered with Attend whose handlers never ran.
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
    // Every capture the session recorded must exist as a file.
    for (const std::string& c : captures)
        EXPECT_TRUE(fs::exists(c)) << c;
}

TEST_F(FenetresGtk, TheSearchWindowStaysOpenOverTheMainWindowAndShowsWhatItFinds) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "fenetres-";
    std::vector<TElement> catalogue;
    // Forty filler entries under "Divers" make the opened tree taller than its view, so finding
    // "Tente légère" needs a scroll.
    for (int i = 0; i < 40; ++i)
        catalogue.push_back(TElement{.Genre = 1,
                                     .Id = 100 + i,
                                     .Designation = "Objet " + std::to_string(i),
                                     .Categorie = "Divers",
                                     .Poids = 10,
                                     .Volume = 10});
    catalogue.push_back(TElement{.Genre = 1,
                                 .Id = 1,
                                 .Designation = "Tente légère",
                                 .Categorie = "Zone/Abri",
                                 .Poids = 1290,
                                 .Volume = 3500});
    catalogue.push_back(TElement{
        .Genre = 1, .Id = 2, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250});
    Installe(catalogue);

    const bool finie = Execute([&](TFntrPrinc& f) {
        TTreeView& arbre = *f.Arborescence;
        TFntrCherche& c = *FntrCherche;
        arbre.Items().TopLevelItem(0)->Expand(); // "Divers" fills the tree's height
        Laisse(200);
        Clic(Centre(WidgetDe(*f.ChercheElem)));
        GtkWidget* fenetre = nullptr;
        // The assignment inside the predicate keeps the window for later checks. The wait lasts
        // until it is mapped, not just created.
        ASSERT_TRUE(AttendQue([&] { return (fenetre = FenetreDe(c)) && gtk_widget_get_mapped(fenetre); }));
        EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(fenetre)), std::string("Recherche d'une affaire"));
        // Non-modal, so the main window still takes the click on "Abri" below.
        EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(fenetre)));
        Laisse(200);
        // Typed in lower case, yet "Tente légère" is expected, so the search must ignore case.
        Tape(fenetre, "tente");
        Clic(Centre(WidgetDe(*c.Suivant)));
        Laisse(200);
        ASSERT_NE(arbre.Selected(), nullptr);
        EXPECT_EQ(arbre.Selected()->Text(), "Tente légère");
        // After a hit the button reads "Suivant"; once nothing more is found it reads "Rechercher"
        // again.
        EXPECT_EQ(c.Suivant->Caption(), "Suivant");
        const PangoFontDescription* police = PoliceLibelle(WidgetDe(*c.Suivant));
        ASSERT_TRUE(police);
        // Pango sizes are in 1/PANGO_SCALE points, so this is 8 pt.
        EXPECT_EQ(pango_font_description_get_size(police), 8 * PANGO_SCALE)
            << "the new caption keeps the font";
        SurNoeud(arbre, "Tente légère"); // shown: its categories opened, scrolled to
        Capture("3-recherche-trouvee");

        // The user goes on in the main window; the search window stays open over it.
        Clic(SurNoeud(arbre, "Abri"));
        Laisse(200);
        EXPECT_EQ(arbre.Selected()->Text(), "Abri");
        EXPECT_TRUE(c.Visible() && gtk_widget_get_mapped(fenetre));
        EXPECT_TRUE(gtk_window_get_transient_for(GTK_WINDOW(fenetre)) == GTK_WINDOW(FenetreDe(f)));
        Capture("4-recherche-au-dessus");

        // No further hit: the message, then the search starts again.
        AttendMessage("Le texte \"tente\" n'a pas été trouvé.", "5-recherche-finie", "OK");
        Clic(Centre(WidgetDe(*c.Suivant)));
        ASSERT_TRUE(Fini());
        EXPECT_EQ(c.Suivant->Caption(), "Rechercher");
        Clic(Centre(WidgetDe(*c.Fermer)));
        // Hiding the window is asynchronous, so the test polls until it is unmapped.
        EXPECT_TRUE(AttendQue([&] { return !gtk_widget_get_mapped(fenetre); }));
        EXPECT_FALSE(c.Visible());
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
}

TEST_F(FenetresGtk, TheAboutBoxShowsItsLogoOnTheWindowsGroundAndTheVersion) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "fenetres-";
    Installe({TElement{
        .Genre = 1, .Id = 2, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250}});

    const bool finie = Execute([&](TFntrPrinc& f) {
        // Registered before the menu clicks below; the handler runs when the About window appears.
        Attend([] { return FenetreDe(*InfosPgm); },
               [&](GtkWidget* w) {
                   EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("A Propos"));
                   EXPECT_EQ(InfosPgm->VerPgm->Caption(), "1.3 Linux");
                   for (TLabel* l : {InfosPgm->VerPgm, InfosPgm->Label2}) {
                       const PangoFontDescription* police = PoliceLibelle(WidgetDe(*l));
                       ASSERT_TRUE(police);
                       EXPECT_EQ(pango_font_description_get_weight(police), PANGO_WEIGHT_BOLD) << l->Name;
                   }
                   GtkWidget* logo = WidgetDe(*InfosPgm->Logo);
                   // The pixel at (2, 2) of the window is taken as its ground. The logo's corner
                   // must match it, so the logo paints no background of its own.
                   const TColor fond = PixelDe(w, 2, 2);
                   EXPECT_EQ(PixelDe(logo, 0, 0), fond) << "the logo is clear around the walker";
                   // A point inside the drawn walker must be pure black.
                   EXPECT_EQ(PixelDe(logo, 32, 27), clBlack) << "the walker";
                   EXPECT_EQ(FocusedControl(), InfosPgm->OK);
                   Capture("6-a-propos");
                   Tape(w, "", "Return"); // the close button has the focus
               });
        // The Help menu is opened first and given 200 ms to map before its item is clicked.
        Clic(Centre(ElementMenuDe(*f.MenuAide)));
        Laisse(200);
        Clic(Centre(ElementMenuDe(*f.MenuItem3)));
        // The Return typed in the handler presses the focused OK button; the test waits for the
        // box to hide.
        ASSERT_TRUE(Fini([] { return !InfosPgm->Visible(); }));
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
}

} // namespace
