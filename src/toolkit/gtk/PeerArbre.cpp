// The tree view: a GtkTreeView over our node model, told of every change of the nodes.
#include <gtk/gtk.h>
#include <glibmm/main.h>
#include <gtkmm/scrolledwindow.h>

#include <algorithm>
#include <memory>

#include "toolkit/Canvas.h"
#include "toolkit/ImgList.h"
#include "toolkit/TreeView.h"
#include "toolkit/gtk/LargeurTexte.h"
#include "toolkit/gtk/ModeleGtk.h"
#include "toolkit/gtk/PeerArbre.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/Pictures.h"
#include "toolkit/gtk/Souris.h"
#include "toolkit/gtk/VueGtk.h"

namespace {

// A path freed with its scope.
struct TChemin {
    GtkTreePath* p;
    explicit TChemin(GtkTreePath* chemin) : p(chemin) {}
    TChemin(const TChemin&) = delete;
    TChemin& operator=(const TChemin&) = delete;
    ~TChemin() {
        if (p) gtk_tree_path_free(p);
    }
};

class TPeerArbre : public TPeer<TTreeViewPeer> {
public:
    explicit TPeerArbre(TTreeView& t) : TPeer(t), arbre_(t) {
        vue_ = NouvelleVue(defil_);
        GtkTreeView* tv = vue_->gobj();
        gtk_tree_view_set_headers_visible(tv, FALSE);

        colonne_ = gtk_tree_view_column_new();
        rImage_ = gtk_cell_renderer_pixbuf_new();
        rTexte_ = gtk_cell_renderer_text_new();
        g_object_set(rImage_, "xpad", 1, "ypad", 0, nullptr);
        g_object_set(rTexte_, "ypad", 0, nullptr);
        gtk_tree_view_column_pack_start(colonne_, rImage_, FALSE);
        gtk_tree_view_column_pack_start(colonne_, rTexte_, TRUE);
        gtk_tree_view_column_set_cell_data_func(colonne_, rImage_, DonneesImage, this, nullptr);
        gtk_tree_view_column_set_cell_data_func(colonne_, rTexte_, DonneesTexte, this, nullptr);
        // Rows of one height spare GTK the measuring of every row it shows (a category of thousands opens at
        // once); the column's width is then ours to keep (see Elargit).
        gtk_tree_view_column_set_sizing(colonne_, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(colonne_, 1);
        gtk_tree_view_append_column(tv, colonne_);
        gtk_tree_view_set_expander_column(tv, colonne_);
        gtk_tree_view_set_fixed_height_mode(tv, TRUE);

        Externe = defil_;
        Principal = vue_;
        Installe();
        Reglages();

        Signal(G_OBJECT(gtk_tree_view_get_selection(tv)), "changed", G_CALLBACK(SurSelection));
        Signal(G_OBJECT(tv), "row-expanded", G_CALLBACK(SurDeploiement));
        Signal(G_OBJECT(tv), "row-collapsed", G_CALLBACK(SurRepli));
        Signal(G_OBJECT(tv), "query-tooltip", G_CALLBACK(SurBulle));
        Signal(G_OBJECT(rTexte_), "edited", G_CALLBACK(SurEdition));
        Signal(G_OBJECT(rTexte_), "editing-canceled", G_CALLBACK(SurAnnulation));
        Signal(G_OBJECT(tv), "style-set", G_CALLBACK(SurStyle));
        // The settings the program gives after the form's creation count from the first showing. The model
        // is given to the view then too: the tree the program builds before (the whole catalogue) costs the
        // view nothing, it reads the nodes once shown.
        Connexions.push_back(vue_->signal_realize().connect([this] {
            Reglages();
            if (!modele_ && !attente_.connected()) Attache();
        }));

        vue_->Presse = [this](GdkEventButton* e) { return Presse(e); };
        vue_->Relache = [this](GdkEventButton* e) {
            bool r = vue_->RelacheGtk(e);
            SourisHautWidget(*this, e, PointClient(*vue_, e->window, e->x_root, e->y_root));
            return r;
        };
        vue_->Mouvement = [this](GdkEventMotion* e) {
            if (!arbre_.HotTrack) return;
            TPoint p = PointClient(*vue_, e->window, e->x_root, e->y_root);
            Survole(NodeAt(p.X, p.Y));
        };
        vue_->Sortie = [this] { Survole(nullptr); };
        vue_->Dessin = [this](GdkEventExpose* e) { DessineLignes(e); };
    }

    ~TPeerArbre() override {
        attente_.disconnect();
        for (auto& [objet, id] : signaux_)
            g_signal_handler_disconnect(objet, id);
        vue_->Presse = nullptr;
        vue_->Relache = nullptr;
        vue_->Mouvement = nullptr;
        vue_->Sortie = nullptr;
        vue_->Dessin = nullptr;
        if (modele_) {
            DetacheModele(modele_);
            g_object_unref(modele_);
        }
    }

    bool GereSouris() const override { return false; }

    // ---- TTreeViewPeer

    void NodeInserted(TTreeNode* n) override {
        if (!modele_) return;
        ++ignoreSelection_;
        TChemin chemin(CheminDeNoeud(n));
        GtkTreeIter it;
        IterDeNoeud(modele_, n, &it);
        gtk_tree_model_row_inserted(modele_, chemin.p, &it);
        if (n->HasChildren()) gtk_tree_model_row_has_child_toggled(modele_, chemin.p, &it);
        TTreeNode* p = n->Parent();
        if (p && p->Count() == 1) {
            TChemin cp(CheminDeNoeud(p));
            GtkTreeIter ip;
            IterDeNoeud(modele_, p, &ip);
            gtk_tree_model_row_has_child_toggled(modele_, cp.p, &ip);
        }
        // GTK closes a node that loses its last child; the model may still hold it open.
        if (p && p->Expanded()) Deploie(p);
        ElargitSiAffiche(n);
        if (n->Expanded()) Deploie(n);
        --ignoreSelection_;
        if (!arbre_.Selections().empty()) SelectionChanged();
        // The line of the row above may now go on down to the new one.
        if (arbre_.ShowLines) vue_->queue_draw();
    }

    void NodeRemoved(TTreeNode* parent, int index) override {
        if (!modele_) return;
        survol_ = nullptr;
        ++ignoreSelection_;
        TChemin chemin(parent ? CheminDeNoeud(parent) : gtk_tree_path_new());
        gtk_tree_path_append_index(chemin.p, index);
        gtk_tree_model_row_deleted(modele_, chemin.p);
        if (parent && parent->Count() == 0) {
            TChemin cp(CheminDeNoeud(parent));
            GtkTreeIter ip;
            IterDeNoeud(modele_, parent, &ip);
            gtk_tree_model_row_has_child_toggled(modele_, cp.p, &ip);
        }
        --ignoreSelection_;
        // GTK may have moved the selection to a neighbour of the deleted row: the model's stands.
        SelectionChanged();
    }

    void NodeChanged(TTreeNode* n) override {
        if (!modele_) return;
        TChemin chemin(CheminDeNoeud(n));
        GtkTreeIter it;
        IterDeNoeud(modele_, n, &it);
        gtk_tree_model_row_changed(modele_, chemin.p, &it);
        ElargitSiAffiche(n);
    }

    void ChildrenReordered(TTreeNode* parent, const std::vector<int>& ordre) override {
        if (!modele_ || ordre.empty()) return;
        ++ignoreSelection_;
        TChemin chemin(parent ? CheminDeNoeud(parent) : gtk_tree_path_new());
        GtkTreeIter it;
        if (parent) IterDeNoeud(modele_, parent, &it);
        std::vector<gint> o(ordre.begin(), ordre.end());
        gtk_tree_model_rows_reordered(modele_, chemin.p, parent ? &it : nullptr, o.data());
        --ignoreSelection_;
    }

    void ExpansionChanged(TTreeNode* n) override {
        if (!modele_) return;
        if (n == deploiementGtk_) return;
        if (n->Expanded())
            Deploie(n);
        else if (Affiche(n)) {
            TChemin chemin(CheminDeNoeud(n));
            gtk_tree_view_collapse_row(vue_->gobj(), chemin.p);
        }
    }

    void SelectionChanged() override { MontreSelection(true); }

    // The model's selection in the view. Moving GTK's cursor to the selected node also scrolls to it: only
    // when the selection itself changed, never when rows come or go around it.
    void MontreSelection(bool curseur) {
        if (!modele_) return;
        GtkTreeView* tv = vue_->gobj();
        GtkTreeSelection* s = gtk_tree_view_get_selection(tv);
        ++ignoreSelection_;
        TTreeNode* courant = arbre_.Selected();
        if (curseur && courant && Affiche(courant)) {
            TChemin chemin(CheminDeNoeud(courant));
            gtk_tree_view_set_cursor(tv, chemin.p, nullptr, FALSE);
        }
        gtk_tree_selection_unselect_all(s);
        for (TTreeNode* n : arbre_.Selections())
            if (Affiche(n)) {
                TChemin chemin(CheminDeNoeud(n));
                gtk_tree_selection_select_path(s, chemin.p);
            }
        --ignoreSelection_;
        vue_->queue_draw();
    }

    void BeginEdit(TTreeNode* n) override {
        if (!modele_) return;
        GtkTreeView* tv = vue_->gobj();
        if (n->Parent() && !Affiche(n)) {
            TChemin parent(CheminDeNoeud(n->Parent()));
            gtk_tree_view_expand_to_path(tv, parent.p);
        }
        TChemin chemin(CheminDeNoeud(n));
        g_object_set(rTexte_, "editable", TRUE, nullptr);
        vue_->grab_focus();
        gtk_tree_view_set_cursor_on_cell(tv, chemin.p, colonne_, rTexte_, TRUE);
        // Only the command starts an edit: a click on the text never does.
        g_object_set(rTexte_, "editable", FALSE, nullptr);
    }

    void ScrollTo(TTreeNode* n) override {
        if (!modele_) return;
        if (!Affiche(n)) return;
        TChemin chemin(CheminDeNoeud(n));
        // Rows just opened are not yet in the scroll bar's range: GTK scrolls once it has laid them out.
        gtk_widget_queue_resize(GTK_WIDGET(vue_->gobj()));
        gtk_tree_view_scroll_to_cell(vue_->gobj(), chemin.p, nullptr, FALSE, 0, 0);
    }

    TTreeNode* NodeAt(int x, int y) override {
        if (!modele_) return nullptr;
        GtkTreeView* tv = vue_->gobj();
        int bx = 0, by = 0;
        gtk_tree_view_convert_widget_to_bin_window_coords(tv, x, y, &bx, &by);
        GtkTreePath* p = nullptr;
        GtkTreeViewColumn* col = nullptr;
        if (!gtk_tree_view_get_path_at_pos(tv, bx, by, &p, &col, nullptr, nullptr)) return nullptr;
        TChemin chemin(p);
        // Left of the node's picture lie its indentation and expander: no node there.
        GdkRectangle cellule;
        gtk_tree_view_get_cell_area(tv, p, col, &cellule);
        if (bx < cellule.x) return nullptr;
        GtkTreeIter it;
        if (!gtk_tree_model_get_iter(modele_, &it, p)) return nullptr;
        return NoeudDe(modele_, &it);
    }

    void Reset() override {
        survol_ = nullptr;
        if (modele_) {
            ++ignoreSelection_;
            gtk_tree_view_set_model(vue_->gobj(), nullptr);
            --ignoreSelection_;
            DetacheModele(modele_);
            g_object_unref(modele_);
            modele_ = nullptr;
        }
        if (!vue_->get_realized() || attente_.connected()) return;
        // The program is remaking the tree (an import): the view takes the nodes once it is done.
        attente_ = Glib::signal_idle().connect(
            [this] {
                Attache();
                return false;
            },
            Glib::PRIORITY_HIGH_IDLE);
    }

private:
    void Signal(GObject* o, const char* nom, GCallback f) {
        signaux_.push_back({o, g_signal_connect(o, nom, f, this)});
    }

    void Reglages() {
        GtkTreeView* tv = vue_->gobj();
        gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tv),
                                    arbre_.MultiSelect ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
        // GTK 2 draws no lines at the top level; ours are drawn over the rows (DessineLignes).
        gtk_tree_view_set_enable_tree_lines(tv, FALSE);
        gtk_tree_view_set_show_expanders(tv, arbre_.ShowButtons);
        CouleursSansFocus();
        gtk_widget_set_has_tooltip(GTK_WIDGET(tv), arbre_.ToolTips);
        // GTK adds the focus line around every row.
        gint focus = 0;
        gtk_widget_style_get(GTK_WIDGET(tv), "focus-line-width", &focus, nullptr);
        int h = std::max(1, (arbre_.ItemHeight > 0 ? arbre_.ItemHeight : 16) - 2 * focus);
        int l = arbre_.Images ? arbre_.Images->Width + 2 : 18;
        gtk_cell_renderer_set_fixed_size(rImage_, l, h);
    }

    // What GTK adds to a text's width to size the column for a row, as it does for each row it measures:
    // the picture's cell, the text's padding, the focus line around each cell, the separator, and per
    // level the indentation and the expander.
    struct TMesure {
        TLargeurTexte& texte;
        int avantTexte, parNiveau, niveauUn;

        explicit TMesure(TPeerArbre& p) : texte(p.Largeurs()) {
            GtkTreeView* tv = p.vue_->gobj();
            gint focus = 0, separateur = 0, expandeur = 0, xpad = 0, largeurImage = 0;
            gtk_widget_style_get(GTK_WIDGET(tv), "focus-line-width", &focus, "horizontal-separator",
                                 &separateur, "expander-size", &expandeur, nullptr);
            g_object_get(p.rTexte_, "xpad", &xpad, nullptr);
            gtk_cell_renderer_get_fixed_size(p.rImage_, &largeurImage, nullptr);
            // GTK pads its expanders by 4 pixels.
            const int expandeurs = gtk_tree_view_get_show_expanders(tv) ? expandeur + 4 : 0;
            const int indentation = gtk_tree_view_get_level_indentation(tv);
            avantTexte = largeurImage + 2 * focus + gtk_tree_view_column_get_spacing(p.colonne_) + 2 * xpad +
                         2 * focus;
            parNiveau = indentation + expandeurs;
            niveauUn = separateur + expandeurs;
        }

        int Largeur(TTreeNode* n) { return texte.Pixels({n->Text().data(), n->Text().size()}); }
    };

    // Widths in the view's font, which a new style may change.
    TLargeurTexte& Largeurs() {
        if (!largeurs_) {
            // A context of its own: the view's may not have taken a new font yet.
            PangoContext* contexte = gtk_widget_create_pango_context(GTK_WIDGET(vue_->gobj()));
            largeurs_ = std::make_unique<TLargeurTexte>(contexte);
            g_object_unref(contexte);
        }
        return *largeurs_;
    }

    // One more row shows, or a row changed: GTK's column grows as it measures the rows, each row asking
    // for the widest text measured so far (since the look last changed) at its own level.
    void Elargit(TMesure& m, TTreeNode* n) {
        texteMax_ = std::max(texteMax_, m.Largeur(n));
        largeur_ = std::max(largeur_, m.niveauUn + n->Level() * m.parNiveau + m.avantTexte + texteMax_);
    }

    // The same for one row, when it shows.
    void ElargitSiAffiche(TTreeNode* n) {
        if (!Affiche(n)) return;
        TMesure m(*this);
        Elargit(m, n);
        Applique();
    }

    void Applique() {
        const int l = std::max(1, largeur_);
        if (l != gtk_tree_view_column_get_fixed_width(colonne_))
            gtk_tree_view_column_set_fixed_width(colonne_, l);
    }

    // Every row shown, in the order they show. GTK's column never narrows as rows go, only when the look
    // changes: then every row shown is measured afresh.
    void MesureLignes(bool afresh) {
        if (!modele_) return;
        if (afresh) texteMax_ = largeur_ = 0;
        TMesure m(*this);
        ElargitSousArbre(m, nullptr);
        Applique();
    }

    // The rows the view shows below the node (the whole tree for none).
    void ElargitSousArbre(TMesure& m, TTreeNode* parent) {
        TTreeNode* n = parent ? parent->GetFirstChild() : arbre_.Items().GetFirstNode();
        for (; n; n = n->GetNextSibling()) {
            Elargit(m, n);
            if (n->HasChildren() && OuvertDansLaVue(n)) ElargitSousArbre(m, n);
        }
    }

    bool OuvertDansLaVue(TTreeNode* n) {
        TChemin chemin(CheminDeNoeud(n));
        return gtk_tree_view_row_expanded(vue_->gobj(), chemin.p);
    }

    // Whether the node's row shows, every node above it being open.
    bool Affiche(TTreeNode* n) {
        for (TTreeNode* p = n->Parent(); p; p = p->Parent()) {
            TChemin chemin(CheminDeNoeud(p));
            if (!gtk_tree_view_row_expanded(vue_->gobj(), chemin.p)) return false;
        }
        return true;
    }

    // Opens the node's row when it shows; its children that the model holds open follow.
    void Deploie(TTreeNode* n) {
        if (!n->HasChildren() || !Affiche(n)) return;
        TChemin chemin(CheminDeNoeud(n));
        if (gtk_tree_view_row_expanded(vue_->gobj(), chemin.p)) return;
        gtk_tree_view_expand_row(vue_->gobj(), chemin.p, FALSE);
    }

    // Without the focus GTK paints the selected rows in the colours of the active state: to hide the
    // selection then, those are the colours of the other rows. The selection itself stays.
    void CouleursSansFocus() {
        if (!arbre_.HideSelection) return;
        GtkWidget* w = GTK_WIDGET(vue_->gobj());
        // Each change gives the view a new style (and calls this again, with nothing left to change).
        GtkStyle* s = gtk_widget_get_style(w);
        if (!gdk_color_equal(&s->base[GTK_STATE_ACTIVE], &s->base[GTK_STATE_NORMAL])) {
            const GdkColor c = s->base[GTK_STATE_NORMAL];
            gtk_widget_modify_base(w, GTK_STATE_ACTIVE, &c);
        }
        s = gtk_widget_get_style(w);
        if (!gdk_color_equal(&s->text[GTK_STATE_ACTIVE], &s->text[GTK_STATE_NORMAL])) {
            const GdkColor c = s->text[GTK_STATE_NORMAL];
            gtk_widget_modify_text(w, GTK_STATE_ACTIVE, &c);
        }
    }

    // The row the view shows after the node's, or null.
    TTreeNode* SuivantAffiche(TTreeNode* n) {
        if (n->HasChildren() && OuvertDansLaVue(n)) return n->GetFirstChild();
        for (; n; n = n->Parent())
            if (TTreeNode* s = n->GetNextSibling()) return s;
        return nullptr;
    }

    // Dotted lines through the expanders, joining each node to its siblings and to its parent, the top
    // level included when the tree shows root lines.
    void DessineLignes(GdkEventExpose* e) {
        GtkTreeView* tv = vue_->gobj();
        if (!modele_ || !arbre_.ShowLines || !gtk_tree_view_get_show_expanders(tv)) return;
        GtkTreePath *p0 = nullptr, *p1 = nullptr;
        if (!gtk_tree_view_get_visible_range(tv, &p0, &p1)) return;
        TChemin debut(p0), fin(p1);
        GtkTreeIter it;
        if (!gtk_tree_model_get_iter(modele_, &it, debut.p)) return;
        TTreeNode* n = Noeud(&it);
        if (!gtk_tree_model_get_iter(modele_, &it, fin.p)) return;
        TTreeNode* dernier = Noeud(&it);

        // GTK's expander of a node at level k fills [k * pas, k * pas + expandeur) of the column.
        gint taille = 0;
        gtk_widget_style_get(GTK_WIDGET(tv), "expander-size", &taille, nullptr);
        const int expandeur = taille + 4, pas = expandeur + gtk_tree_view_get_level_indentation(tv);
        // The triangle that GTK draws there, with its outline.
        const int triangle = std::max(3, taille - 2 * std::max(1, taille / 9));
        int ox = 0, oy = 0;
        gtk_tree_view_convert_bin_window_to_tree_coords(tv, 0, 0, &ox, &oy);
        cairo_t* cr = gdk_cairo_create(e->window);
        gdk_cairo_region(cr, e->region);
        cairo_clip(cr);
        gdk_cairo_set_source_color(cr, &gtk_widget_get_style(GTK_WIDGET(tv))->text_aa[GTK_STATE_NORMAL]);
        // One pixel in two, by the parity of the tree's own coordinates: the dots of two rows, and of a
        // line and its branch, meet whatever the scrolling.
        auto point = [&](int x, int y) {
            if (((x + ox + y + oy) & 1) == 0) cairo_rectangle(cr, x, y, 1, 1);
        };
        auto verticale = [&](int x, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                point(x, y);
        };
        const int premier = arbre_.ShowRoot ? 0 : 1;
        for (; n; n = n == dernier ? nullptr : SuivantAffiche(n)) {
            TChemin chemin(CheminDeNoeud(n));
            GdkRectangle r;
            gtk_tree_view_get_background_area(tv, chemin.p, colonne_, &r);
            if (r.y >= e->area.y + e->area.height || r.y + r.height <= e->area.y) continue;
            const int niveau = n->Level(), milieu = r.y + r.height / 2, bas = r.y + r.height;
            auto centre = [&](int k) { return r.x + k * pas + expandeur / 2; };
            // The lines of the ancestors that have siblings further down go through the row.
            int k = niveau - 1;
            for (TTreeNode* a = n->Parent(); a && k >= premier; a = a->Parent(), --k)
                if (a->GetNextSibling()) verticale(centre(k), r.y, bas);
            if (niveau < premier) continue;
            // The node's own line, broken around its expander, and its branch to the picture.
            const int x = centre(niveau), marge = n->HasChildren() ? triangle / 2 + 1 : 0;
            if (n->GetPrevSibling() || n->Parent()) verticale(x, r.y, milieu - marge);
            if (n->GetNextSibling()) verticale(x, milieu + marge + 1, bas);
            for (int bx = x + marge + 1; bx < r.x + niveau * pas + expandeur; ++bx)
                point(bx, milieu);
        }
        cairo_fill(cr);
        cairo_destroy(cr);
    }

    // A fresh model for the view; the open nodes of the model are opened in the view, the selection shown.
    void Attache() {
        ++ignoreSelection_;
        modele_ = NouveauModeleArbre(&arbre_);
        gtk_tree_view_set_model(vue_->gobj(), modele_);
        --ignoreSelection_;
        MesureLignes(false);
        Restaure();
    }

    void Restaure() {
        for (TTreeNode* n = arbre_.Items().GetFirstNode(); n; n = n->GetNextSibling())
            if (n->Expanded()) Deploie(n);
        SelectionChanged();
    }

    void Survole(TTreeNode* n) {
        if (n == survol_) return;
        survol_ = n;
        vue_->queue_draw();
    }

    bool Presse(GdkEventButton* e) {
        // Without right-click selection, GTK must not move the selection on a right press.
        bool r = true;
        if (e->button != 3 || arbre_.RightClickSelect)
            r = vue_->PresseGtk(e);
        else
            vue_->grab_focus();
        SourisBasWidget(*this, e, PointClient(*vue_, e->window, e->x_root, e->y_root));
        return r;
    }

    TTreeNode* Noeud(GtkTreeIter* it) { return NoeudDe(modele_, it); }

    static void DonneesImage(GtkTreeViewColumn*, GtkCellRenderer* r, GtkTreeModel* m, GtkTreeIter* it,
                             gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        TTreeNode* n = NoeudDe(m, it);
        // The selected node shows its SelectedIndex, which may well be none.
        int i = !n ? -1 : n == self->arbre_.Selected() ? n->SelectedIndex() : n->ImageIndex();
        Glib::RefPtr<Gdk::Pixbuf> image = ImageDeListe(self->arbre_.Images, i);
        g_object_set(r, "pixbuf", image ? image->gobj() : nullptr, nullptr);
    }

    static void DonneesTexte(GtkTreeViewColumn*, GtkCellRenderer* r, GtkTreeModel* m, GtkTreeIter* it,
                             gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        TTreeNode* n = NoeudDe(m, it);
        bool survol = n && n == self->survol_;
        g_object_set(r, "text", n ? TexteAffichable(n->Text()).c_str() : "", "underline",
                     survol ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE, "foreground", "#0000c0",
                     "foreground-set", survol, nullptr);
    }

    static void SurSelection(GtkTreeSelection* s, gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        if (self->ignoreSelection_) return;
        std::vector<TTreeNode*> noeuds;
        gtk_tree_selection_selected_foreach(
            s,
            [](GtkTreeModel* m, GtkTreePath*, GtkTreeIter* it, gpointer d) {
                if (TTreeNode* n = NoeudDe(m, it)) static_cast<std::vector<TTreeNode*>*>(d)->push_back(n);
            },
            &noeuds);
        TTreeView* t = &self->arbre_;
        Evenement([t, &noeuds] { t->SelectionFromWidget(noeuds); });
        self->vue_->queue_draw();
    }

    void DeploiementGtk(GtkTreeIter* it, bool ouvert) {
        TTreeNode* n = Noeud(it);
        if (!n) return;
        if (ouvert) {
            TMesure m(*this);
            for (TTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
                Elargit(m, c);
            Applique();
        }
        TTreeNode* avant = deploiementGtk_;
        deploiementGtk_ = n;
        TTreeView* t = &arbre_;
        Evenement([t, n, ouvert] { t->ExpandFromWidget(n, ouvert); });
        deploiementGtk_ = avant;
        if (!ouvert) return;
        // Children kept open in the model open again with their parent. Selected nodes among the rows that
        // now show are selected in the view, which stays where it is: the row just clicked stays under the
        // pointer.
        for (TTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
            if (c->Expanded()) Deploie(c);
        if (!arbre_.Selections().empty()) MontreSelection(false);
    }

    static void SurDeploiement(GtkTreeView*, GtkTreeIter* it, GtkTreePath*, gpointer p) {
        static_cast<TPeerArbre*>(p)->DeploiementGtk(it, true);
    }

    static void SurRepli(GtkTreeView*, GtkTreeIter* it, GtkTreePath*, gpointer p) {
        static_cast<TPeerArbre*>(p)->DeploiementGtk(it, false);
    }

    static void SurStyle(GtkWidget*, GtkStyle*, gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        self->largeurs_.reset();
        self->CouleursSansFocus();
        self->MesureLignes(true);
    }

    static void SurEdition(GtkCellRendererText*, gchar* chemin, gchar* texte, gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        GtkTreeIter it;
        if (!gtk_tree_model_get_iter_from_string(self->modele_, &it, chemin)) return;
        TTreeNode* n = self->Noeud(&it);
        if (!n) return;
        TTreeView* t = &self->arbre_;
        std::string s = texte;
        Evenement([t, n, s] { t->EndEditFromWidget(n, s, false); });
    }

    static void SurAnnulation(GtkCellRenderer*, gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        TTreeView* t = &self->arbre_;
        if (TTreeNode* n = t->EditingNode()) Evenement([t, n] { t->EndEditFromWidget(n, {}, true); });
    }

    // A node's whole text as its tooltip, when the row does not show all of it.
    static gboolean SurBulle(GtkWidget* w, gint x, gint y, gboolean clavier, GtkTooltip* bulle, gpointer p) {
        auto* self = static_cast<TPeerArbre*>(p);
        GtkTreeView* tv = GTK_TREE_VIEW(w);
        GtkTreeModel* m = nullptr;
        GtkTreePath* chemin = nullptr;
        GtkTreeIter it;
        if (!gtk_tree_view_get_tooltip_context(tv, &x, &y, clavier, &m, &chemin, &it)) return FALSE;
        TChemin c(chemin);
        TTreeNode* n = NoeudDe(m, &it);
        if (!n || n->Text().empty()) return FALSE;
        std::string texte = TexteAffichable(n->Text());
        GdkRectangle cellule;
        gtk_tree_view_get_cell_area(tv, chemin, self->colonne_, &cellule);
        int wx = 0, wy = 0;
        gtk_tree_view_convert_bin_window_to_widget_coords(tv, cellule.x, cellule.y, &wx, &wy);
        int debut = wx + (self->arbre_.Images ? self->arbre_.Images->Width + 2 : 18);
        Glib::RefPtr<Pango::Layout> l = self->vue_->create_pango_layout(texte);
        int lt = 0, ht = 0;
        l->get_pixel_size(lt, ht);
        if (debut + lt <= self->vue_->get_allocation().get_width()) return FALSE;
        gtk_tooltip_set_text(bulle, texte.c_str());
        gtk_tree_view_set_tooltip_row(tv, bulle, chemin);
        return TRUE;
    }

    TTreeView& arbre_;
    Gtk::ScrolledWindow* defil_;
    TVueGtk* vue_;
    GtkTreeModel* modele_ = nullptr;
    GtkTreeViewColumn* colonne_;
    GtkCellRenderer *rImage_, *rTexte_;
    std::vector<std::pair<GObject*, gulong>> signaux_;
    int ignoreSelection_ = 0;
    TTreeNode* deploiementGtk_ = nullptr;
    TTreeNode* survol_ = nullptr;
    sigc::connection attente_;
    // The widest text cell and the widest row measured since the look last changed.
    int texteMax_ = 0, largeur_ = 0;
    std::unique_ptr<TLargeurTexte> largeurs_;
};

} // namespace

std::unique_ptr<TControlPeer> CreePeerArbre(TControl& c) {
    return std::make_unique<TPeerArbre>(static_cast<TTreeView&>(c));
}
