// The GTK widget set against the models: a change of a model shows in the widgets, a user's action in
// the widgets reaches the model.
#include <gdk/gdkkeysyms.h>

#include <stdexcept>

#include "TestGtk.h"

#include "toolkit/ActnList.h"
#include "toolkit/Canvas.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Grids.h"
#include "toolkit/ImgList.h"
#include "toolkit/ListView.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"

namespace {

class TFormeVues : public TForm {
public:
    TImageList* Images;
    TActionList* Actions;
    TAction *SupprimeArbre, *SupprimeLigne, *Ajoute;
    TMainMenu* Menu;
    TMenuItem* MenuAjoute;
    TPopupMenu* Popup;
    TToolBar* Barre;
    TToolButton* Outil;
    TStatusBar* Statut;
    TPanel* Haut;
    TEdit* Edit;
    TButton* Droite;
    TLabel* Etiquette;
    TTreeView* Arbre;
    TListView* Liste;
    std::vector<std::string> Journal;
    int Changements = 0;

    TFormeVues() {
        Name = "FormeVues";
        SetCaption("Vues");
        SetBounds(40, 40, 600, 400);
        Images = &AddComponent<TImageList>("Images");
        for (const char* n : {"gtk-open", "gtk-directory", "randosac-element"})
            Images->Add(n);
        Actions = &AddComponent<TActionList>("Actions");
        SupprimeArbre = &Actions->Add("SupprimeArbre");
        SupprimeArbre->SetCaption("&Supprimer");
        SupprimeArbre->SetShortCut(ShortCut(VK_DELETE));
        SupprimeArbre->SetImageIndex(2);
        SupprimeArbre->OnExecute = [this](TObject*) { Journal.push_back("supprime arbre"); };
        SupprimeLigne = &Actions->Add("SupprimeLigne");
        SupprimeLigne->SetCaption("Supprimer la ligne");
        SupprimeLigne->SetHint("Supprime la ligne");
        SupprimeLigne->SetShortCut(ShortCut(VK_DELETE));
        SupprimeLigne->OnExecute = [this](TObject*) { Journal.push_back("supprime ligne"); };
        Ajoute = &Actions->Add("Ajoute");
        Ajoute->SetCaption("Ajouter une ligne");
        Ajoute->SetHint("Ajoute une ligne");
        Ajoute->SetImageIndex(2);
        Menu = &AddComponent<TMainMenu>("Menu");
        Menu->Images = Images;
        TMenuItem& fichier = Menu->Items().Add("MenuFichier", "&Fichier");
        MenuAjoute = &fichier.Add("MenuAjoute");
        MenuAjoute->SetAction(Ajoute);
        SetMenu(Menu);
        Popup = &AddComponent<TPopupMenu>("Popup");
        Popup->Items().Add("MenuPopup").SetAction(SupprimeArbre);
        Popup->OnPopup = [this](TObject*) {
            Journal.push_back("popup");
            Arbre->SetPopupMenu(nullptr);
        };

        Barre = &Add<TToolBar>("Barre", this);
        Barre->Align = TAlign::alTop;
        Barre->SetHeight(26);
        Barre->Images = Images;
        Outil = &Barre->Add<TToolButton>("Outil", this);
        Outil->SetAction(Ajoute);
        Statut = &Add<TStatusBar>("Statut", this);
        Statut->Align = TAlign::alBottom;
        Statut->SetHeight(23);
        Statut->AutoHint = true;
        Haut = &Add<TPanel>("Haut", this);
        Haut->Align = TAlign::alTop;
        Haut->SetHeight(30);
        // Its controls follow its own font, set before the window shows.
        Haut->Font.Style = fsBold;
        Haut->FontChanged();
        Edit = &Haut->Add<TEdit>("Edit", this);
        Edit->SetBounds(4, 4, 150, 22);
        Edit->OnChange = [this](TObject*) { ++Changements; };
        Etiquette = &Haut->Add<TLabel>("Etiquette", this);
        Etiquette->SetBounds(160, 8, 10, 10);
        Etiquette->SetCaption("Une étiquette assez longue");
        Droite = &Haut->Add<TButton>("Droite", this);
        Droite->SetBounds(500, 4, 90, 22);
        Droite->Anchors = akTop | akRight;
        Droite->SetCaption("&Droite");

        Arbre = &Add<TTreeView>("Arbre", this);
        Arbre->Align = TAlign::alLeft;
        Arbre->SetWidth(250);
        Arbre->Images = Images;
        Arbre->MultiSelect = true;
        Arbre->RightClickSelect = true;
        Arbre->SortType = TSortType::stText;
        Arbre->DragMode = TDragMode::dmAutomatic;
        auto souris = [this](const char* quoi) {
            return [this, quoi](TObject*, TMouseButton b, TShiftState, int x, int y) {
                TTreeNode* n = Arbre->GetNodeAt(x, y);
                Journal.push_back(std::string(quoi) + (b == TMouseButton::mbRight ? " droit " : " gauche ") +
                                  (n ? n->Text() : "-"));
                if (std::string(quoi) == "haut" && b == TMouseButton::mbRight) Arbre->SetPopupMenu(Popup);
            };
        };
        Arbre->OnMouseDown = souris("bas");
        Arbre->OnMouseUp = souris("haut");
        Arbre->OnExpanded = [this](TObject*, TTreeNode* n) { Journal.push_back("ouvert " + n->Text()); };
        Arbre->OnCollapsed = [this](TObject*, TTreeNode* n) { Journal.push_back("fermé " + n->Text()); };

        Liste = &Add<TListView>("Liste", this);
        Liste->Align = TAlign::alClient;
        Liste->Columns = {{"Item", 120, TAlignment::taLeftJustify}, {"Qté", 40, TAlignment::taRightJustify}};
        Liste->SmallImages = Images;
        Liste->OnSelectItem = [this](TObject*, TListItem* i, bool s) {
            Journal.push_back((s ? "choisie " : "quittée ") + i->Caption());
        };
    }
};

// The text and image index the GTK model gives for a path such as "0:1"; "?" when there is no such row.
std::string Texte(GtkTreeView* v, const char* chemin, int colonne = 0) {
    GtkTreeModel* m = gtk_tree_view_get_model(v);
    GtkTreeIter it;
    if (!gtk_tree_model_get_iter_from_string(m, &it, chemin)) return "?";
    gchar* s = nullptr;
    gtk_tree_model_get(m, &it, colonne, &s, -1);
    std::string r = s ? s : "";
    g_free(s);
    return r;
}

int Enfants(GtkTreeView* v, const char* chemin) {
    GtkTreeModel* m = gtk_tree_view_get_model(v);
    GtkTreeIter it;
    if (!chemin) return gtk_tree_model_iter_n_children(m, nullptr);
    if (!gtk_tree_model_get_iter_from_string(m, &it, chemin)) return -1;
    return gtk_tree_model_iter_n_children(m, &it);
}

bool Ouvert(GtkTreeView* v, const char* chemin) {
    GtkTreePath* p = gtk_tree_path_new_from_string(chemin);
    bool r = gtk_tree_view_row_expanded(v, p);
    gtk_tree_path_free(p);
    return r;
}

// The middle of a row's text, in the view's bin window.
void PointLigne(GtkTreeView* v, const char* chemin, int& x, int& y, int decalage = 30) {
    GtkTreePath* p = gtk_tree_path_new_from_string(chemin);
    GdkRectangle r;
    gtk_tree_view_get_cell_area(v, p, gtk_tree_view_get_column(v, 0), &r);
    gtk_tree_path_free(p);
    x = r.x + decalage;
    y = r.y + r.height / 2;
}

class Views : public TestGtk {
protected:
    void SetUp() override {
        TestGtk::SetUp();
        if (IsSkipped()) return;
        f = &Cree<TFormeVues>(false);
        arbre = GTK_TREE_VIEW(WidgetDe(*f->Arbre));
        liste = GTK_TREE_VIEW(WidgetDe(*f->Liste));
        ASSERT_TRUE(arbre && liste);
        TTreeNodes& n = f->Arbre->Items();
        a = n.AddChild(nullptr, "a");
        b = n.AddChild(nullptr, "b");
        ax = n.AddChild(a, "x");
        ay = n.AddChild(a, "y");
        bz = n.AddChild(b, "z");
    }
    TFormeVues* f = nullptr;
    GtkTreeView *arbre = nullptr, *liste = nullptr;
    TTreeNode *a = nullptr, *b = nullptr, *ax = nullptr, *ay = nullptr, *bz = nullptr;
};

TEST_F(Views, TreeChangesShowAtTheRightPath) {
    // Built before the window shows, the tree reaches the view when it is shown.
    EXPECT_EQ(gtk_tree_view_get_model(arbre), nullptr);
    Montre(*f);
    EXPECT_EQ(Texte(arbre, "0"), "a");
    EXPECT_EQ(Texte(arbre, "0:1"), "y");
    EXPECT_EQ(Texte(arbre, "1:0"), "z");
    // A new text sorts the siblings.
    ax->SetText("zz");
    EXPECT_EQ(Texte(arbre, "0:0"), "y");
    EXPECT_EQ(Texte(arbre, "0:1"), "zz");
    // A move, with its subtree.
    a->MoveTo(bz, TNodeAttachMode::naAddChildFirst);
    EXPECT_EQ(Enfants(arbre, nullptr), 1);
    EXPECT_EQ(Texte(arbre, "0:0:0"), "a");
    EXPECT_EQ(Texte(arbre, "0:0:0:1"), "zz");
    // A deletion.
    ay->Delete();
    EXPECT_EQ(Enfants(arbre, "0:0:0"), 1);
    EXPECT_EQ(Texte(arbre, "0:0:0:0"), "zz");
    // Bytes that are not UTF-8 show as replacement characters; the node keeps them.
    bz->SetText("caf\xE9");
    EXPECT_EQ(Texte(arbre, "0:0"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(bz->Text(), "caf\xE9");
    // Clearing and building anew: the view takes a new model once the program is done.
    f->Arbre->Items().Clear();
    f->Arbre->Items().AddChild(f->Arbre->Items().AddChild(nullptr, "n"), "m")->Parent()->Expand();
    EXPECT_EQ(gtk_tree_view_get_model(arbre), nullptr);
    Pompe();
    EXPECT_EQ(Enfants(arbre, nullptr), 1);
    EXPECT_EQ(Texte(arbre, "0:0"), "m");
    EXPECT_TRUE(Ouvert(arbre, "0"));
}

TEST_F(Views, ExpandingFollowsTheModelBothWays) {
    Montre(*f);
    a->Expand();
    EXPECT_TRUE(Ouvert(arbre, "0"));
    // The user opens b in the view: the model hears it.
    f->Journal.clear();
    GtkTreePath* p = gtk_tree_path_new_from_string("1");
    gtk_tree_view_expand_row(arbre, p, FALSE);
    EXPECT_TRUE(b->Expanded());
    gtk_tree_view_collapse_row(arbre, p);
    gtk_tree_path_free(p);
    EXPECT_FALSE(b->Expanded());
    EXPECT_EQ(f->Journal, (std::vector<std::string>{"ouvert b", "fermé b"}));
    // A node kept open by the model opens again with its parent.
    TTreeNode* c = f->Arbre->Items().AddChild(ax, "c");
    ax->Expand();
    a->Collapse();
    EXPECT_TRUE(ax->Expanded());
    a->Expand();
    EXPECT_TRUE(Ouvert(arbre, "0:0"));
    // GTK closes a node that loses its last child; the model's open state comes back with a new child.
    c->Delete();
    f->Arbre->Items().AddChild(ax, "d");
    EXPECT_TRUE(Ouvert(arbre, "0:0"));
}

// The selected rows of a view, as paths such as "0:1", in the view's order.
std::vector<std::string> Choisies(GtkTreeView* v) {
    std::vector<std::string> r;
    GList* l = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(v), nullptr);
    for (GList* i = l; i; i = i->next) {
        gchar* s = gtk_tree_path_to_string(static_cast<GtkTreePath*>(i->data));
        r.push_back(s);
        g_free(s);
    }
    g_list_free_full(l, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return r;
}

// A sort that moves open categories and reorders the children of one reaches GTK in an order it can follow:
// no warning, and the same categories open and the same nodes selected, at their new places.
TEST_F(Views, ASortMovingOpenCategoriesKeepsThemOpenAndSelectedWithoutAGtkWarning) {
    Montre(*f);
    TTreeNodes& n = f->Arbre->Items();
    // Inserted with their texts: they stay where they are put until a sort.
    TTreeNode* zero = n.AddChild(nullptr, "0");
    TTreeNode* r = n.AddChild(zero, "r");
    n.AddChild(zero, "q");
    n.AddChild(zero, "p");
    b->Expand();
    zero->Expand();
    f->Arbre->SetSelected(bz);
    r->SetMultiSelected(true);
    Pompe();
    ASSERT_EQ(Choisies(arbre), (std::vector<std::string>{"1:0", "2:0"}));

    AvertissementsGtk avertissements;
    f->Arbre->AlphaSort();
    Pompe();
    EXPECT_EQ(avertissements.Messages, std::vector<std::string>{});
    EXPECT_EQ(Texte(arbre, "0"), "0");
    EXPECT_EQ(Texte(arbre, "0:0"), "p");
    EXPECT_EQ(Texte(arbre, "2:0"), "z");
    EXPECT_TRUE(Ouvert(arbre, "0"));
    EXPECT_FALSE(Ouvert(arbre, "1"));
    EXPECT_TRUE(Ouvert(arbre, "2"));
    EXPECT_EQ(Choisies(arbre), (std::vector<std::string>{"0:2", "2:0"}));
    EXPECT_EQ(f->Arbre->Selections(), (std::vector<TTreeNode*>{bz, r}));

    // A new text at the top level sorts the whole tree the same way (GTK's own walk stops at the first
    // selected row it meets: none comes before b now).
    avertissements.Messages.clear();
    r->SetMultiSelected(false);
    a->SetText("c");
    Pompe();
    EXPECT_EQ(avertissements.Messages, std::vector<std::string>{});
    EXPECT_EQ(Texte(arbre, "1"), "b");
    EXPECT_TRUE(Ouvert(arbre, "0"));
    EXPECT_TRUE(Ouvert(arbre, "1"));
    EXPECT_FALSE(Ouvert(arbre, "2"));
    EXPECT_EQ(Choisies(arbre), std::vector<std::string>{"1:0"});
    EXPECT_EQ(f->Arbre->Selections(), std::vector<TTreeNode*>{bz});
}

// Opening or closing a category with the mouse leaves every row where it was under the pointer, wherever the
// selection lies; a node that the program selects is still brought into view.
TEST_F(Views, OpeningACategoryAboveTheSelectionDoesNotScrollTheTree) {
    Montre(*f);
    TTreeNodes& n = f->Arbre->Items();
    n.Clear();
    std::vector<TTreeNode*> categories;
    for (int c = 0; c < 60; ++c) {
        categories.push_back(n.AddChild(nullptr, "catégorie " + std::to_string(100 + c)));
        for (int i = 0; i < 20; ++i)
            n.AddChild(categories.back(), "objet " + std::to_string(100 + i));
    }
    Pompe();
    f->Arbre->SetSelected(categories[10]);
    Pompe();
    GtkAdjustment* v = gtk_tree_view_get_vadjustment(arbre);
    ASSERT_EQ(gtk_adjustment_get_value(v), 0);

    // A click on the expander of the first category, twice.
    GtkTreePath* premiere = gtk_tree_path_new_first();
    GdkRectangle ligne, cellule;
    gtk_tree_view_get_background_area(arbre, premiere, gtk_tree_view_get_column(arbre, 0), &ligne);
    gtk_tree_view_get_cell_area(arbre, premiere, gtk_tree_view_get_column(arbre, 0), &cellule);
    gtk_tree_path_free(premiere);
    const int x = (ligne.x + cellule.x) / 2, y = ligne.y + ligne.height / 2;
    int wx = 0, wy = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(arbre, x, y, &wx, &wy);
    for (bool ouvert : {true, false}) {
        Clic(gtk_tree_view_get_bin_window(arbre), x, y);
        Pompe();
        EXPECT_EQ(categories[0]->Expanded(), ouvert);
        EXPECT_EQ(gtk_adjustment_get_value(v), 0) << (ouvert ? "opened" : "closed");
        EXPECT_EQ(f->Arbre->GetNodeAt(wx + cellule.x - x + 20, wy), categories[0]);
        EXPECT_EQ(f->Arbre->Selected(), categories[10]);
        EXPECT_EQ(Choisies(arbre), std::vector<std::string>{"10"});
    }

    // The program's selection of a node far below opens its category and scrolls to it.
    TTreeNode* loin = categories[50]->GetLastChild();
    f->Arbre->SetSelected(loin);
    Pompe();
    GtkTreePath *debut = nullptr, *fin = nullptr;
    ASSERT_TRUE(gtk_tree_view_get_visible_range(arbre, &debut, &fin));
    GtkTreePath* chemin = gtk_tree_path_new_from_indices(50, 19, -1);
    EXPECT_LE(gtk_tree_path_compare(debut, chemin), 0);
    EXPECT_GE(gtk_tree_path_compare(fin, chemin), 0);
    for (GtkTreePath* p : {debut, fin, chemin})
        gtk_tree_path_free(p);
}

// Dotted lines join each node to its siblings and to its parent, at the top level too; the selection is
// painted only while the tree has the focus.
TEST_F(Views, LinesJoinTheNodesAndTheSelectionShowsOnlyWhileTheTreeHasTheFocus) {
    Montre(*f);
    GdkWindow* bin = gtk_tree_view_get_bin_window(arbre);
    auto rectangle = [&](const char* chemin, bool fond) {
        GtkTreePath* p = gtk_tree_path_new_from_string(chemin);
        GdkRectangle r;
        if (fond)
            gtk_tree_view_get_background_area(arbre, p, gtk_tree_view_get_column(arbre, 0), &r);
        else
            gtk_tree_view_get_cell_area(arbre, p, gtk_tree_view_get_column(arbre, 0), &r);
        gtk_tree_path_free(p);
        return r;
    };
    const unsigned blanc = Pixel(bin, rectangle("0", true).width - 4, rectangle("0", true).y + 1);
    // Between the rows of a and b, left of their pictures: the line from a down to b.
    auto ligneEntre = [&](const char* haut, const char* bas) {
        const GdkRectangle h = rectangle(haut, true), b = rectangle(bas, true), c = rectangle(bas, false);
        for (int x = h.x; x < c.x; ++x)
            for (int y : {b.y - 1, b.y})
                if (Pixel(bin, x, y) != blanc) return true;
        return false;
    };
    EXPECT_TRUE(ligneEntre("0", "1")) << "at the top level";
    a->Expand();
    Pompe();
    EXPECT_TRUE(ligneEntre("0", "0:0")) << "from a to its first child";
    EXPECT_TRUE(ligneEntre("0:0", "0:1")) << "between two children";

    f->Arbre->SetSelected(ay);
    gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), 100, 100);
    gtk_widget_grab_focus(GTK_WIDGET(arbre));
    Pompe();
    ASSERT_TRUE(gtk_widget_has_focus(GTK_WIDGET(arbre)));
    const int x = rectangle("0", true).width - 4;
    auto fond = [&](const char* chemin) { return Pixel(bin, x, rectangle(chemin, true).y + 2); };
    EXPECT_NE(fond("0:1"), fond("0:0")) << "selected, with the focus";
    gtk_widget_grab_focus(GTK_WIDGET(liste));
    Pompe();
    EXPECT_EQ(fond("0:1"), fond("0:0")) << "the focus in the list";
    EXPECT_EQ(f->Arbre->Selected(), ay);
    EXPECT_EQ(Choisies(arbre), std::vector<std::string>{"0:1"});
    gtk_widget_grab_focus(GTK_WIDGET(arbre));
    Pompe();
    EXPECT_NE(fond("0:1"), fond("0:0")) << "the focus back";
}

// The tree's column is as wide as the widest row shown: the horizontal scroll bar comes when a name shown is
// wider than the tree. As in any GTK tree, the column does not narrow when rows go, only with a new font.
TEST_F(Views, TheHorizontalScrollBarComesWithANameWiderThanTheTreeAndStaysUntilTheFontChanges) {
    Montre(*f);
    GtkAdjustment* h = gtk_tree_view_get_hadjustment(arbre);
    auto defile = [h] {
        Pompe();
        return gtk_adjustment_get_upper(h) > gtk_adjustment_get_page_size(h);
    };
    const std::string longue = "Une désignation bien trop longue pour tenir dans la largeur de l'arbre";
    EXPECT_FALSE(defile());
    TTreeNode* n = f->Arbre->Items().AddChild(ax, longue);
    EXPECT_FALSE(defile()) << "inside closed categories";
    a->Expand();
    ax->Expand();
    ASSERT_TRUE(defile());
    // Just wide enough: the text's end is in the column, close to its edge.
    GdkRectangle cellule;
    GtkTreePath* p = gtk_tree_path_new_from_string("0:0:0");
    gtk_tree_view_get_cell_area(arbre, p, gtk_tree_view_get_column(arbre, 0), &cellule);
    gtk_tree_path_free(p);
    PangoLayout* l = gtk_widget_create_pango_layout(GTK_WIDGET(arbre), longue.c_str());
    int largeurTexte = 0;
    pango_layout_get_pixel_size(l, &largeurTexte, nullptr);
    g_object_unref(l);
    const int fin = cellule.x + f->Images->Width + 2 + largeurTexte;
    const int colonne = gtk_tree_view_column_get_width(gtk_tree_view_get_column(arbre, 0));
    EXPECT_LE(fin, colonne);
    EXPECT_GE(fin, colonne - 12);
    EXPECT_EQ(gtk_adjustment_get_upper(h), colonne);

    ax->Collapse();
    n->Delete();
    EXPECT_TRUE(defile()) << "the row gone";
    f->Arbre->Font.Size = 7;
    f->Arbre->FontChanged();
    EXPECT_FALSE(defile()) << "a new font";
    f->Arbre->Items().AddChild(nullptr, longue);
    EXPECT_TRUE(defile()) << "at the top level";
}

TEST_F(Views, AClickSelectsTheNodeThroughTheMouseEvents) {
    Montre(*f);
    a->Expand();
    Pompe();
    f->Journal.clear();
    GdkWindow* bin = gtk_tree_view_get_bin_window(arbre);
    int x = 0, y = 0;
    PointLigne(arbre, "0:1", x, y);
    Clic(bin, x, y);
    EXPECT_EQ(f->Arbre->Selected(), ay);
    EXPECT_EQ(f->Journal, (std::vector<std::string>{"bas gauche y", "haut gauche y"}));
    // Ctrl adds to the selection, in the order of the clicks.
    PointLigne(arbre, "0:0", x, y);
    Clic(bin, x, y, 1, GDK_CONTROL_MASK);
    EXPECT_EQ(f->Arbre->Selections(), (std::vector<TTreeNode*>{ay, ax}));
    // Over the indentation left of a child's picture there is no node.
    EXPECT_EQ(f->Arbre->GetNodeAt(2, y), nullptr);
    EXPECT_EQ(f->Arbre->GetNodeAt(x, y), ax);
    // Below the last row neither.
    EXPECT_EQ(f->Arbre->GetNodeAt(x, 380), nullptr);
}

TEST_F(Views, ARightClickSelectsAndOpensTheAttachedMenuOnRelease) {
    Montre(*f);
    GdkWindow* bin = gtk_tree_view_get_bin_window(arbre);
    int x = 0, y = 0;
    PointLigne(arbre, "1", x, y);
    Clic(bin, x, y, 3);
    EXPECT_EQ(f->Arbre->Selected(), b);
    EXPECT_EQ(f->Journal, (std::vector<std::string>{"bas droit b", "haut droit b", "popup"}));
    GtkWidget* menu = MenuPopupGtk(*f->Popup);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(gtk_widget_get_visible(menu));
    EXPECT_EQ(f->Arbre->PopupMenu(), nullptr);
    gtk_menu_popdown(GTK_MENU(menu));
}

TEST_F(Views, InPlaceEditingEndsWithTheTypedTextOrIsCancelled) {
    Montre(*f);
    std::vector<std::string> editions;
    f->Arbre->OnEdited = [&](TObject*, TTreeNode* n, std::string& s) {
        editions.push_back(n->Text() + " -> " + s);
        s += "!";
    };
    GtkWindow* fenetre = GTK_WINDOW(FenetreDe(*f));
    auto saisie = [&] {
        GtkWidget* w = gtk_window_get_focus(fenetre);
        return GTK_IS_ENTRY(w) ? GTK_ENTRY(w) : nullptr;
    };
    // The command starts the edit of a node hidden in a closed branch: the branch opens.
    ay->EditText();
    Pompe();
    ASSERT_TRUE(saisie());
    EXPECT_TRUE(Ouvert(arbre, "0"));
    EXPECT_STREQ(gtk_entry_get_text(saisie()), "y");
    EXPECT_EQ(FocusedControl(), f->Arbre) << "the editor belongs to the tree";
    // Delete stays in the editor, Enter ends the edit; the handler has the last word on the text.
    Touche(*f, GDK_KEY_Delete);
    EXPECT_STREQ(gtk_entry_get_text(saisie()), "");
    EXPECT_TRUE(f->Journal.empty() || f->Journal.back() != "supprime arbre");
    gtk_entry_set_text(saisie(), "w");
    Touche(*f, GDK_KEY_Return);
    EXPECT_EQ(editions, std::vector<std::string>{"y -> w"});
    EXPECT_EQ(ay->Text(), "w!");
    EXPECT_EQ(f->Arbre->EditingNode(), nullptr);
    // Escape cancels: the text stays.
    ax->EditText();
    Pompe();
    ASSERT_TRUE(saisie());
    gtk_entry_set_text(saisie(), "rien");
    Touche(*f, GDK_KEY_Escape);
    EXPECT_EQ(ax->Text(), "x");
    EXPECT_EQ(f->Arbre->EditingNode(), nullptr);
    EXPECT_EQ(editions.size(), 1u);
    // A click on the selected node's text never starts an edit.
    int x = 0, y = 0;
    PointLigne(arbre, "0:0", x, y);
    Clic(gtk_tree_view_get_bin_window(arbre), x, y);
    Clic(gtk_tree_view_get_bin_window(arbre), x, y);
    EXPECT_FALSE(saisie());
}

TEST_F(Views, ListRowsFollowTheModel) {
    TListItems& l = f->Liste->Items();
    TListItem* un = l.Add();
    un->SetCaption("un");
    un->SubItems().Add("1");
    TListItem* deux = l.Add();
    deux->SetCaption("deux");
    TListItem* entete = l.Insert(1);
    entete->SetCaption("titre");
    entete->SetImageIndex(2);
    EXPECT_EQ(Enfants(liste, nullptr), 3);
    EXPECT_EQ(Texte(liste, "0", 1), "un");
    EXPECT_EQ(Texte(liste, "0", 2), "1");
    EXPECT_EQ(Texte(liste, "1", 1), "titre");
    EXPECT_EQ(Texte(liste, "2", 1), "deux");
    GtkTreeIter it;
    ASSERT_TRUE(gtk_tree_model_get_iter_from_string(gtk_tree_view_get_model(liste), &it, "1"));
    int image = -1;
    gtk_tree_model_get(gtk_tree_view_get_model(liste), &it, 0, &image, -1);
    EXPECT_EQ(image, 2);
    un->SubItems().Set(0, "3");
    EXPECT_EQ(Texte(liste, "0", 2), "3");
    l.Delete(0);
    EXPECT_EQ(Enfants(liste, nullptr), 2);
    EXPECT_EQ(Texte(liste, "0", 1), "titre");
    // The selection, both ways.
    f->Liste->SetSelected(deux);
    GtkTreeSelection* s = gtk_tree_view_get_selection(liste);
    GtkTreePath* p = gtk_tree_path_new_from_string("1");
    EXPECT_TRUE(gtk_tree_selection_path_is_selected(s, p));
    f->Journal.clear();
    GtkTreePath* p0 = gtk_tree_path_new_from_string("0");
    gtk_tree_selection_select_path(s, p0);
    EXPECT_EQ(f->Liste->Selected(), entete);
    EXPECT_EQ(f->Journal, (std::vector<std::string>{"quittée deux", "choisie titre"}));
    gtk_tree_path_free(p);
    gtk_tree_path_free(p0);
}

TEST_F(Views, ListCoordinatesAreThoseOfTheWidget) {
    Montre(*f);
    for (const char* s : {"un", "deux", "trois"})
        f->Liste->Items().Add()->SetCaption(s);
    Pompe();
    TListItem* deux = f->Liste->Items().Item(1);
    TRect r = deux->DisplayRect();
    EXPECT_GT(r.Top, 0) << "the column headers come first";
    EXPECT_EQ(f->Liste->GetItemAt(10, (r.Top + r.Bottom) / 2), deux);
    EXPECT_EQ(f->Liste->GetItemAt(10, 2), nullptr) << "over the headers";
    EXPECT_EQ(f->Liste->GetItemAt(10, f->Liste->Height() - 5), nullptr) << "below the rows";
    // A click on the row selects it, with the same point given to the mouse events.
    int y = -1;
    f->Liste->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int py) { y = py; };
    GdkWindow* bin = gtk_tree_view_get_bin_window(liste);
    int bx = 0, by = 0;
    gtk_tree_view_convert_widget_to_bin_window_coords(liste, 10, (r.Top + r.Bottom) / 2, &bx, &by);
    Clic(bin, bx, by);
    EXPECT_EQ(f->Liste->Selected(), deux);
    EXPECT_EQ(y, (r.Top + r.Bottom) / 2);
}

// Rows of one line take one height, whatever their image and texts; a text of several lines, in any
// column and by any of the breaks Pango honours, makes its row taller, and once the list is emptied rows
// of one line are alike again.
TEST_F(Views, ListRowsAreAsTallAsTheirLinesOfText) {
    Montre(*f);
    TListItems& l = f->Liste->Items();
    auto hauteur = [&](int i) {
        Pompe();
        return l.Item(i)->DisplayRect().Bottom - l.Item(i)->DisplayRect().Top;
    };
    auto ligne = [&](const std::string& legende, const std::string& qte, int image) {
        TListItem* it = l.Add();
        it->SetCaption(legende);
        if (!qte.empty()) it->SubItems().Add(qte);
        it->SetImageIndex(image);
        return it->Index();
    };
    ligne("Repas", "", 2);
    ligne("Tente", "1", -1);
    ligne("", "", -1);
    ligne("Réchaud \xFF très long, bien plus long que la colonne qui le montre", "12.5", 0);
    const int h = hauteur(0);
    EXPECT_GT(h, 0);
    for (int i = 1; i < l.Count(); ++i)
        EXPECT_EQ(hauteur(i), h) << l.Item(i)->Caption();

    for (const char* saut : {"\n", "\r", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(saut)));
        const int a = ligne(std::string("Sac") + saut + "à dos", "", -1);
        EXPECT_GT(hauteur(a), h);
        const int b = ligne("Gourde", std::string("1") + saut + "2", -1);
        EXPECT_GT(hauteur(b), h);
        EXPECT_EQ(hauteur(ligne("Popote", "1", 2)), h);
        EXPECT_EQ(hauteur(0), h);
        l.Clear();
        ligne("Repas", "", 2);
        ligne("Tente", "1", -1);
        EXPECT_EQ(hauteur(0), h);
        EXPECT_EQ(hauteur(1), h);
    }
}

TEST_F(Views, ADisabledActionGreysItsMenuItemAndItsButton) {
    GtkWidget* item = ElementMenuDe(*f->MenuAjoute);
    GtkWidget* outil = WidgetDe(*f->Outil);
    ASSERT_TRUE(item && outil);
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "Ajouter une ligne");
    EXPECT_TRUE(gtk_widget_is_sensitive(item));
    EXPECT_FALSE(gtk_widget_get_has_tooltip(outil)) << "no tooltip unless hints are shown";
    f->Ajoute->SetEnabled(false);
    EXPECT_FALSE(gtk_widget_get_sensitive(item));
    EXPECT_FALSE(gtk_widget_get_sensitive(outil));
    f->Ajoute->SetEnabled(true);
    EXPECT_TRUE(gtk_widget_get_sensitive(outil));
    // The caption follows too, its mnemonic in GTK's form.
    f->Ajoute->SetCaption("&Effacer");
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "_Effacer");
    f->Ajoute->SetVisible(false);
    EXPECT_FALSE(gtk_widget_get_visible(item));
    EXPECT_FALSE(gtk_widget_get_visible(outil));
}

// The picture a menu item shows, or null.
GdkPixbuf* ImageDe(GtkWidget* item) {
    GtkWidget* i = gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(item));
    return i && gtk_image_get_storage_type(GTK_IMAGE(i)) == GTK_IMAGE_PIXBUF
               ? gtk_image_get_pixbuf(GTK_IMAGE(i))
               : nullptr;
}

TEST_F(Views, MenuPicturesComeAsTheirMenuOpensThenFollowTheirItem) {
    Montre(*f);
    GtkWidget* item = ElementMenuDe(*f->MenuAjoute);
    ASSERT_TRUE(item);
    EXPECT_EQ(ImageDe(item), nullptr) << "nothing loaded while the menu is closed";
    // F10 opens the first menu.
    Touche(*f, GDK_KEY_F10);
    GtkWidget* menu = gtk_widget_get_parent(item);
    ASSERT_TRUE(gtk_widget_get_visible(menu));
    GdkPixbuf* element = ImageDe(item);
    ASSERT_TRUE(element);
    EXPECT_EQ(gdk_pixbuf_get_width(element), 16);
    // Changed while the menu is open: another picture at once, then none.
    f->Ajoute->SetImageIndex(0);
    EXPECT_NE(ImageDe(item), nullptr);
    EXPECT_NE(ImageDe(item), element);
    f->Ajoute->SetImageIndex(-1);
    EXPECT_EQ(ImageDe(item), nullptr);
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
    Pompe();

    // A popup menu's items have theirs as it opens.
    f->Popup->Images = f->Images;
    GdkWindow* bin = gtk_tree_view_get_bin_window(arbre);
    int x = 0, y = 0;
    PointLigne(arbre, "1", x, y);
    Clic(bin, x, y, 3);
    GtkWidget* popup = MenuPopupGtk(*f->Popup);
    ASSERT_TRUE(popup && gtk_widget_get_visible(popup));
    EXPECT_NE(ImageDe(ElementMenuDe(*f->Popup->Items().Item(0))), nullptr);
    gtk_menu_popdown(GTK_MENU(popup));
}

TEST_F(Views, TheDeleteKeyGoesToTheFirstActionExceptInAnEdit) {
    Montre(*f);
    f->Arbre->SetFocus();
    Pompe();
    Touche(*f, GDK_KEY_Delete);
    EXPECT_EQ(f->Journal, (std::vector<std::string>{"supprime arbre"}));
    // In an edit box the key deletes a character.
    f->Edit->SetText("abc");
    f->Edit->SetFocus();
    Pompe();
    EXPECT_EQ(FocusedControl(), f->Edit);
    f->Edit->SetSelStart(1);
    Pompe();
    Touche(*f, GDK_KEY_Delete);
    EXPECT_EQ(f->Journal.size(), 1u);
    EXPECT_EQ(f->Edit->Text(), "ac");
}

TEST_F(Views, TypingReachesTheModelAndItsFilter) {
    Montre(*f);
    // A filter that keeps digits only, as the program's numeric boxes do.
    f->Edit->OnChange = [this](TObject*) {
        ++f->Changements;
        std::string t = f->Edit->Text();
        int caret = f->Edit->SelStart();
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] < '0' || t[i] > '9') {
                t.erase(i, 1);
                f->Edit->SetText(t);
                f->Edit->SetSelStart(caret - 1);
                return;
            }
    };
    f->Edit->SetFocus();
    Pompe();
    for (unsigned k : {GDK_KEY_1, GDK_KEY_x, GDK_KEY_2})
        Touche(*f, k);
    EXPECT_EQ(f->Edit->Text(), "12");
    EXPECT_EQ(f->Edit->SelStart(), 2);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(WidgetDe(*f->Edit))), "12");
    EXPECT_EQ(gtk_editable_get_position(GTK_EDITABLE(WidgetDe(*f->Edit))), 2);
    // Typed in the middle: the caret stays where the refused character was.
    f->Edit->SetSelStart(1);
    Pompe();
    Touche(*f, GDK_KEY_y);
    EXPECT_EQ(f->Edit->Text(), "12");
    EXPECT_EQ(f->Edit->SelStart(), 1);
    EXPECT_EQ(gtk_editable_get_position(GTK_EDITABLE(WidgetDe(*f->Edit))), 1);
    // The same text set again changes nothing.
    int avant = f->Changements;
    f->Edit->SetText("12");
    EXPECT_EQ(f->Changements, avant);
}

TEST_F(Views, AnchorsAndAlignmentsFollowTheWindowSize) {
    Montre(*f);
    EXPECT_EQ(f->Barre->Top(), 0);
    EXPECT_EQ(f->Haut->Top(), 26);
    EXPECT_EQ(f->Arbre->Top(), 56);
    EXPECT_EQ(f->Arbre->Width(), 250);
    EXPECT_EQ(f->Liste->Left(), 250);
    EXPECT_EQ(f->Statut->Top(), 400 - 23);
    EXPECT_EQ(f->Droite->Left(), 500);
    EXPECT_GT(f->Etiquette->Width(), 100) << "a label sizes itself to its text";
    EXPECT_GE(f->Etiquette->Height(), 10);
    gtk_window_resize(GTK_WINDOW(FenetreDe(*f)), 700, 450 + 30);
    ASSERT_TRUE(AttendQue([&] { return f->Width() == 700; }));
    Pompe();
    // The button anchored on the right keeps its distance to the right edge.
    EXPECT_EQ(f->Droite->Left(), 600);
    EXPECT_EQ(f->Liste->Width(), 450);
    EXPECT_EQ(f->Statut->Top(), f->Height() - 23);
    // The program moves the button: its new place is the new reference.
    f->Droite->SetLeft(550);
    Pompe();
    EXPECT_EQ(f->Droite->Left(), 550);
}

// Every widget below w, the inner ones (column headers, a button's label) included.
void Descendants(GtkWidget* w, std::vector<GtkWidget*>& tous) {
    tous.push_back(w);
    if (GTK_IS_CONTAINER(w))
        gtk_container_forall(
            GTK_CONTAINER(w),
            [](GtkWidget* e, gpointer d) { Descendants(e, *static_cast<std::vector<GtkWidget*>*>(d)); },
            &tous);
}

// The window's size 8 in the program's face reaches the tree, the list, and, through a bold panel, its edit,
// label and button.
TEST_F(Views, TheFontReachesEveryTextOfTheTreeTheListTheEditTheLabelAndTheButton) {
    f->Font.Size = 8;
    f->FontChanged();
    Montre(*f);
    for (TControl* c :
         std::initializer_list<TControl*>{f->Arbre, f->Liste, f->Edit, f->Etiquette, f->Droite}) {
        const bool gras = c->Parent() == f->Haut;
        std::vector<GtkWidget*> widgets;
        Descendants(WidgetDe(*c), widgets);
        int textes = 0;
        for (GtkWidget* w : widgets) {
            if (!GTK_IS_LABEL(w) && !GTK_IS_ENTRY(w) && !GTK_IS_TREE_VIEW(w)) continue;
            ++textes;
            const PangoFontDescription* d = gtk_widget_get_style(w)->font_desc;
            EXPECT_EQ(pango_font_description_get_size(d), 8 * PANGO_SCALE) << c->Name;
            EXPECT_STREQ(pango_font_description_get_family(d), TCairoCanvas::DefaultFace) << c->Name;
            EXPECT_EQ(pango_font_description_get_weight(d), gras ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL)
                << c->Name;
        }
        EXPECT_GT(textes, 0) << c->Name;
    }
}

class TFormeCoches : public TForm {
public:
    TRadioButton *Un, *Deux;
    TCheckBox* Case;
    std::vector<std::string> Clics;
    TFormeCoches() {
        SetBounds(60, 60, 200, 100);
        Un = &Add<TRadioButton>("Un", this);
        Un->SetBounds(8, 8, 80, 20);
        Un->SetCaption("&Un");
        Un->SetChecked(true);
        Deux = &Add<TRadioButton>("Deux", this);
        Deux->SetBounds(8, 30, 80, 20);
        Deux->SetCaption("&Deux");
        Case = &Add<TCheckBox>("Case", this);
        Case->SetBounds(8, 52, 80, 20);
        for (TControl* c : std::initializer_list<TControl*>{Un, Deux, Case})
            c->OnClick = [this](TObject* s) { Clics.push_back(static_cast<TControl*>(s)->Name); };
    }
};

TEST_F(TestGtk, RadioButtonsAndCheckBoxesFollowTheModelBothWays) {
    auto& f = Cree<TFormeCoches>();
    auto actif = [](TControl& c) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(WidgetDe(c))); };
    EXPECT_TRUE(actif(*f.Un));
    gtk_button_clicked(GTK_BUTTON(WidgetDe(*f.Deux)));
    EXPECT_TRUE(f.Deux->Checked());
    EXPECT_FALSE(f.Un->Checked());
    EXPECT_FALSE(actif(*f.Un));
    f.Un->SetChecked(true);
    EXPECT_TRUE(actif(*f.Un));
    EXPECT_FALSE(f.Deux->Checked());
    gtk_button_clicked(GTK_BUTTON(WidgetDe(*f.Case)));
    EXPECT_TRUE(f.Case->Checked());
    f.Case->SetChecked(false);
    EXPECT_FALSE(actif(*f.Case));
    EXPECT_EQ(f.Clics, (std::vector<std::string>{"Deux", "Case"})) << "the program's changes click nothing";
}

class TFormeGrille : public TForm {
public:
    TDrawGrid* Grille;
    int Cellules = 0;
    bool Echoue = false;

    TFormeGrille() {
        Name = "FormeGrille";
        SetCaption("Grille");
        SetBounds(40, 40, 300, 200);
        Grille = &Add<TDrawGrid>("Grille", this);
        Grille->SetBounds(10, 10, 200, 100);
        Grille->ColCount = Grille->RowCount = 3;
        Grille->OnDrawCell = [this](TObject*, int, int, const TRect&, TGridDrawState) {
            ++Cellules;
            if (Echoue) throw std::runtime_error("Cellule illisible");
        };
    }
};

TEST_F(TestGtk, AGridIsPaintedOnlyWhileItShowsAndAFailingCellBecomesTheProgramsError) {
    auto& f = Cree<TFormeGrille>(false);
    f.Grille->Invalidate();
    Pompe();
    EXPECT_EQ(f.Cellules, 0) << "a hidden grid costs nothing";
    Montre(f);
    ASSERT_TRUE(AttendQue([&] { return f.Cellules >= 9; }, 2000));
    const TBitmap& image = f.Grille->ImagePeinte();
    GtkAllocation a;
    gtk_widget_get_allocation(WidgetDe(*f.Grille), &a);
    EXPECT_EQ(image.Width(), a.width);
    EXPECT_EQ(image.Height(), a.height);
    // Reported through the application, once, never through GTK.
    f.Echoue = true;
    f.Cellules = 0;
    f.Grille->Invalidate();
    ASSERT_TRUE(AttendQue([&] { return !Erreurs.empty(); }, 2000));
    Pompe();
    EXPECT_EQ(Erreurs, std::vector<std::string>{"Cellule illisible"});
    EXPECT_EQ(f.Cellules, 1);
    Erreurs.clear();
}

// A real drag with the pointer (XTest through xdotool), from a point of a control to a point of another.
bool Glisse(TControl& source, TPoint de, TControl& cible, TPoint a) {
    TPoint d = source.ClientToScreen(de), c = cible.ClientToScreen(a);
    char commande[512];
    std::snprintf(commande, sizeof commande,
                  "xdotool mousemove %d %d sleep 0.1 mousedown 1 sleep 0.1 mousemove %d %d sleep 0.1 "
                  "mousemove %d %d sleep 0.2 mousemove %d %d sleep 0.2 mousemove %d %d sleep 0.2 mouseup 1",
                  d.X, d.Y, d.X + 6, d.Y + 6, (d.X + c.X) / 2, (d.Y + c.Y) / 2, c.X - 2, c.Y, c.X, c.Y);
    int pid = TestGtk::Lance(commande);
    return TestGtk::AttendQue([pid] { return TestGtk::Termine(pid); }, 10000);
}

TEST_F(Views, ADragFromTheTreeToTheListAsksForConsentThenDrops) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is missing";
    Montre(*f);
    for (const char* s : {"un", "deux"})
        f->Liste->Items().Add()->SetCaption(s);
    Pompe();
    TObject* sourceVue = nullptr;
    int survols = 0;
    bool accepte = true;
    std::vector<std::string> depots;
    f->Liste->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState, bool& a) {
        sourceVue = src;
        ++survols;
        a = accepte;
    };
    f->Liste->OnDragDrop = [&](TObject*, TObject* src, int x, int y) {
        TListItem* i = f->Liste->GetItemAt(x, y);
        depots.push_back(std::string(src == f->Arbre ? "arbre" : "?") + " sur " + (i ? i->Caption() : "-"));
    };
    int x = 0, y = 0, wx = 0, wy = 0;
    PointLigne(arbre, "1", x, y);
    gtk_tree_view_convert_bin_window_to_widget_coords(arbre, x, y, &wx, &wy);
    TRect deux = f->Liste->Items().Item(1)->DisplayRect();
    ASSERT_TRUE(Glisse(*f->Arbre, {wx, wy}, *f->Liste, {20, (deux.Top + deux.Bottom) / 2}));
    ASSERT_TRUE(AttendQue([&] { return !depots.empty(); }, 3000)) << survols << " drag-overs, no drop";
    EXPECT_EQ(sourceVue, f->Arbre);
    EXPECT_GT(survols, 1) << "asked at every motion";
    EXPECT_EQ(depots, std::vector<std::string>{"arbre sur deux"});
    EXPECT_EQ(f->Arbre->Selected(), b) << "the press selected the dragged node";
    // Refused: no drop.
    accepte = false;
    survols = 0;
    ASSERT_TRUE(Glisse(*f->Arbre, {wx, wy}, *f->Liste, {20, (deux.Top + deux.Bottom) / 2}));
    Pompe();
    EXPECT_GT(survols, 0);
    EXPECT_EQ(depots.size(), 1u);
}

TEST_F(Views, TheHoveredControlsHintGoesToTheStatusBar) {
    Montre(*f);
    f->Arbre->SetHint("Le catalogue");
    GdkEventCrossing e{};
    e.type = GDK_ENTER_NOTIFY;
    e.window = gtk_widget_get_window(WidgetDe(*f->Arbre));
    e.detail = GDK_NOTIFY_ANCESTOR;
    gtk_widget_event(WidgetDe(*f->Arbre), reinterpret_cast<GdkEvent*>(&e));
    EXPECT_EQ(f->Statut->SimpleText(), "Le catalogue");
    e.type = GDK_LEAVE_NOTIFY;
    gtk_widget_event(WidgetDe(*f->Arbre), reinterpret_cast<GdkEvent*>(&e));
    EXPECT_EQ(f->Statut->SimpleText(), "");
}

} // namespace
