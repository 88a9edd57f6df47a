#include "ui/Arborescence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <random>

#include "inventory/Elements.h"
#include "toolkit/TreeView.h"

namespace {

// The texts of a node's children, in order (the top level for null).
std::vector<std::string> Enfants(TTreeView& arbo, const TTreeNode* n) {
    std::vector<std::string> t;
    if (!n)
        for (int i = 0; i < arbo.Items().TopLevelCount(); ++i)
            t.push_back(arbo.Items().TopLevelItem(i)->Text());
    else
        for (int i = 0; i < n->Count(); ++i)
            t.push_back(n->Item(i)->Text());
    return t;
}

class ArborescenceTest : public testing::Test {
protected:
    void SetUp() override {
        arbo.SortType = TSortType::stText;
        Elements.clear();
    }
    void TearDown() override { Elements.clear(); }
    // Builds the tree from entries given as full paths "category/.../name".
    void Construit(const std::vector<std::string>& chemins) {
        for (size_t i = 0; i < chemins.size(); ++i) {
            size_t p = chemins[i].rfind('/');
            Elements.push_back(TElement{.Id = static_cast<int32_t>(i),
                                        .Designation = chemins[i].substr(p + 1),
                                        .Categorie = chemins[i].substr(0, p)});
        }
        RemplitArborescence(arbo);
    }
    TTreeNode* Top(int i) { return arbo.Items().TopLevelItem(i); }

    TTreeView arbo;
};

// The top level keeps the order of first appearance; inserting an item sorts its category's children.
TEST_F(ArborescenceTest, NodesKeepTheirOrder) {
    Construit({"b/x", "a/y", "b/d/z", "b/c"});
    ASSERT_EQ(Enfants(arbo, nullptr), (std::vector<std::string>{"b", "a"}));
    TTreeNode* b = Top(0);
    ASSERT_EQ(Enfants(arbo, b), (std::vector<std::string>{"c", "d", "x"}));
    TTreeNode* d = b->Item(1);
    ASSERT_EQ(Enfants(arbo, d), std::vector<std::string>{"z"});
    EXPECT_EQ(arbo.Items().Count(), 7);
    // Kinds told by the icon; items point at their entries.
    EXPECT_EQ(b->ImageIndex(), ImgDossierFerme);
    EXPECT_EQ(d->ImageIndex(), ImgDossierFerme);
    EXPECT_EQ(b->Data, nullptr);
    EXPECT_EQ(d->Item(0)->ImageIndex(), ImgElement);
    EXPECT_EQ(d->Item(0)->Data, &Elements[2]);
    EXPECT_EQ(b->Item(0)->Data, &Elements[3]);
    EXPECT_EQ(b->Item(2)->Data, &Elements[0]);
    for (TTreeNode* n : arbo.Items().InOrder())
        EXPECT_EQ(n->SelectedIndex(), -1);
}

TEST_F(ArborescenceTest, CategoriesAreSearchedLevelByLevel) {
    // y goes under a new top-level b, never under the sub-category b of a.
    Construit({"a/b/x", "b/y", "a/b/w", "a/b/w"});
    ASSERT_EQ(Enfants(arbo, nullptr), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Enfants(arbo, Top(1)), std::vector<std::string>{"y"});
    // One category node for equal paths; equal names give two items, each with its own entry.
    TTreeNode* ab = Top(0)->Item(0);
    ASSERT_EQ(Enfants(arbo, Top(0)), std::vector<std::string>{"b"});
    ASSERT_EQ(Enfants(arbo, ab), (std::vector<std::string>{"w", "w", "x"}));
    EXPECT_NE(ab->Item(0)->Data, ab->Item(1)->Data);
}

TEST_F(ArborescenceTest, EmptyCategoryNamesGiveEmptyNodes) {
    Elements.push_back(TElement{.Id = 1, .Designation = "sans catégorie"});
    Elements.push_back(TElement{.Id = 2, .Designation = "n", .Categorie = "a//b"});
    RemplitArborescence(arbo);
    ASSERT_EQ(Enfants(arbo, nullptr), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(Enfants(arbo, Top(0)), std::vector<std::string>{"sans catégorie"});
    TTreeNode* vide = Top(1)->Item(0);
    EXPECT_EQ(vide->Text(), "");
    EXPECT_EQ(vide->ImageIndex(), ImgDossierFerme);
    EXPECT_EQ(CheminNoeud(vide->Item(0)), "a//b");
    EXPECT_EQ(CheminNoeud(vide->Item(0)->Item(0)), "a//b/n");
}

// Only 256 bytes of the path after its first component are used: a long name or deep levels are cut in
// the tree, the entry keeps its fields.
TEST_F(ArborescenceTest, PathsAreCutAt256Bytes) {
    const std::string longNom(300, 'n');
    Elements.push_back(TElement{.Id = 1, .Designation = longNom, .Categorie = "t"});
    Elements.push_back(TElement{.Id = 2, .Designation = "d", .Categorie = "u/" + std::string(300, 'c')});
    Elements.push_back(
        TElement{.Id = 3, .Designation = "i", .Categorie = "v/" + std::string(251, 'c') + "/ef/gh"});
    RemplitArborescence(arbo);
    EXPECT_EQ(Top(0)->Item(0)->Text(), longNom.substr(0, 256));
    EXPECT_EQ(Elements[0].Designation, longNom);
    // "ccc…/d" cut to 256 bytes has no '/' left: it is the item's name.
    EXPECT_EQ(Top(1)->Item(0)->Text(), std::string(256, 'c'));
    EXPECT_EQ(Top(1)->Item(0)->Data, &Elements[1]);
    // 251 c, '/', "ef", '/', "gh/i" cut after its 'g': the item "g" under ef.
    TTreeNode* ef = Top(2)->Item(0)->Item(0);
    EXPECT_EQ(ef->Text(), "ef");
    EXPECT_EQ(Enfants(arbo, ef), std::vector<std::string>{"g"});
}

// A hostile path of 100,000 separators builds a bounded depth without exhausting the stack.
TEST_F(ArborescenceTest, AHundredThousandSeparatorsBuildABoundedDepth) {
    Elements.push_back(TElement{.Id = 1, .Designation = "x", .Categorie = std::string(100000, '/')});
    RemplitArborescence(arbo);
    int profondeur = 0;
    TTreeNode* n = Top(0);
    while (n->Count()) {
        n = n->Item(0);
        ++profondeur;
    }
    // The top-level "" then the 256 separators of the cut rest: 257 empty names below it, the last the item.
    EXPECT_EQ(profondeur, 257);
    EXPECT_EQ(n->ImageIndex(), ImgElement);
    EXPECT_EQ(n->Data, &Elements[0]);
    EXPECT_EQ(CheminNoeud(n), std::string(257, '/'));
}

// AjouteChemin takes the first child of that text, the one already in the tree, even an item node; the
// same with few siblings and with many.
TEST_F(ArborescenceTest, AddingAPathTakesTheFirstChild) {
    for (int autres : {0, 40}) {
        arbo.Items().Clear();
        TTreeNode* a = arbo.Items().AddChild(nullptr, "a");
        for (int i = 0; i < autres; ++i)
            arbo.Items().AddChild(a, "autre " + std::to_string(i));
        TTreeNode* b1 = arbo.Items().AddChild(a, "b");
        TTreeNode* b2 = arbo.Items().AddChild(a, "b"); // two equal siblings, as a drop may make
        Elements = {TElement{.Id = 1, .Designation = "x", .Categorie = "a/b"},
                    TElement{.Id = 2, .Designation = "y", .Categorie = "a/b/x"},
                    TElement{.Id = 3, .Designation = "w", .Categorie = "a/b"}};
        AjouteChemin(arbo, "b/x", a, &Elements[0]);
        EXPECT_EQ(b1->Count(), 1);
        EXPECT_EQ(b2->Count(), 0);
        AjouteChemin(arbo, "b/x/y", a, &Elements[1]);
        TTreeNode* x = b1->Item(0);
        ASSERT_EQ(x->Count(), 1);
        EXPECT_EQ(x->Item(0)->Data, &Elements[1]);
        // Such an item keeps its icon when it is expanded or collapsed.
        x->Expand();
        ArborescenceExpanded(x);
        EXPECT_EQ(x->ImageIndex(), ImgElement);
    }
}

// A level of many categories: each entry still finds the first node of its category, old or new.
TEST_F(ArborescenceTest, EachEntryFindsItsCategoryAmongManyNodes) {
    std::vector<std::string> chemins;
    for (int i = 0; i < 100; ++i)
        chemins.push_back("c" + std::to_string(i) + "/x");
    chemins.push_back("c5/y");
    chemins.push_back("c99/sous/z");
    chemins.push_back("c150/sous/z");
    chemins.push_back("c150/t");
    Construit(chemins);
    ASSERT_EQ(arbo.Items().TopLevelCount(), 101);
    EXPECT_EQ(Enfants(arbo, Top(5)), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Enfants(arbo, Top(99)), (std::vector<std::string>{"x", "sous"})); // a category brings no sort
    EXPECT_EQ(Enfants(arbo, Top(100)), (std::vector<std::string>{"sous", "t"}));
    EXPECT_EQ(arbo.Items().Count(), 101 + 104 + 2);
}

// The builder's rule taken literally, one entry at a time: the first child of each text is walked to, and
// every item given its name sorts its category's children, stably.
struct ArbreDeReference {
    struct Noeud {
        std::string texte;
        const TElement* e = nullptr;
        std::vector<Noeud> enfants;
    };
    Noeud racine;

    static Noeud& Enfant(Noeud& parent, const std::string& texte) {
        for (Noeud& c : parent.enfants)
            if (c.texte == texte) return c;
        parent.enfants.push_back({texte, nullptr, {}});
        return parent.enfants.back();
    }
    void Ajoute(const TElement& e) {
        const std::string chemin = e.Categorie + "/" + e.Designation;
        size_t p = chemin.find('/');
        Noeud* n = &Enfant(racine, chemin.substr(0, p));
        std::string reste = chemin.substr(p + 1).substr(0, 256);
        while ((p = reste.find('/')) != std::string::npos) {
            n = &Enfant(*n, reste.substr(0, p));
            reste = reste.substr(p + 1);
        }
        auto& v = n->enfants;
        v.push_back({reste, &e, {}});
        if (reste.empty()) return; // a node created empty and given an empty name has no change of text
        auto avant = [](const Noeud& a, const Noeud& b) { return CompareTexteTri(a.texte, b.texte) < 0; };
        // A stable sort; when only the new node is out of order, the same done quicker: after its equals.
        if (std::is_sorted(v.begin(), v.end() - 1, avant))
            std::rotate(std::upper_bound(v.begin(), v.end() - 1, v.back(), avant), v.end() - 1, v.end());
        else
            std::stable_sort(v.begin(), v.end(), avant);
    }
    // Depth, text, icon and entry of every node in display order.
    static void Forme(const Noeud& n, int niveau, std::vector<std::string>& r) {
        for (const Noeud& c : n.enfants) {
            r.push_back(std::to_string(niveau) + " " + c.texte + " " +
                        std::to_string(c.e ? ImgElement : ImgDossierFerme) + " " +
                        std::to_string(c.e ? c.e->Id : -1));
            Forme(c, niveau + 1, r);
        }
    }
};

// A wide category filled in random order, with many equal names, sub-categories met in between, items named
// like those sub-categories, and the odd paths of the long way round: the tree is the reference's, node
// for node, under the plain byte order and under a French collation.
class ArborescenceLocaleTest : public ArborescenceTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ArborescenceTest::SetUp();
        ancien_ = std::setlocale(LC_COLLATE, nullptr);
        if (!std::setlocale(LC_COLLATE, GetParam())) GTEST_SKIP() << "no locale " << GetParam();
    }
    void TearDown() override {
        std::setlocale(LC_COLLATE, ancien_.c_str());
        ArborescenceTest::TearDown();
    }
    std::string ancien_;
};

INSTANTIATE_TEST_SUITE_P(Collations, ArborescenceLocaleTest, testing::Values("C", "fr_FR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return i.index ? "French" : "Bytes";
                         });

TEST_P(ArborescenceLocaleTest, AWideCategoryInRandomOrderGivesTheTreeOfTheInsertionRule) {
    std::mt19937 rng(2026);
    const char* mots[] = {"Sac",   "sac",   "Été",    "eau",   "Abri", "abri",
                          "Lampe", "lampe", "Sous 2", "Zèbre", ""};
    auto nom = [&] {
        std::string n = mots[rng() % 11];
        if (rng() % 3) n += " " + std::to_string(rng() % 400);
        return n;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string categorie = "Matériel/Grand rayon";
        switch (rng() % 10) {
        case 0:
            categorie += "/Sous " + std::to_string(rng() % 6);
            break;
        case 1:
            categorie = rng() % 2 ? "Nourriture/Sec" : "Matériel";
            break;
        default:
            break;
        }
        Elements.push_back(TElement{.Id = i, .Designation = nom(), .Categorie = categorie});
    }
    // Names holding a '/', an item under an item of the same name, a category cut at 256 bytes.
    Elements.push_back(
        TElement{.Id = 5000, .Designation = "Sous 2/extra", .Categorie = "Matériel/Grand rayon"});
    Elements.push_back(
        TElement{.Id = 5001, .Designation = "dans un article", .Categorie = "Matériel/Grand rayon/Sac 7"});
    Elements.push_back(
        TElement{.Id = 5002, .Designation = "coupé", .Categorie = "Matériel/" + std::string(300, 'x')});
    Elements.push_back(TElement{.Id = 5003,
                                .Designation = "nom coupé",
                                .Categorie = "Matériel/Grand rayon/" + std::string(240, 'y')});
    std::shuffle(Elements.begin(), Elements.end(), rng);

    RemplitArborescence(arbo);
    ArbreDeReference reference;
    for (const TElement& e : Elements)
        reference.Ajoute(e);

    std::vector<std::string> attendu, obtenu;
    ArbreDeReference::Forme(reference.racine, 0, attendu);
    for (TTreeNode* n : arbo.Items().InOrder())
        obtenu.push_back(std::to_string(n->Level()) + " " + n->Text() + " " +
                         std::to_string(n->ImageIndex()) + " " +
                         std::to_string(n->Data ? static_cast<TElement*>(n->Data)->Id : -1));
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i)
        ASSERT_EQ(obtenu[i], attendu[i]) << "node " << i;
}

TEST_F(ArborescenceTest, FoldersGetTheirIcons) {
    Construit({"a/b/x"});
    TTreeNode* a = Top(0);
    arbo.OnExpanded = [](TObject*, TTreeNode* n) { ArborescenceExpanded(n); };
    arbo.OnCollapsed = [](TObject*, TTreeNode* n) { ArborescenceCollapsed(n); };
    a->SetSelectedIndex(ImgDossierFerme);
    a->Expand();
    EXPECT_EQ(a->ImageIndex(), ImgDossierOuvert);
    EXPECT_EQ(a->SelectedIndex(), ImgDossierFerme);
    a->Collapse();
    EXPECT_EQ(a->ImageIndex(), ImgDossierFerme);
    TTreeNode* x = a->Item(0)->Item(0);
    ArborescenceExpanded(x);
    ArborescenceCollapsed(x);
    EXPECT_EQ(x->ImageIndex(), ImgElement);
}

TEST_F(ArborescenceTest, ANodesPathJoinsItsAncestors) {
    Construit({"Couchage/Abri/Tente", "Vivres/Barre"});
    EXPECT_EQ(CheminNoeud(Top(0)), "Couchage");
    EXPECT_EQ(CheminNoeud(Top(0)->Item(0)), "Couchage/Abri");
    EXPECT_EQ(CheminNoeud(Top(0)->Item(0)->Item(0)), "Couchage/Abri/Tente");
    // The path of an item's parent is the entry's category.
    for (TTreeNode* n : arbo.Items().InOrder())
        if (n->Data) {
            EXPECT_EQ(CheminNoeud(n->Parent()), static_cast<TElement*>(n->Data)->Categorie);
        }
}

} // namespace
