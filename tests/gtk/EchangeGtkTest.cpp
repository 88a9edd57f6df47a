// Export and import in the real window: entries chosen in the tree with Shift- and Ctrl-clicks, exported
// through the real save dialog under the export filter, the file taken back through the real open dialog
// and the question answered "Oui". The user's input is real (xdotool); the dialogs are photographed under
// the build folder.
#include "SessionProgramme.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "inventory/Donnees.h"
#include "inventory/FichierElements.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"

namespace {

namespace fs = std::filesystem;

std::string FiltreChoisi(GtkWidget* dialogue) {
    GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialogue));
    const char* nom = f ? gtk_file_filter_get_name(f) : nullptr;
    return nom ? nom : "";
}

class EchangeGtk : public SessionProgramme {
protected:
    // A click with a modifier key held ("ctrl", "shift").
    static void ClicAvec(const std::string& touche, TPoint p) {
        Xdotool("mousemove " + std::to_string(p.X) + " " + std::to_string(p.Y) + " keydown " + touche +
                " click 1 keyup " + touche);
        Laisse(150);
    }
    static std::vector<std::string> Selection(const TTreeView& t) {
        std::vector<std::string> r;
        for (const TTreeNode* n : t.Selections())
            r.push_back(n->Text());
        return r;
    }
};

TEST_F(EchangeGtk, ExportChosenEntriesAndImportThemBack) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "echange-";
    std::vector<TElement> catalogue = listes::QuatreAffaires();
    catalogue.push_back(TElement{
        .Genre = 1, .Id = 55, .Designation = "Bonnet", .Categorie = "Vêtements", .Poids = 40, .Volume = 300});
    Installe(catalogue);
    const std::string data = Donnees();
    const std::string dossier = data + "echange/";
    fs::create_directories(data + "Img");
    fs::create_directories(dossier);
    EcritFichier(data + "Img/El11.jpg", "photo tente");
    EcritFichier(data + "Img/El44.jpg", "photo veste");
    std::string attendu;
    for (int i : {3, 0, 2})
        attendu += LigneElement(catalogue[static_cast<size_t>(i)]) + "\n";

    const bool finie = Execute([&](TFntrPrinc& f) {
        TTreeView& arbre = *f.Arborescence;
        for (int i = 0; i < arbre.Items().TopLevelCount(); ++i)
            arbre.Items().TopLevelItem(i)->Expand();
        Laisse(200);

        // Shift extends the selection over a range of rows.
        Clic(SurNoeud(arbre, "Tente"));
        ClicAvec("shift", SurNoeud(arbre, "Réchaud"));
        EXPECT_EQ(Selection(arbre), (std::vector<std::string>{"Tente", "Cuisine", "Réchaud"}));

        // Ctrl adds entries one at a time, in the order of the clicks.
        Clic(SurNoeud(arbre, "Veste"));
        ClicAvec("ctrl", SurNoeud(arbre, "Tente"));
        ClicAvec("ctrl", SurNoeud(arbre, "Barre"));
        ASSERT_EQ(Selection(arbre), (std::vector<std::string>{"Veste", "Tente", "Barre"}));
        Capture("1-selection");

        // The name typed without extension, with its folder, under the export filter.
        Attend("SaveDialog", [&](GtkWidget* w) {
            EXPECT_EQ(FiltreChoisi(w), "Export d'éléments (*.xpl)");
            Capture("2-enregistrer");
            Tape(w, dossier + "envoi");
            Capture("2b-nom-saisi");
            Tape(w, "", "Return");
        });
        Clic(Centre(WidgetDe(*f.ToolExportElem)));
        ASSERT_TRUE(Fini([&] { return fs::exists(dossier + "envoi.xpl"); }));
        EXPECT_EQ(ContenuFichier(dossier + "envoi.xpl"), attendu);
        EXPECT_EQ(ContenuFichier(dossier + "Img/El44.jpg"), "photo veste");
        EXPECT_EQ(ContenuFichier(dossier + "Img/El11.jpg"), "photo tente");
        EXPECT_FALSE(fs::exists(dossier + "envoi.trk"));

        // The friend's photo of the tent replaces ours on import.
        EcritFichier(dossier + "Img/El11.jpg", "photo de l'ami");
        Attend("OpenDialog", [&](GtkWidget* w) {
            EXPECT_EQ(FiltreChoisi(w), "Import d'affaires (*.xpl)");
            Capture("3-ouvrir");
            Tape(w, "", "ctrl+l");
            Laisse(200);
            Tape(w, dossier + "envoi.xpl", "Return");
        });
        AttendMessage(
            "Import réussi. Voulez-vous enregistrer la liste des affaires actuelles augmentée de celles "
            "de l'import ?",
            "4-question", "Oui");
        Clic(Centre(WidgetDe(*f.ToolImportElem)));
        ASSERT_TRUE(Fini([&] { return Elements.size() == 8; }));
        for (int i = 0; i < arbre.Items().TopLevelCount(); ++i)
            arbre.Items().TopLevelItem(i)->Expand();
        Capture("5-importe");
        EXPECT_EQ(arbre.Items().Count(), 12);
        const std::string ecrit = ContenuFichier(data + "Elements.txt");
        EXPECT_EQ(std::count(ecrit.begin(), ecrit.end(), '\n'), 8);
        EXPECT_EQ(ContenuFichier(data + "Img/El11.jpg"), "photo de l'ami");
        EXPECT_EQ(ContenuFichier(data + "Img/El44.jpg"), "photo veste");
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "expected windows that never came";
    for (const std::string& c : captures)
        EXPECT_TRUE(fs::exists(c)) << c;
}

} // namespace
