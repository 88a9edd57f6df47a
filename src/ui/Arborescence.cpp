#include "ui/Arborescence.h"

#include <string_view>
#include <unordered_map>

#include "toolkit/TreeView.h"

namespace {

// Only this much of a path after its first component takes part in the build.
constexpr size_t LongueurMax = 256;

// Adds entries to the tree. A node's child is found by its text by walking the children while they are
// few, and through a table once they are many, so that a level of thousands of nodes is not walked for
// every entry. The child found is the first one added with that text: the earliest of equal texts stays
// first through every sort, so this is the first child of that text in the tree's order too.
class Constructeur {
public:
    explicit Constructeur(TTreeView& arbo) : arbo_(arbo) {}

    // The entry under its category path; the category nodes of a path are looked up once per path.
    void AjouteEntree(TElement& e) {
        const std::string_view categorie = e.Categorie, nom = e.Designation;
        const size_t p = categorie.find('/');
        const size_t apresTete = p == std::string_view::npos ? 0 : categorie.size() - p;
        // The short way holds when the cut of the path falls in the entry's name, never in its category.
        if (apresTete > LongueurMax || nom.find('/') != std::string_view::npos) {
            std::string chemin;
            chemin.reserve(categorie.size() + 1 + nom.size());
            chemin.append(categorie).append(1, '/').append(nom);
            Ajoute(chemin, nullptr, &e);
            return;
        }
        auto [it, nouveau] = categories_.try_emplace(categorie, nullptr);
        if (nouveau) it->second = Categorie(categorie);
        AjouteElement(it->second, nom.substr(0, LongueurMax - apresTete), &e);
    }

    void Ajoute(std::string_view reste, TTreeNode* noeud, TElement* e) {
        for (;;) {
            size_t p = reste.find('/');
            if (p == std::string_view::npos) {
                AjouteElement(noeud, reste, e);
                return;
            }
            std::string_view tete = reste.substr(0, p);
            reste = reste.substr(p + 1).substr(0, LongueurMax);
            noeud = EnfantOuNouveau(noeud, tete);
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

    // The category node of a whole path (its head at the top level), created as needed.
    TTreeNode* Categorie(std::string_view chemin) {
        TTreeNode* noeud = nullptr;
        for (;;) {
            size_t p = chemin.find('/');
            noeud = EnfantOuNouveau(noeud, chemin.substr(0, p));
            if (p == std::string_view::npos) return noeud;
            chemin.remove_prefix(p + 1);
        }
    }

    int NbEnfants(const TTreeNode* parent) const {
        return parent ? parent->Count() : arbo_.Items().TopLevelCount();
    }
    TTreeNode* EnfantNo(const TTreeNode* parent, int i) const {
        return parent ? parent->Item(i) : arbo_.Items().TopLevelItem(i);
    }

    TTreeNode* EnfantOuNouveau(TTreeNode* parent, std::string_view texte) {
        if (TTreeNode* enfant = Enfant(parent, texte)) return enfant;
        // A category is inserted with its text: no sort.
        TTreeNode* n = arbo_.Items().AddChild(parent, std::string(texte));
        n->SetImageIndex(ImgDossierFerme);
        return n;
    }

    // The first child of parent (the top level when null) whose text is texte. The table of a parent
    // takes in the children added since its last use: no sort happens while the tree is built, so they
    // are the last ones.
    TTreeNode* Enfant(TTreeNode* parent, std::string_view texte) {
        const int n = NbEnfants(parent);
        auto table = tables_.find(parent);
        if (table == tables_.end()) {
            if (n <= MaxParcours) {
                for (int i = 0; i < n; ++i)
                    if (TTreeNode* c = EnfantNo(parent, i); c->Text() == texte) return c;
                return nullptr;
            }
            table = tables_.emplace(parent, 0).first;
        }
        for (int& i = table->second; i < n; ++i) {
            TTreeNode* c = EnfantNo(parent, i);
            enfants_.emplace(Cle{parent, c->Text()}, c);
        }
        auto it = enfants_.find(Cle{parent, texte});
        return it == enfants_.end() ? nullptr : it->second;
    }

    // An item gets its text once in the tree, which sorts its category's children.
    void AjouteElement(TTreeNode* parent, std::string_view nom, TElement* e) {
        nom = nom.substr(0, LongueurMax);
        TTreeNode* n = arbo_.Items().AddChild(parent, TTexte());
        // A whole name is shared with the entry rather than copied.
        if (e && nom.data() == e->Designation.data() && nom.size() == e->Designation.size())
            n->SetText(e->Designation);
        else
            n->SetText(TTexte(nom));
        n->SetImageIndex(ImgElement);
        n->Data = e;
    }

    TTreeView& arbo_;
    std::unordered_map<std::string_view, TTreeNode*> categories_; // by TElement::Categorie
    std::unordered_map<Cle, TTreeNode*, HacheCle> enfants_;
    std::unordered_map<const TTreeNode*, int> tables_; // per parent with a table, the children taken in
};

} // namespace

void RemplitArborescence(TTreeView& arbo) {
    // The sorts that the items' texts call for are made once per category, at the end.
    arbo.Items().BeginUpdate();
    // One node per entry, and a few categories.
    arbo.Items().Reserve(Elements.size() + Elements.size() / 16 + 16);
    Constructeur c(arbo);
    for (TElement& e : Elements)
        c.AjouteEntree(e);
    arbo.Items().EndUpdate();
}

void AjouteChemin(TTreeView& arbo, const std::string& reste, TTreeNode* noeud, TElement* e) {
    Constructeur(arbo).Ajoute(reste, noeud, e);
}

std::string CheminNoeud(const TTreeNode* n) {
    std::vector<const TTexte*> textes;
    size_t longueur = 0;
    for (; n; n = n->Parent()) {
        textes.push_back(&n->Text());
        longueur += n->Text().size() + 1;
    }
    std::string chemin;
    chemin.reserve(longueur);
    for (auto it = textes.rbegin(); it != textes.rend(); ++it) {
        if (it != textes.rbegin()) chemin += '/';
        chemin += (*it)->vue();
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
