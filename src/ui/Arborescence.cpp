#include "ui/Arborescence.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/TreeView.h"

namespace {

// Only this much of a path after its first component takes part in the build.
constexpr size_t LongueurMax = 256;

// Adds entries to the tree. A node's child is found by its text by walking the children while they are
// few, and through a table once they are many, so that a level of thousands of nodes is not walked for
// every entry. Both give the first child of that text: sorting keeps equal texts in their order, and a new
// node comes after its equals.
class Constructeur {
public:
    void Ajoute(std::string_view reste, TTreeNode* noeud, TTreeView& arbo, TElement* e) {
        for (;;) {
            size_t p = reste.find('/');
            if (p == std::string_view::npos) {
                AjouteElement(arbo, noeud, reste, e);
                return;
            }
            std::string_view tete = reste.substr(0, p);
            reste = reste.substr(p + 1).substr(0, LongueurMax);
            if (TTreeNode* enfant = Enfant(arbo, noeud, tete)) {
                noeud = enfant;
                continue;
            }
            // The missing levels, each below the one created before, then the item.
            noeud = NouvelleCategorie(arbo, noeud, tete);
            while ((p = reste.find('/')) != std::string_view::npos) {
                noeud = NouvelleCategorie(arbo, noeud, reste.substr(0, p));
                reste = reste.substr(p + 1);
            }
            AjouteElement(arbo, noeud, reste, e);
            return;
        }
    }

private:
    static constexpr int MaxParcours = 32; // children walked before the table takes over

    struct Cle {
        const TTreeNode* parent;
        std::string_view texte; // the node's own text, which does not change while building
        bool operator==(const Cle&) const = default;
    };
    struct HacheCle {
        size_t operator()(const Cle& c) const {
            return std::hash<std::string_view>()(c.texte) ^ (std::hash<const void*>()(c.parent) * 31);
        }
    };

    static int NbEnfants(TTreeView& arbo, const TTreeNode* parent) {
        return parent ? parent->Count() : arbo.Items().TopLevelCount();
    }
    static TTreeNode* EnfantNo(TTreeView& arbo, const TTreeNode* parent, int i) {
        return parent ? parent->Item(i) : arbo.Items().TopLevelItem(i);
    }

    // The first child of parent (the top level when null) whose text is texte.
    TTreeNode* Enfant(TTreeView& arbo, TTreeNode* parent, std::string_view texte) {
        const int n = NbEnfants(arbo, parent);
        if (!indexes_.count(parent)) {
            if (n <= MaxParcours) {
                for (int i = 0; i < n; ++i)
                    if (TTreeNode* c = EnfantNo(arbo, parent, i); c->Text() == texte) return c;
                return nullptr;
            }
            // From now on every child of parent is in the table, the first one of each text kept.
            indexes_.insert(parent);
            for (int i = 0; i < n; ++i)
                Note(parent, EnfantNo(arbo, parent, i));
        }
        auto it = enfants_.find(Cle{parent, texte});
        return it == enfants_.end() ? nullptr : it->second;
    }

    void Note(TTreeNode* parent, TTreeNode* n) { enfants_.emplace(Cle{parent, n->Text()}, n); }
    void NoteSiIndexe(TTreeNode* parent, TTreeNode* n) {
        if (!indexes_.empty() && indexes_.count(parent)) Note(parent, n);
    }

    // A category is inserted with its text: no sort.
    TTreeNode* NouvelleCategorie(TTreeView& arbo, TTreeNode* parent, std::string_view texte) {
        TTreeNode* n = arbo.Items().AddChild(parent, std::string(texte));
        n->SetImageIndex(ImgDossierFerme);
        NoteSiIndexe(parent, n);
        return n;
    }

    // An item gets its text once in the tree, which sorts its category's children.
    void AjouteElement(TTreeView& arbo, TTreeNode* parent, std::string_view nom, TElement* e) {
        TTreeNode* n = arbo.Items().AddChild(parent, std::string());
        n->SetText(std::string(nom.substr(0, LongueurMax)));
        n->SetImageIndex(ImgElement);
        n->Data = e;
        NoteSiIndexe(parent, n);
    }

    std::unordered_map<Cle, TTreeNode*, HacheCle> enfants_;
    std::unordered_set<const TTreeNode*> indexes_; // the parents whose children are all in enfants_
};

} // namespace

void RemplitArborescence(TTreeView& arbo) {
    Constructeur c;
    std::string chemin;
    for (TElement& e : Elements) {
        chemin = e.Categorie;
        chemin += '/';
        chemin += e.Designation;
        // The head is looked up among the top-level nodes, the rest below it.
        c.Ajoute(chemin, nullptr, arbo, &e);
    }
}

void AjouteChemin(TTreeView& arbo, const std::string& reste, TTreeNode* noeud, TElement* e) {
    Constructeur().Ajoute(reste, noeud, arbo, e);
}

std::string CheminNoeud(const TTreeNode* n) {
    std::vector<const std::string*> textes;
    size_t longueur = 0;
    for (; n; n = n->Parent()) {
        textes.push_back(&n->Text());
        longueur += n->Text().size() + 1;
    }
    std::string chemin;
    chemin.reserve(longueur);
    for (auto it = textes.rbegin(); it != textes.rend(); ++it) {
        if (it != textes.rbegin()) chemin += '/';
        chemin += **it;
    }
    return chemin;
}

// An item node keeps its icon even in the odd case where it holds children.
void ArborescenceExpanded(TTreeNode* n) {
    if (n->ImageIndex() != ImgElement) n->SetImageIndex(ImgDossierOuvert);
}

void ArborescenceCollapsed(TTreeNode* n) {
    if (n->ImageIndex() != ImgElement) n->SetImageIndex(ImgDossierFerme);
}
