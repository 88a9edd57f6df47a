#pragma once
// GtkTreeModel over our own tree and list models: nothing is copied, the view asks the nodes and rows
// themselves. An iterator's user_data is the TTreeNode or the TListItem.
#include <gtk/gtk.h>

class TTreeView;
class TTreeNode;
class TListView;
class TListItem;

// Columns of a tree model: the node's text (valid UTF-8) and its image index.
enum { ColonneArbreTexte, ColonneArbreImage, NombreColonnesArbre };
// Columns of a list model: the row's image index, then its caption and its sub-items (empty text where
// the row has none).
enum { ColonneListeImage, ColonneListeLegende, NombreColonnesListe = 17 };

// New models, with one reference for the caller.
GtkTreeModel* NouveauModeleArbre(TTreeView* arbre);
GtkTreeModel* NouveauModeleListe(TListView* liste);
// The control goes away: the model answers as an empty one from now on.
void DetacheModele(GtkTreeModel* modele);

TTreeNode* NoeudDe(GtkTreeModel* modele, const GtkTreeIter* iter);
TListItem* LigneDe(GtkTreeModel* modele, const GtkTreeIter* iter);
void IterDeNoeud(GtkTreeModel* modele, TTreeNode* noeud, GtkTreeIter* iter);
void IterDeLigne(GtkTreeModel* modele, TListItem* ligne, GtkTreeIter* iter);
// A new path (free it with gtk_tree_path_free).
GtkTreePath* CheminDeNoeud(const TTreeNode* noeud);
GtkTreePath* CheminDeLigne(int index);
