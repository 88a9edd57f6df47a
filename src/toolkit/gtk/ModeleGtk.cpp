/*
 * Implements GtkTreeModel as a custom GObject straight over a TTreeView's nodes or a TListView's
 * items, so GTK views read the model without copying it. Each iterator holds a node or item
 * pointer in user_data together with the model's stamp, and every interface function checks that
 * stamp and which of arbre or liste is set. DetacheModele clears both pointers and changes the
 * stamp, so existing iterators are rejected afterwards. A gtkmm wrapper is registered for the type
 * so gtkmm signal handlers receive a Gtk::TreeModel. Helpers turn nodes and items into iterators
 * and paths.
 */
#include "toolkit/gtk/ModeleGtk.h"

#include <glibmm/object.h>
#include <glibmm/wrap.h>
#include <gtkmm/treemodel.h>

#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

namespace {

// GObject instance layout: the parent must come first. Each constructor below sets only one of
// arbre or liste.
struct RandosacModele {
    GObject parent;
    TTreeView* arbre;
    TListView* liste;
    gint stamp;
};

struct RandosacModeleClass {
    GObjectClass parent_class;
};

// Declared ahead because G_DEFINE_TYPE_WITH_CODE names it.
void randosac_modele_interface(GtkTreeModelIface* iface);

G_DEFINE_TYPE_WITH_CODE(RandosacModele, randosac_modele, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, randosac_modele_interface))

void randosac_modele_init(RandosacModele* m) {
    m->arbre = nullptr;
    m->liste = nullptr;
    // A fresh stamp per model: iterators of a model that was swapped out are told apart.
    do
        m->stamp = static_cast<gint>(g_random_int());
    while (m->stamp == 0);
}

// gtkmm wraps the model when it hands the view's signals on (its iterators know their model).
class TModeleGtkmm : public Glib::Object, public Gtk::TreeModel {
public:
    explicit TModeleGtkmm(GObject* o) : Glib::Object(o) {}
};

Glib::ObjectBase* Enveloppe(GObject* o) {
    return new TModeleGtkmm(o);
}

void randosac_modele_class_init(RandosacModeleClass*) {
    // With this, Glib::wrap on an object of this type builds a TModeleGtkmm.
    Glib::wrap_register(randosac_modele_get_type(), Enveloppe);
}

RandosacModele* Modele(GtkTreeModel* m) {
    return reinterpret_cast<RandosacModele*>(m);
}

// An iterator counts only when it is non-null, carries this model's current stamp and points at
// something.
bool Valide(RandosacModele* m, const GtkTreeIter* iter) {
    return iter && iter->stamp == m->stamp && iter->user_data;
}

// Only user_data is used; the other slots are cleared.
void Remplit(RandosacModele* m, GtkTreeIter* iter, void* objet) {
    iter->stamp = m->stamp;
    iter->user_data = objet;
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
}

TTreeNode* Noeud(RandosacModele* m, const GtkTreeIter* iter) {
    return m->arbre && Valide(m, iter) ? static_cast<TTreeNode*>(iter->user_data) : nullptr;
}

TListItem* Ligne(RandosacModele* m, const GtkTreeIter* iter) {
    return m->liste && Valide(m, iter) ? static_cast<TListItem*>(iter->user_data) : nullptr;
}

GtkTreeModelFlags Drapeaux(GtkTreeModel* model) {
    // Iterators hold object pointers rather than positions, so they persist; a list model also
    // declares that no row has children.
    int f = GTK_TREE_MODEL_ITERS_PERSIST;
    if (Modele(model)->liste) f |= GTK_TREE_MODEL_LIST_ONLY;
    return GtkTreeModelFlags(f);
}

gint NombreColonnes(GtkTreeModel* model) {
    return Modele(model)->liste ? int(NombreColonnesListe) : int(NombreColonnesArbre);
}

GType TypeColonne(GtkTreeModel* model, gint index) {
    // The image column holds an image index; every other column is text.
    if (Modele(model)->liste) return index == ColonneListeImage ? G_TYPE_INT : G_TYPE_STRING;
    return index == ColonneArbreImage ? G_TYPE_INT : G_TYPE_STRING;
}

// Walks down from the root one index per level: the path 2:0 gives the root's third child, then
// that node's first child. A list accepts depth 1 only.
gboolean Iter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    RandosacModele* m = Modele(model);
    gint profondeur = gtk_tree_path_get_depth(path);
    gint* indices = gtk_tree_path_get_indices(path);
    if (profondeur <= 0) return FALSE;
    if (m->liste) {
        if (profondeur != 1 || indices[0] < 0 || indices[0] >= m->liste->Items().Count()) return FALSE;
        Remplit(m, iter, m->liste->Items().Item(indices[0]));
        return TRUE;
    }
    if (!m->arbre) return FALSE;
    TTreeNode* n = m->arbre->Root();
    for (gint i = 0; i < profondeur; ++i) {
        if (indices[i] < 0 || indices[i] >= n->Count()) return FALSE;
        n = n->Item(indices[i]);
    }
    Remplit(m, iter, n);
    return TRUE;
}

GtkTreePath* Chemin(GtkTreeModel* model, GtkTreeIter* iter) {
    RandosacModele* m = Modele(model);
    if (TListItem* l = Ligne(m, iter)) return CheminDeLigne(l->Index());
    if (TTreeNode* n = Noeud(m, iter)) return CheminDeNoeud(n);
    // An unknown or stale iterator gives an empty path.
    return gtk_tree_path_new();
}

void Valeur(GtkTreeModel* model, GtkTreeIter* iter, gint colonne, GValue* value) {
    RandosacModele* m = Modele(model);
    g_value_init(value, TypeColonne(model, colonne));
    if (TListItem* l = Ligne(m, iter)) {
        if (colonne == ColonneListeImage) {
            g_value_set_int(value, l->ImageIndex());
        } else if (colonne == ColonneListeLegende) {
            // g_value_set_string copies the string, so the temporary from TexteAffichable only has
            // to live until the end of the statement.
            g_value_set_string(value, TexteAffichable(l->Caption()).c_str());
        } else {
            // Sub-item columns follow the caption: column ColonneListeLegende+1 reads
            // SubItems()[0], and a missing sub-item shows empty.
            int i = colonne - ColonneListeLegende - 1;
            const auto& s = l->SubItems().All();
            g_value_set_string(value, i < static_cast<int>(s.size()) ? TexteAffichable(s[i]).c_str() : "");
        }
    } else if (TTreeNode* n = Noeud(m, iter)) {
        if (colonne == ColonneArbreImage)
            g_value_set_int(value, n->ImageIndex());
        else
            g_value_set_string(value, TexteAffichable(n->Text()).c_str());
    }
}

gboolean Suivant(GtkTreeModel* model, GtkTreeIter* iter) {
    RandosacModele* m = Modele(model);
    if (TListItem* l = Ligne(m, iter)) {
        // The next row is found from the item's own Index plus one.
        int i = l->Index() + 1;
        if (i >= m->liste->Items().Count()) return FALSE;
        Remplit(m, iter, m->liste->Items().Item(i));
        return TRUE;
    }
    if (TTreeNode* n = Noeud(m, iter)) {
        TTreeNode* s = n->GetNextSibling();
        if (!s) return FALSE;
        Remplit(m, iter, s);
        return TRUE;
    }
    return FALSE;
}

gboolean EnfantNumero(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
    RandosacModele* m = Modele(model);
    if (m->liste) {
        // Rows of a list have no children, so any parent gives FALSE.
        if (parent || n < 0 || n >= m->liste->Items().Count()) return FALSE;
        Remplit(m, iter, m->liste->Items().Item(n));
        return TRUE;
    }
    if (!m->arbre) return FALSE;
    // A null parent asks for a top-level row, one of the root's children.
    TTreeNode* p = parent ? Noeud(m, parent) : m->arbre->Root();
    if (!p || n < 0 || n >= p->Count()) return FALSE;
    Remplit(m, iter, p->Item(n));
    return TRUE;
}

gboolean Enfants(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return EnfantNumero(model, iter, parent, 0);
}

gint NombreEnfants(GtkTreeModel* model, GtkTreeIter* iter) {
    RandosacModele* m = Modele(model);
    // A null iterator asks for the number of top-level rows.
    if (m->liste) return iter ? 0 : m->liste->Items().Count();
    if (!m->arbre) return 0;
    TTreeNode* p = iter ? Noeud(m, iter) : m->arbre->Root();
    return p ? p->Count() : 0;
}

gboolean AEnfants(GtkTreeModel* model, GtkTreeIter* iter) {
    return NombreEnfants(model, iter) > 0;
}

gboolean Parent(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* enfant) {
    RandosacModele* m = Modele(model);
    TTreeNode* n = Noeud(m, enfant);
    // A list model always answers FALSE here, since Noeud accepts only iterators of a tree model.
    if (!n || !n->Parent()) return FALSE;
    Remplit(m, iter, n->Parent());
    return TRUE;
}

void randosac_modele_interface(GtkTreeModelIface* iface) {
    iface->get_flags = Drapeaux;
    iface->get_n_columns = NombreColonnes;
    iface->get_column_type = TypeColonne;
    iface->get_iter = Iter;
    iface->get_path = Chemin;
    iface->get_value = Valeur;
    iface->iter_next = Suivant;
    iface->iter_children = Enfants;
    iface->iter_has_child = AEnfants;
    iface->iter_n_children = NombreEnfants;
    iface->iter_nth_child = EnfantNumero;
    iface->iter_parent = Parent;
}

} // namespace

GtkTreeModel* NouveauModeleArbre(TTreeView* arbre) {
    // Each new model gets its own stamp from the init function.
    auto* m = static_cast<RandosacModele*>(g_object_new(randosac_modele_get_type(), nullptr));
    m->arbre = arbre;
    return GTK_TREE_MODEL(m);
}

GtkTreeModel* NouveauModeleListe(TListView* liste) {
    auto* m = static_cast<RandosacModele*>(g_object_new(randosac_modele_get_type(), nullptr));
    m->liste = liste;
    return GTK_TREE_MODEL(m);
}

// Afterwards every interface function answers empty or FALSE; the object itself is not released
// here.
void DetacheModele(GtkTreeModel* modele) {
    RandosacModele* m = Modele(modele);
    m->arbre = nullptr;
    m->liste = nullptr;
    ++m->stamp;
}

// Null for an iterator of the other kind or one made before the model was detached.
TTreeNode* NoeudDe(GtkTreeModel* modele, const GtkTreeIter* iter) {
    return Noeud(Modele(modele), iter);
}

TListItem* LigneDe(GtkTreeModel* modele, const GtkTreeIter* iter) {
    return Ligne(Modele(modele), iter);
}

void IterDeNoeud(GtkTreeModel* modele, TTreeNode* noeud, GtkTreeIter* iter) {
    Remplit(Modele(modele), iter, noeud);
}

void IterDeLigne(GtkTreeModel* modele, TListItem* ligne, GtkTreeIter* iter) {
    Remplit(Modele(modele), iter, ligne);
}

GtkTreePath* CheminDeNoeud(const TTreeNode* noeud) {
    // Prepends each ancestor's Index until a node with no parent: a node at index 1 under a
    // parentless node at index 2 gives the path 2:1.
    GtkTreePath* p = gtk_tree_path_new();
    for (const TTreeNode* n = noeud; n; n = n->Parent())
        gtk_tree_path_prepend_index(p, n->Index());
    return p;
}

GtkTreePath* CheminDeLigne(int index) {
    // The -1 ends the variadic list of indices.
    return gtk_tree_path_new_from_indices(index, -1);
}
