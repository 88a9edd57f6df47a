// The catalogue tree in the real window, with the real pointer and keyboard (xdotool): the context menu
// on an item, on the first node, below the rows and in an empty tree; a sub-category added through the
// menu; moves by drag and drop; a rename in place; an entry deleted with its rows; the sort button.
// Elements.txt is read back after each change; the screen is photographed under the build folder.
#include "SessionProgramme.h"

#include <filesystem>
#include <fstream>

#include "inventory/Donnees.h"
#include "inventory/FichierElements.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"

namespace {

using listes::Lignes;
using listes::Textes;

class ArbreGtk : public SessionProgramme {
protected:
    // The entries of Elements.txt as "category/designation", in the file's order.
    Textes Fichier() {
        Textes r;
        std::ifstream f(Donnees() + "Elements.txt", std::ios::binary);
        for (std::string ligne; std::getline(f, ligne);) {
            TElement e;
            EXPECT_TRUE(LitLigneElement(e, ligne)) << ligne;
            r.push_back(e.Categorie + "/" + e.Designation);
        }
        return r;
    }
    static Textes Enfants(TTreeNode* n) {
        Textes r;
        for (TTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
            r.push_back(c->Text());
        return r;
    }
    static TTreeNode* N(TFntrPrinc& f, const std::string& texte) {
        for (TTreeNode* n : f.Arborescence->Items().InOrder())
            if (n->Text() == texte) return n;
        ADD_FAILURE() << "no node " << texte;
        return nullptr;
    }
    static bool Montre(TMenuItem* m) {
        GtkWidget* w = ElementMenuDe(*m);
        return w && gtk_widget_get_visible(w);
    }
    // Which entries of the open context menu show, in menu order (the sub-menu's with "Ajouter ...").
    static std::string Entrees(TFntrPrinc& f) {
        std::string r;
        for (TMenuItem* m : {f.MenuAjouter, f.MenuCat, f.MenuSousCat, f.MenuElem, f.MenuRenommer, f.MenuSuppr,
                             f.MenuModifier})
            if (Montre(m) && (m->Parent() != f.MenuAjouter || Montre(f.MenuAjouter)))
                r += (r.empty() ? "" : ", ") + m->Caption();
        return r;
    }
    // A right click at the point; gives whether the context menu opened.
    bool MenuOuvert(TFntrPrinc& f, TPoint p) {
        Clic(p, 3);
        GtkWidget* menu = MenuPopupGtk(*f.PopupMenuCat);
        return menu && AttendQue([menu] { return gtk_widget_get_mapped(menu); }, 1500);
    }
    static void Ferme(TFntrPrinc& f) {
        Xdotool("key Escape");
        GtkWidget* menu = MenuPopupGtk(*f.PopupMenuCat);
        AttendQue([menu] { return !menu || !gtk_widget_get_mapped(menu); });
    }
    // Chooses the entry in the open menu; an entry of "Ajouter ..." after opening that sub-menu.
    // The screen is photographed as capture once the sub-menu shows.
    void Choisit(TFntrPrinc& f, TMenuItem& m, const std::string& capture = {}) {
        if (m.Parent() == f.MenuAjouter) {
            Clic(Centre(ElementMenuDe(*f.MenuAjouter)));
            GtkWidget* w = ElementMenuDe(m);
            ASSERT_TRUE(AttendQue([w] { return gtk_widget_get_mapped(w); }));
            Laisse(150);
            if (!capture.empty()) Capture(capture);
        }
        Clic(Centre(ElementMenuDe(m)));
    }
};

TEST_F(ArbreGtk, KeepingTheCatalogueFromTheTree) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "arbre-";
    Installe(
        {TElement{
             .Genre = 1, .Id = 1, .Designation = "gourde", .Categorie = "eau", .Poids = 5, .Volume = 250},
         TElement{.Genre = 1, .Id = 2, .Designation = "sac", .Categorie = "b", .Poids = 900, .Volume = 4000},
         TElement{.Genre = 1, .Id = 3, .Designation = "chaussures", .Categorie = "b/bottes", .Poids = 1200},
         TElement{
             .Genre = 1, .Id = 4, .Designation = "frontale", .Categorie = "x", .Poids = 80, .Volume = 100},
         TElement{.Genre = 1, .Id = 5, .Designation = "a", .Categorie = "a", .Poids = 10}});
    std::filesystem::create_directories(Donnees() + "Img");
    std::ofstream(Donnees() + "Img/El4.jpg") << "jpeg";

    const bool finie = Execute([&](TFntrPrinc& f) {
        TTreeView& arbre = *f.Arborescence;
        arbre.FullExpand();
        Laisse(200);

        // The menu of an item, of the first node; none below the rows.
        ASSERT_TRUE(MenuOuvert(f, SurNoeud(arbre, "frontale")));
        EXPECT_EQ(Entrees(f), "Supprimer, Modifier");
        Capture("1-menu-d-un-element");
        Ferme(f);
        ASSERT_TRUE(MenuOuvert(f, SurNoeud(arbre, "eau")));
        EXPECT_EQ(Entrees(f), "Ajouter ..., une catégorie, une sous-catégorie, un élément, Renommer");
        Capture("2-menu-du-premier-noeud");
        Ferme(f);
        EXPECT_FALSE(MenuOuvert(f, arbre.ClientToScreen({60, arbre.Height() - 20})));

        // gourde selected, then the menu of b: the sub-category goes into b.
        Clic(SurNoeud(arbre, "gourde"));
        ASSERT_EQ(arbre.Selected(), N(f, "gourde"));
        Attend("InputQuery", [&](GtkWidget* w) {
            EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("Nouvelle catégorie"));
            Tape(w, "pluie");
            Capture("3-nouvelle-sous-categorie");
            Tape(w, "", "Return");
        });
        ASSERT_TRUE(MenuOuvert(f, SurNoeud(arbre, "b")));
        Choisit(f, *f.MenuSousCat);
        ASSERT_TRUE(Fini());
        EXPECT_EQ(Enfants(N(f, "b")), (Textes{"sac", "bottes", "pluie"}));
        EXPECT_EQ(Enfants(N(f, "eau")), Textes{"gourde"});

        // Moves: onto an item, onto a category, a category into another, onto a node below itself.
        Glisse(SurNoeud(arbre, "gourde"), SurNoeud(arbre, "frontale"));
        EXPECT_EQ(Enfants(N(f, "x")), (Textes{"gourde", "frontale"}));
        EXPECT_EQ(Fichier(), (Textes{"b/sac", "b/bottes/chaussures", "x/gourde", "x/frontale", "a/a"}));
        Glisse(SurNoeud(arbre, "a"), SurNoeud(arbre, "pluie"));
        EXPECT_EQ(Enfants(N(f, "pluie")), Textes{"a"});
        EXPECT_EQ(Fichier(),
                  (Textes{"b/sac", "b/bottes/chaussures", "b/pluie/a/a", "x/gourde", "x/frontale"}));
        Glisse(SurNoeud(arbre, "b"), SurNoeud(arbre, "x"));
        N(f, "b")->Expand();
        EXPECT_EQ(Enfants(N(f, "x")), (Textes{"b", "gourde", "frontale"}));
        EXPECT_EQ(Fichier(),
                  (Textes{"x/b/sac", "x/b/bottes/chaussures", "x/b/pluie/a/a", "x/gourde", "x/frontale"}));
        Capture("4-b-dans-x");
        std::filesystem::remove(Donnees() + "Elements.bak");
        Glisse(SurNoeud(arbre, "b"), SurNoeud(arbre, "chaussures"));
        EXPECT_EQ(Enfants(N(f, "x")), (Textes{"b", "gourde", "frontale"}));
        EXPECT_TRUE(std::filesystem::exists(Donnees() + "Elements.bak")) << "written all the same";

        // Renamed in place: the paths below follow; the new name sorts its level.
        ASSERT_TRUE(MenuOuvert(f, SurNoeud(arbre, "bottes")));
        Choisit(f, *f.MenuRenommer);
        ASSERT_TRUE(AttendQue([&] { return arbre.EditingNode() != nullptr; }));
        Laisse(200);
        Capture("5-renommer");
        Tape(WidgetDe(arbre), "souliers", "Return");
        ASSERT_TRUE(AttendQue([&] { return arbre.EditingNode() == nullptr; }));
        EXPECT_EQ(Enfants(N(f, "b")), (Textes{"pluie", "sac", "souliers"}));
        EXPECT_EQ(Fichier(),
                  (Textes{"x/b/sac", "x/b/souliers/chaussures", "x/b/pluie/a/a", "x/gourde", "x/frontale"}));

        // frontale, used by two bag rows and one worn row, deleted with the Delete key.
        TListView& sac = *f.ListeSac;
        Glisse(SurNoeud(arbre, "frontale"), SousLignes(sac));
        Glisse(SurNoeud(arbre, "gourde"), SousLignes(sac));
        Glisse(SurNoeud(arbre, "frontale"), SousLignes(sac));
        Glisse(SurNoeud(arbre, "frontale"), SousLignes(*f.ListeSurSoi));
        ASSERT_EQ(sac.Items().Count(), 3);
        EXPECT_EQ(f.edTotPSa->Text(), "165");
        Clic(SurNoeud(arbre, "frontale"));
        Attend("MessageDlg", [&](GtkWidget* w) {
            gchar* texte = nullptr;
            g_object_get(w, "text", &texte, nullptr);
            EXPECT_EQ(std::string(texte ? texte : ""),
                      "L'élément que voulez supprimer est utilisé dans la configuration actuelle.\n"
                      "Si vous le supprimez, il sera aussi supprimé dans la configuration.\n\n"
                      "Voulez-vous réellement supprimer cet élément ?");
            g_free(texte);
            Capture("6-question-de-suppression");
            Tape(w, "", "Return"); // Oui, the default button
        });
        Xdotool("key Delete");
        ASSERT_TRUE(Fini());
        Laisse(200);
        EXPECT_EQ(Lignes(sac), (Textes{"gourde|1| 5|0.25"}));
        EXPECT_EQ(f.ListeSurSoi->Items().Count(), 0);
        EXPECT_EQ(f.edTotPSa->Text(), "5");
        EXPECT_EQ(f.edTotPSo->Text(), "0");
        EXPECT_FALSE(std::filesystem::exists(Donnees() + "Img/El4.jpg"));
        EXPECT_EQ(Fichier(), (Textes{"x/b/pluie/a/a", "x/b/sac", "x/b/souliers/chaussures", "x/gourde"}));
        Capture("7-frontale-supprimee");

        // The sort button: the file follows the sorted tree.
        Clic(Centre(WidgetDe(*f.TriAlpha)));
        EXPECT_EQ(Enfants(N(f, "x")), (Textes{"b", "gourde"}));
        EXPECT_EQ(Fichier(), (Textes{"x/b/pluie/a/a", "x/b/sac", "x/b/souliers/chaussures", "x/gourde"}));

        // "Supprimer" from the menu reaches the tree's deletion, not the selected row's; No keeps both.
        sac.SetSelected(sac.Items().Item(0));
        f.ListeCourante = &sac;
        AttendMessage("L'élément que voulez supprimer est utilisé dans la configuration actuelle.\n"
                      "Si vous le supprimez, il sera aussi supprimé dans la configuration.\n\n"
                      "Voulez-vous réellement supprimer cet élément ?",
                      "8-supprimer-depuis-le-menu", "Non");
        ASSERT_TRUE(MenuOuvert(f, SurNoeud(arbre, "gourde")));
        Choisit(f, *f.MenuSuppr);
        ASSERT_TRUE(Fini());
        EXPECT_EQ(Lignes(sac), (Textes{"gourde|1| 5|0.25"}));
        EXPECT_EQ(Enfants(N(f, "x")), (Textes{"b", "gourde"}));

        // An empty tree offers only "une catégorie", which gives it its first node.
        arbre.Items().Clear();
        Laisse(200);
        ASSERT_TRUE(MenuOuvert(f, arbre.ClientToScreen({60, 40})));
        EXPECT_EQ(Entrees(f), "Ajouter ..., une catégorie");
        Attend("InputQuery", [&](GtkWidget* w) { Tape(w, "divers", "Return"); });
        Choisit(f, *f.MenuCat, "9-menu-de-l-arbre-vide");
        ASSERT_TRUE(Fini());
        ASSERT_EQ(arbre.Items().Count(), 1);
        EXPECT_EQ(arbre.Items().Item(0)->Text(), "divers");
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    for (const std::string& c : captures)
        EXPECT_TRUE(std::filesystem::exists(c)) << c;
}

} // namespace
