// The list view in report view: a GtkTreeView over our row model, one column per column of the model.
#include <gtk/gtk.h>
#include <gtkmm/scrolledwindow.h>

#include "toolkit/Canvas.h"
#include "toolkit/ImgList.h"
#include "toolkit/ListView.h"
#include "toolkit/gtk/ModeleGtk.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeerListe.h"
#include "toolkit/gtk/Pictures.h"
#include "toolkit/gtk/Souris.h"
#include "toolkit/gtk/VueGtk.h"

namespace {

// Whether Pango would lay the text out on more than one line: it breaks at these whatever the width
// (line feed, carriage return, vertical tab, form feed, next line, line and paragraph separators).
bool PlusieursLignes(const std::string& s) {
    // Scans bytes: each multi-byte sequence is matched by its lead byte and the bytes after it,
    // each checked to lie within the string.
    for (size_t i = 0; i < s.size(); ++i)
        switch (static_cast<unsigned char>(s[i])) {
        case '\n':
        case '\r':
        case '\v':
        case '\f':
            return true;
        case 0xC2:
            if (i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return true;
            break;
        case 0xE2:
            if (i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xA8)
                return true;
            break;
        }
    return false;
}

// A row is multi-line when its caption or any sub-item would break.
bool LigneSurPlusieursLignes(const TListItem& l) {
    if (PlusieursLignes(l.Caption())) return true;
    for (const std::string& s : l.SubItems().All())
        if (PlusieursLignes(s)) return true;
    return false;
}

class TPeerListe : public TPeer<TListViewPeer> {
public:
    explicit TPeerListe(TListView& l) : TPeer(l), liste_(l) {
        vue_ = NouvelleVue(defil_);
        GtkTreeView* tv = vue_->gobj();
        modele_ = NouveauModeleListe(&l);
        // The view takes its own reference to the model; modele_ keeps the one from
        // NouveauModeleListe, released in the destructor.
        gtk_tree_view_set_model(tv, modele_);
        // One selected row at most, like the model's single Selected item.
        gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tv), GTK_SELECTION_SINGLE);
        Externe = defil_;
        Principal = vue_;
        Installe();
        // Built now and again at realize, where settings made after creation are taken.
        Colonnes();

        // Connected through the C API with this peer as data, so kept in signaux_ for the
        // destructor to disconnect.
        signaux_.push_back(
            {G_OBJECT(gtk_tree_view_get_selection(tv)),
             g_signal_connect(gtk_tree_view_get_selection(tv), "changed", G_CALLBACK(SurSelection), this)});
        // Grid lines, hot tracking and the columns may be set after the form's creation.
        Connexions.push_back(vue_->signal_realize().connect(
            [this] {
                Colonnes();
                Reglages();
            },
            true));
        // Each button event goes first to the view's own GTK handling, whose result tells GTK
        // whether to go on, then to the model as a mouse event.
        vue_->Relache = [this](GdkEventButton* e) {
            bool r = vue_->RelacheGtk(e);
            SourisHautWidget(*this, e, PointClient(*vue_, e->window, e->x_root, e->y_root));
            return r;
        };
        vue_->Presse = [this](GdkEventButton* e) {
            bool r = vue_->PresseGtk(e);
            SourisBasWidget(*this, e, PointClient(*vue_, e->window, e->x_root, e->y_root));
            return r;
        };
    }

    // Handlers and the view's callbacks go before the model is detached and released, so none of
    // them reaches a peer being destroyed.
    ~TPeerListe() override {
        for (auto& [objet, id] : signaux_)
            g_signal_handler_disconnect(objet, id);
        vue_->Presse = nullptr;
        vue_->Relache = nullptr;
        DetacheModele(modele_);
        g_object_unref(modele_);
    }

    // The view forwards its own mouse events through Presse and Relache, so the common mouse
    // handling stays off.
    bool GereSouris() const override { return false; }

    void ItemInserted(int index) override {
        // Measured before the view hears of the row, so a multi-line row ends fixed-height mode
        // before the view sizes it.
        Mesure(*liste_.Items().Item(index));
        GtkTreePath* p = CheminDeLigne(index);
        GtkTreeIter it;
        IterDeLigne(modele_, liste_.Items().Item(index), &it);
        // Selection signals raised by the insertion are not reported to the model.
        ++ignoreSelection_;
        gtk_tree_model_row_inserted(modele_, p, &it);
        --ignoreSelection_;
        gtk_tree_path_free(p);
    }

    void ItemRemoved(int index) override {
        GtkTreePath* p = CheminDeLigne(index);
        ++ignoreSelection_;
        gtk_tree_model_row_deleted(modele_, p);
        --ignoreSelection_;
        gtk_tree_path_free(p);
        // The view's selection is set again from the model, as removing a row can change what GTK
        // has selected.
        SelectionChanged();
    }

    void ItemChanged(int index) override {
        Mesure(*liste_.Items().Item(index));
        GtkTreePath* p = CheminDeLigne(index);
        GtkTreeIter it;
        IterDeLigne(modele_, liste_.Items().Item(index), &it);
        gtk_tree_model_row_changed(modele_, p, &it);
        gtk_tree_path_free(p);
    }

    void SelectionChanged() override {
        GtkTreeView* tv = vue_->gobj();
        GtkTreeSelection* s = gtk_tree_view_get_selection(tv);
        // A counter, not a flag, so this guard can nest inside Reset's own; SurSelection ignores
        // every change made while it is above zero.
        ++ignoreSelection_;
        if (TListItem* i = liste_.Selected()) {
            GtkTreePath* p = CheminDeLigne(i->Index());
            gtk_tree_selection_select_path(s, p);
            gtk_tree_path_free(p);
        } else {
            gtk_tree_selection_unselect_all(s);
        }
        --ignoreSelection_;
    }

    void Reset() override {
        ++ignoreSelection_;
        GtkTreeModel* ancien = modele_;
        // A new model replaces the old one instead of a signal per row; the view switches before
        // the old model is detached and released.
        modele_ = NouveauModeleListe(&liste_);
        gtk_tree_view_set_model(vue_->gobj(), modele_);
        DetacheModele(ancien);
        g_object_unref(ancien);
        // Starts over, so fixed-height mode returns once no row breaks, e.g. after the list is
        // emptied.
        multiligne_ = false;
        for (int i = 0; i < liste_.Items().Count() && !multiligne_; ++i)
            multiligne_ = LigneSurPlusieursLignes(*liste_.Items().Item(i));
        HauteurUnique();
        --ignoreSelection_;
        // Run after the counter is back to zero; it guards its own calls.
        SelectionChanged();
    }

    TListItem* ItemAt(int x, int y) override {
        GtkTreeView* tv = vue_->gobj();
        int bx = 0, by = 0;
        gtk_tree_view_convert_widget_to_bin_window_coords(tv, x, y, &bx, &by);
        // Negative bin-window y lies above the rows, e.g. on the header, so no item.
        if (by < 0) return nullptr;
        GtkTreePath* p = nullptr;
        if (!gtk_tree_view_get_path_at_pos(tv, bx, by, &p, nullptr, nullptr, nullptr)) return nullptr;
        // Checked against the list's count, so a row the view shows but the list lacks gives null.
        int i = gtk_tree_path_get_indices(p)[0];
        gtk_tree_path_free(p);
        return i >= 0 && i < liste_.Items().Count() ? liste_.Items().Item(i) : nullptr;
    }

    TRect ItemRect(int index) override {
        GtkTreeView* tv = vue_->gobj();
        GtkTreePath* p = CheminDeLigne(index);
        GdkRectangle r;
        // The row's vertical extent, turned into widget coordinates and spanning the widget's
        // width, e.g. bin y 40, height 20 under a 25-pixel header gives top 65, bottom 85.
        gtk_tree_view_get_background_area(tv, p, nullptr, &r);
        gtk_tree_path_free(p);
        int x = 0, y = 0;
        gtk_tree_view_convert_bin_window_to_widget_coords(tv, 0, r.y, &x, &y);
        return {x, y, x + vue_->get_allocation().get_width(), y + r.height};
    }

private:
    void Colonnes() {
        GtkTreeView* tv = vue_->gobj();
        // Rebuilt when the count changed or when the list has no columns, since colonnes_ stays 0
        // then; -1 at first forces the first build.
        if (colonnes_ == static_cast<int>(liste_.Columns.size()) && colonnes_ > 0) return;
        while (GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, 0))
            gtk_tree_view_remove_column(tv, c);
        std::vector<TListColumn> cols = liste_.Columns;
        // A list without columns still gets one to show the captions.
        if (cols.empty()) cols.push_back({});
        // Column k shows model column ColonneListeLegende + k, which must stay below
        // NombreColonnesListe, so extra columns are not built.
        for (size_t k = 0; k < cols.size() && k + ColonneListeLegende < NombreColonnesListe; ++k) {
            const TListColumn& c = cols[k];
            GtkTreeViewColumn* col = gtk_tree_view_column_new();
            gtk_tree_view_column_set_title(col, TexteAffichable(c.Caption).c_str());
            // Fixed-height mode needs every column at fixed sizing.
            gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_FIXED);
            gtk_tree_view_column_set_fixed_width(col, std::max(1, c.Width));
            gtk_tree_view_column_set_resizable(col, TRUE);
            float x = c.Alignment == TAlignment::taRightJustify ? 1.0f
                      : c.Alignment == TAlignment::taCenter     ? 0.5f
                                                                : 0.0f;
            gtk_tree_view_column_set_alignment(col, x);
            // Only the first column shows the row's image, before its text.
            if (k == 0) {
                GtkCellRenderer* image = gtk_cell_renderer_pixbuf_new();
                g_object_set(image, "xpad", 1, "ypad", 0, nullptr);
                gtk_tree_view_column_pack_start(col, image, FALSE);
                gtk_tree_view_column_set_cell_data_func(col, image, DonneesImage, this, nullptr);
                rImage_ = image;
            }
            GtkCellRenderer* texte = gtk_cell_renderer_text_new();
            g_object_set(texte, "xalign", x, "ypad", 0, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
            gtk_tree_view_column_pack_start(col, texte, TRUE);
            gtk_tree_view_column_add_attribute(col, texte, "text",
                                               static_cast<gint>(ColonneListeLegende + k));
            gtk_tree_view_append_column(tv, col);
        }
        HauteurUnique();
        // The list's count, not cols.size(): with no columns it stays 0 and the next call
        // rebuilds.
        colonnes_ = static_cast<int>(liste_.Columns.size());
        Reglages();
    }

    // While every row is one line of text beside an image of fixed size, all rows have one height: the
    // view then measures one row instead of every row it is given. A text of several lines makes its row
    // taller, and the view measures rows again until the list is emptied.
    void HauteurUnique() { gtk_tree_view_set_fixed_height_mode(vue_->gobj(), !multiligne_); }

    // Before the view hears of a new or changed row.
    void Mesure(const TListItem& l) {
        // Once multi-line, the list stays so until Reset.
        if (multiligne_ || !LigneSurPlusieursLignes(l)) return;
        multiligne_ = true;
        HauteurUnique();
    }

    void Reglages() {
        GtkTreeView* tv = vue_->gobj();
        gtk_tree_view_set_grid_lines(tv, liste_.GridLines ? GTK_TREE_VIEW_GRID_LINES_BOTH
                                                          : GTK_TREE_VIEW_GRID_LINES_NONE);
        if (rImage_) {
            // Image width plus 2 for the renderer's xpad of 1 each side, e.g. 16 gives 18; with no
            // image list the width is 0 and the height is left free (-1).
            int l = liste_.SmallImages ? liste_.SmallImages->Width + 2 : 0;
            gtk_cell_renderer_set_fixed_size(rImage_, l,
                                             liste_.SmallImages ? liste_.SmallImages->Height : -1);
        }
        // The bin window exists only once realized, hence the second call at realize.
        if (GdkWindow* bin = gtk_tree_view_get_bin_window(tv)) {
            if (liste_.HotTrack && liste_.HandPointHotTrack) {
                GdkCursor* main = gdk_cursor_new(GDK_HAND2);
                gdk_window_set_cursor(bin, main);
                gdk_cursor_unref(main);
            } else {
                gdk_window_set_cursor(bin, nullptr);
            }
        }
    }

    static void DonneesImage(GtkTreeViewColumn*, GtkCellRenderer* r, GtkTreeModel* m, GtkTreeIter* it,
                             gpointer p) {
        auto* self = static_cast<TPeerListe*>(p);
        TListItem* l = LigneDe(m, it);
        Glib::RefPtr<Gdk::Pixbuf> image;
        if (l) image = ImageDeListe(self->liste_.SmallImages, l->ImageIndex());
        // A row with no item or no image gets a null pixbuf, which clears the cell.
        g_object_set(r, "pixbuf", image ? image->gobj() : nullptr, nullptr);
    }

    static void SurSelection(GtkTreeSelection* s, gpointer p) {
        auto* self = static_cast<TPeerListe*>(p);
        // Changes this peer makes are dropped; only the user's selection reaches the model, as a
        // model event.
        if (self->ignoreSelection_) return;
        GtkTreeModel* m = nullptr;
        GtkTreeIter it;
        // Null when nothing is selected, so the model hears of the selection being cleared.
        TListItem* l = gtk_tree_selection_get_selected(s, &m, &it) ? LigneDe(m, &it) : nullptr;
        TListView* liste = &self->liste_;
        Evenement([liste, l] { liste->SelectionFromWidget(l); });
    }

    TListView& liste_;
    Gtk::ScrolledWindow* defil_;
    TVueGtk* vue_;
    GtkTreeModel* modele_;
    GtkCellRenderer* rImage_ = nullptr;
    int colonnes_ = -1;
    bool multiligne_ = false;
    int ignoreSelection_ = 0;
    std::vector<std::pair<GObject*, gulong>> signaux_;
};

} // namespace

std::unique_ptr<TControlPeer> CreePeerListe(TControl& c) {
    // The control must be a TListView.
    return std::make_unique<TPeerListe>(static_cast<TListView&>(c));
}
