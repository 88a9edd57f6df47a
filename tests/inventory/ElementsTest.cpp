#include "inventory/Elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>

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

// Thousands of entries whose Ids repeat heavily, the extreme values among them, linked in shuffled order,
// with links to two entries outside the array: every link lands where a plain search for the first entry
// of its Id says, while detached and once re-attached to a catalogue that lost its first entries and
// gained others; the index by Id answers as the walk of the tree.
TEST_F(CatalogueLinks, ManySharedIdsLandWhereAPlainSearchSays) {
    const std::vector<int32_t> communs = {INT32_MIN, -1, 0, 1, 2, 64, 1 << 20, INT32_MAX - 1, INT32_MAX};
    std::mt19937 g(3);
    for (int i = 0; i < 3000; ++i)
        Elements.push_back(
            TElement{.Genre = 1,
                     .Id = i % 3 ? static_cast<int32_t>(g() % 100000) : communs[g() % communs.size()],
                     .Designation = std::to_string(i)});
    auto premier = [](int32_t id) -> std::ptrdiff_t {
        for (size_t j = 0; j < Elements.size(); ++j)
            if (Elements[j].Id == id) return static_cast<std::ptrdiff_t>(j);
        return -1;
    };
    std::vector<size_t> ordre(Elements.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::shuffle(ordre.begin(), ordre.end(), g);
    TTreeNode* c = arbo.Items().AddChild(nullptr, "c");
    for (size_t k = 0; k < ordre.size(); ++k)
        Noeud(k % 50 ? c : arbo.Items().AddChild(c, "sous"), ordre[k]);
    for (size_t k = 0; k < 300; ++k)
        Ligne(k % 3 ? sac : surSoi, ordre[k]);
    TElement connu{.Id = INT32_MAX}, inconnu{.Id = 100001};
    ASSERT_EQ(premier(inconnu.Id), -1);
    sac.Items().Item(7)->Data = &connu;
    surSoi.Items().Item(7)->Data = &inconnu;

    std::vector<int32_t> ids;
    for (void** l : TousLesLiens())
        ids.push_back(static_cast<TElement*>(*l)->Id);
    DetacheNoeuds(arbo, sac, surSoi);
    std::vector<void**> liens = TousLesLiens();
    ASSERT_EQ(liens.size(), ids.size() - 1) << "the link to an unknown Id is dropped";
    for (size_t k = 0, i = 0; i < ids.size(); ++i) {
        if (ids[i] == inconnu.Id) continue;
        const std::ptrdiff_t p = premier(ids[i]);
        ASSERT_GE(p, 0);
        EXPECT_EQ(*liens[k++], &IdsTemp[static_cast<size_t>(p)]) << "link " << i;
    }

    Elements.erase(Elements.begin(), Elements.begin() + 600);
    for (int32_t id : communs)
        Elements.push_back(TElement{.Genre = 1, .Id = id, .Designation = "nouveau"});
    RattacheNoeuds(arbo, sac, surSoi);
    for (size_t k = 0, i = 0; i < ids.size(); ++i) {
        if (ids[i] == inconnu.Id) continue;
        const std::ptrdiff_t p = premier(ids[i]);
        EXPECT_EQ(*liens[k++], p < 0 ? nullptr : &Elements[static_cast<size_t>(p)]) << "link " << i;
    }

    const IndexParId index(arbo);
    for (int32_t id : ids)
        EXPECT_EQ(index.Cherche(id), ElementParId(id, arbo)) << id;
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
