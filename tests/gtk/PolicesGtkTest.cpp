// The main window's usual texts in the real widgets, at its font: a weight of 1120.0 in the 42-pixel weight
// column, five-digit totals in their 52-pixel boxes, nothing cut. The window is photographed under the
// build folder.
#include "printing/FixtureImpression.h"

#include "TestGtk.h"

#include <filesystem>
#include <memory>

namespace {

class PolicesGtk : public TestGtk {
protected:
    void SetUp() override {
        TestGtk::SetUp();
        if (IsSkipped()) return;
        dossier_ = std::make_unique<TDossierTemporaire>();
        SimuleCheminExecutable(dossier_->Chemin() + "randosac");
        Application.CreateForm(FntrPrinc);
    }
    void TearDown() override {
        TestGtk::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
    }

    // The width of text in the widget's font.
    static int Largeur(GtkWidget* w, const std::string& texte) {
        PangoLayout* l = gtk_widget_create_pango_layout(w, texte.c_str());
        int largeur = 0;
        pango_layout_get_pixel_size(l, &largeur, nullptr);
        g_object_unref(l);
        return largeur;
    }
    // The room for text in a row's cell of a list column.
    static int Place(const TListView& l, int ligne, int colonne) {
        GtkTreeView* tv = GTK_TREE_VIEW(WidgetDe(l));
        GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, colonne);
        GtkTreePath* p = gtk_tree_path_new_from_indices(ligne, -1);
        GdkRectangle r;
        gtk_tree_view_get_cell_area(tv, p, c, &r);
        gtk_tree_path_free(p);
        GList* cellules = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c));
        int xpad = 0;
        g_object_get(g_list_last(cellules)->data, "xpad", &xpad, nullptr);
        g_list_free(cellules);
        return r.width - 2 * xpad;
    }
    // The room for text in an edit box.
    static int Place(const TEdit& e) {
        GtkWidget* w = WidgetDe(e);
        GtkBorder* bord = nullptr;
        gtk_widget_style_get(w, "inner-border", &bord, nullptr);
        const int marges = bord ? bord->left + bord->right : 4;
        if (bord) gtk_border_free(bord);
        return gdk_window_get_width(gtk_entry_get_text_window(GTK_ENTRY(w))) - marges;
    }

private:
    std::unique_ptr<TDossierTemporaire> dossier_;
};

TEST_F(PolicesGtk, AWeightOf1120AndFiveDigitTotalsShowWhole) {
    TFntrPrinc& f = *FntrPrinc;
    // Two of 560 g weigh 1120.0 g in the row, as the quantity command writes it; the totals pass 10 kg.
    Elements = {Affaire("Tente", 560, 4000), Affaire("Bidon", 10000, 12000), Affaire("Piolet", 560, 4500),
                Affaire("Gourde", 12000, 11000)};
    Article(*f.ListeSac, Elements[0], "2")->SubItems().Set(1, "1120.0");
    Article(*f.ListeSac, Elements[1], "1");
    Article(*f.ListeSurSoi, Elements[2], "2")->SubItems().Set(1, "1120.0");
    Article(*f.ListeSurSoi, Elements[3], "1");
    f.CalculeTotauxListes();
    f.MarqueModification();
    Montre(f);
    for (TListView* l : {f.ListeSac, f.ListeSurSoi}) {
        EXPECT_LE(Largeur(WidgetDe(*l), "1120.0"), Place(*l, 0, 2)) << l->Name;
    }
    for (TEdit* e : {f.edTotPSa, f.edTotVSa, f.edTotPSo, f.edTotVSo}) {
        ASSERT_EQ(e->Text().size(), 5u) << e->Name << " " << e->Text();
        EXPECT_LE(Largeur(WidgetDe(*e), e->Text()), Place(*e)) << e->Name << " " << e->Text();
    }

    const std::string dossier = std::string(RANDOSAC_BINARY_DIR) + "/captures";
    std::filesystem::create_directories(dossier);
    GdkWindow* w = gtk_widget_get_window(FenetreDe(f));
    int x = 0, y = 0;
    gdk_window_get_origin(w, &x, &y);
    const std::string zone = std::to_string(gdk_window_get_width(w)) + "x" +
                             std::to_string(gdk_window_get_height(w)) + "+" + std::to_string(x) + "+" +
                             std::to_string(y);
    const std::string capture =
        "import -window root -crop " + zone + " +repage '" + dossier + "/polices-listes.png'";
    EXPECT_EQ(std::system(capture.c_str()), 0);
}

} // namespace
