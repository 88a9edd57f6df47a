#pragma once
// The catalogue tree: item nodes for the entries of Elements under category nodes built from their paths.
#include <string>

#include "inventory/Elements.h" // the image indices of the nodes

class TTreeView;
class TTreeNode;

// Adds one item node per entry of Elements, with the category nodes its path needs. The tree sorts by text.
void RemplitArborescence(TTreeView& arbo);
// Adds the entry e below noeud by reste, a "/"-separated path whose last component is the entry's name.
void AjouteChemin(TTreeView& arbo, const std::string& reste, TTreeNode* noeud, TElement* e);
// The texts of the node's ancestors from the top level down and its own, joined by "/".
std::string CheminNoeud(const TTreeNode* n);

// Folder icons follow the expansion of a category.
void ArborescenceExpanded(TTreeNode* n);
void ArborescenceCollapsed(TTreeNode* n);
