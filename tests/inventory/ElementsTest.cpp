#include "inventory/Elements.h"

#include <gtest/gtest.h>

#include "OutilsTest.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

class CatalogueLinks : public TestInventaire {
protected:
    // An item node for Elements[i] as the last child of parent.
    TTreeNode* Noeud(TTreeNode* parent, size_t i) {
        TTreeNode* n = arbo.Items().AddChild(parent, Elements[i].Designation);
        n->SetImageIndex(ImgElement);
        n->Data = &Elements[i];
        return n;
    }
    TListItem* Ligne(TListView& l, size_t i) {
        TListItem* it = l.Items().Add();
        it->SetCaption(Elements[i].Designation);
        it->Data = &Elements[i];
        return it;
    }
    TListItem* EnTete(TListView& l, const std::string& titre) {
        TListItem* it = l.Items().Add();
        it->SetCaption(titre);
        it->SetImageIndex(ImgEnTete);
        return it;
    }
    // Every link of the tree and the lists, in the order the link routines walk them.
    std::vector<void**> TousLesLiens() {
        std::vector<void**> liens;
        for (TTreeNode* n : arbo.Items().InOrder())
            if (n->Data) liens.push_back(&n->Data);
        for (TListView* l : {&sac, &surSoi})
            for (int i = 0; i < l->Items().Count(); ++i)
                if (l->Items().Item(i)->Data) liens.push_back(&l->Items().Item(i)->Data);
        return liens;
    }

    TTreeView arbo;
    TListView sac, surSoi;
};

// Resizing the catalogue, adding one entry and removing another: every link still designates the entry
// with the same Id and fields, and none is left on the id table.
TEST_F(CatalogueLinks, SurviveResizing) {
    for (int i = 0; i < 100; ++i)
        Elements.push_back(TElement{.Genre = 1,
                                    .Id = 1000 + 7 * i,
                                    .Designation = "Article " + std::to_string(i),
                                    .Poids = i * 1.5L,
                                    .Volume = i});
    Elements.shrink_to_fit();
    // 30 categories holding the 100 items: 130 nodes, the items spread out of array order.
    std::vector<TTreeNode*> categories;
    for (int c = 0; c < 30; ++c)
        categories.push_back(arbo.Items().AddChild(nullptr, "Cat " + std::to_string(c)));
    for (size_t i = 0; i < 100; ++i)
        Noeud(categories[(i * 7) % 30], 99 - i);
    ASSERT_EQ(arbo.Items().Count(), 130);
    for (size_t i : {5u, 17u, 5u, 42u})
        Ligne(sac, i);
    EnTete(sac, "Repas");
    for (size_t i : {99u, 0u, 42u})
        Ligne(surSoi, i);
    // The entry at index 42 will be removed: its node and rows go first.
    const int32_t idRetire = Elements[42].Id;

    auto idsDesLiens = [&] {
        std::vector<std::pair<int32_t, std::string>> ids;
        for (void** l : TousLesLiens())
            ids.emplace_back(static_cast<TElement*>(*l)->Id, static_cast<TElement*>(*l)->Designation);
        return ids;
    };
    const TElement* ancienneAdresse = Elements.data();

    for (auto* l : {&sac, &surSoi})
        for (int i = l->Items().Count() - 1; i >= 0; --i)
            if (l->Items().Item(i)->Data == &Elements[42]) l->Items().Delete(i);
    for (TTreeNode* n : arbo.Items().InOrder())
        if (n->Data == &Elements[42]) {
            n->Delete();
            break;
        }
    const auto attendus = idsDesLiens();

    DetacheNoeuds(arbo, sac, surSoi);
    ASSERT_EQ(IdsTemp.size(), 100u);
    for (void** l : TousLesLiens()) {
        // While detached, a link is the address of the slot holding its entry's Id.
        auto* slot = static_cast<int32_t*>(*l);
        ASSERT_GE(slot, IdsTemp.data());
        ASSERT_LT(slot, IdsTemp.data() + IdsTemp.size());
    }
    Elements.push_back(
        TElement{.Genre = 1, .Id = 5, .Designation = "Nouveau"}); // at full capacity: the array moves
    Elements.erase(Elements.begin() + 42);
    RattacheNoeuds(arbo, sac, surSoi);

    EXPECT_NE(Elements.data(), ancienneAdresse); // the array did move
    EXPECT_TRUE(IdsTemp.empty());
    const auto apres = idsDesLiens();
    EXPECT_EQ(apres, attendus);
    for (void** l : TousLesLiens()) {
        auto* e = static_cast<TElement*>(*l);
        ASSERT_GE(IndiceElement(e, Elements), 0);
        EXPECT_NE(e->Id, idRetire);
        EXPECT_EQ(e->Poids, (e->Id - 1000) / 7 * 1.5L);
    }
}

TEST_F(CatalogueLinks, AnEmptyCatalogueDetachesAndFindsNothing) {
    DetacheNoeuds(arbo, sac, surSoi);
    EXPECT_TRUE(IdsTemp.empty());
    RattacheNoeuds(arbo, sac, surSoi);
    EXPECT_EQ(ElementParId(0, arbo), nullptr);
    EXPECT_EQ(IndexParId(arbo).Cherche(0), nullptr);
    EXPECT_EQ(IndiceElement(nullptr, Elements), -1);
}

// Two entries sharing an Id: every link lands on the first of them in array order.
TEST_F(CatalogueLinks, ASharedIdGoesToTheFirstInTheArray) {
    Elements = {TElement{.Genre = 1, .Id = 5, .Designation = "a"},
                TElement{.Genre = 1, .Id = 5, .Designation = "b"},
                TElement{.Genre = 1, .Id = 6, .Designation = "c"}};
    TTreeNode* c = arbo.Items().AddChild(nullptr, "c");
    TTreeNode* nb = Noeud(c, 1);
    TTreeNode* na = Noeud(c, 0);
    Ligne(sac, 1);
    DetacheNoeuds(arbo, sac, surSoi);
    EXPECT_EQ(nb->Data, &IdsTemp[0]);
    EXPECT_EQ(na->Data, &IdsTemp[0]);
    Elements.push_back(TElement{.Genre = 1, .Id = 7, .Designation = "d"});
    RattacheNoeuds(arbo, sac, surSoi);
    EXPECT_EQ(nb->Data, &Elements[0]);
    EXPECT_EQ(na->Data, &Elements[0]);
    EXPECT_EQ(sac.Items().Item(0)->Data, &Elements[0]);
}

// Ids 5 and 7 at tree positions 3 and 9, a category between items, an entry without node, and a shared Id
// whose first node in tree order is not the first entry of the array.
TEST_F(CatalogueLinks, EntryByIdFollowsTheTreeOrder) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "u"},
                TElement{.Genre = 1, .Id = 2, .Designation = "v"},
                TElement{.Genre = 1, .Id = 5, .Designation = "w"},
                TElement{.Genre = 1, .Id = 7, .Designation = "x"},
                TElement{.Genre = 1, .Id = 9, .Designation = "sans noeud"},
                TElement{.Genre = 1, .Id = 3, .Designation = "y"},
                TElement{.Genre = 1, .Id = 3, .Designation = "z"}};
    TTreeNode* a = arbo.Items().AddChild(nullptr, "a"); // 0
    Noeud(a, 0);                                        // 1
    Noeud(a, 1);                                        // 2
    Noeud(a, 2);                                        // 3: Id 5
    TTreeNode* b = arbo.Items().AddChild(a, "b");       // 4
    Noeud(b, 6);                                        // 5: Id 3, second entry of that Id
    Noeud(b, 5);                                        // 6: Id 3
    TTreeNode* c = arbo.Items().AddChild(nullptr, "c"); // 7
    arbo.Items().AddChild(c, "vide");                   // 8
    Noeud(c, 3);                                        // 9: Id 7
    ASSERT_EQ(arbo.Items().Item(9)->Data, &Elements[3]);

    const IndexParId index(arbo);
    const std::vector<std::pair<int32_t, TElement*>> cas = {{7, &Elements[3]}, {5, &Elements[2]},
                                                            {3, &Elements[6]}, {9, nullptr},
                                                            {4, nullptr},      {1, &Elements[0]}};
    for (auto [id, attendu] : cas) {
        EXPECT_EQ(ElementParId(id, arbo), attendu) << id;
        EXPECT_EQ(index.Cherche(id), attendu) << id;
    }
}

TEST_F(CatalogueLinks, EntryIndexFindsTheEntry) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "a"},
                TElement{.Genre = 1, .Id = 2, .Designation = "b"},
                TElement{.Genre = 1, .Id = 3, .Designation = "c"}};
    EXPECT_EQ(IndiceElement(&Elements[0], Elements), 0);
    EXPECT_EQ(IndiceElement(&Elements[2], Elements), 2);
    TElement ailleurs = Elements[1];
    EXPECT_EQ(IndiceElement(&ailleurs, Elements), -1);
    EXPECT_EQ(IndiceElement(nullptr, Elements), -1);
    EXPECT_EQ(IndiceElement(&Elements[0], TElements{}), -1);
}

TEST_F(CatalogueLinks, TellsWhetherAnEntryIsUsed) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "a"},
                TElement{.Genre = 1, .Id = 2, .Designation = "b"}};
    Ligne(sac, 1);
    Ligne(sac, 0);
    EnTete(sac, "titre");
    Ligne(sac, 0);
    Ligne(surSoi, 1);
    Ligne(surSoi, 0);
    TIndLst ind = {{99}};
    EXPECT_TRUE(ElementUtilise(&Elements[0], {&sac, &surSoi}, ind));
    EXPECT_EQ(ind, (TIndLst{{1, 3}, {1}}));
    TElement autre;
    EXPECT_FALSE(ElementUtilise(&autre, {&sac, &surSoi}, ind));
    EXPECT_EQ(ind, (TIndLst{{}, {}}));
    EXPECT_TRUE(ElementUtilise(&Elements[1], {&surSoi}, ind));
    EXPECT_EQ(ind, (TIndLst{{0}}));
}

TEST(CharacterSwap, SwapsTheNineCharactersAndTheirBytes) {
    const std::string caracteres = "/\\:*?\"<>|";
    const std::string octets = "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0";
    EXPECT_EQ(PermuteCaracteres(caracteres), octets);
    EXPECT_EQ(PermuteCaracteres(octets), caracteres);
    EXPECT_EQ(PermuteCaracteres("a/b\xC8"
                                "c\xC7\xD1"),
              "a\xC8"
              "b/c\xC7\xD1");
    EXPECT_EQ(PermuteCaracteres(""), "");
}

} // namespace
