// Tree view model: display order and absolute index, node properties, the sort rule on text changes,
// moves, selection, expansion events, in-place edit and the headless hit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>

#include "support/Headless.h"
#include "toolkit/TreeView.h"

namespace {

// Texts in display order, children indented by one dot per level.
std::string Forme(const TTreeView& t) {
    std::string r;
    // InOrder lists nodes depth first, each parent before its children, and the expected strings
    // below rely on that order.
    for (TTreeNode* n : t.Items().InOrder())
        r += std::string(n->Level(), '.') + n->Text() + " ";
    return r;
}

// Every node's links agree: parent, index, absolute index and the flat list.
void VerifieCoherence(const TTreeView& t) {
    std::vector<const TTreeNode*> attendu;
    // Rebuilds the expected flat order from Parent and Item links alone, so the flat list,
    // absolute indexes and GetNext are checked against the structure rather than against each
    // other.
    std::function<void(const TTreeNode*)> parcours = [&](const TTreeNode* parent) {
        int count = parent ? parent->Count() : t.Items().TopLevelCount();
        for (int i = 0; i < count; ++i) {
            const TTreeNode* n = parent ? parent->Item(i) : t.Items().TopLevelItem(i);
            EXPECT_EQ(n->Parent(), parent) << n->Text();
            EXPECT_EQ(n->Index(), i) << n->Text();
            attendu.push_back(n);
            parcours(n);
        }
    };
    parcours(nullptr);
    ASSERT_EQ(t.Items().Count(), static_cast<int>(attendu.size()));
    for (int i = 0; i < static_cast<int>(attendu.size()); ++i) {
        EXPECT_EQ(t.Items().Item(i), attendu[i]);
        EXPECT_EQ(attendu[i]->AbsoluteIndex(), i);
        // The last node's GetNext must be null, so the chain ends exactly where the flat list
        // does.
        EXPECT_EQ(i + 1 < static_cast<int>(attendu.size()) ? attendu[i + 1] : nullptr, attendu[i]->GetNext());
    }
}

TEST(TreeViewTest, DisplayOrderAndAbsoluteIndexFollowEveryChange) {
    TTreeView t;
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* b = t.Items().AddChild(nullptr, "b");
    TTreeNode* a1 = t.Items().AddChild(a, "a1");
    t.Items().AddChild(a, "a2");
    // AddChildFirst puts a0 before a1; Insert places ab just before b among b's siblings; Add(a1,
    // ...) appends a3 as a1's last sibling, not as its child.
    t.Items().AddChildFirst(a, "a0");
    t.Items().Insert(b, "ab");
    t.Items().Add(a1, "a3");
    EXPECT_EQ(Forme(t), "a .a0 .a1 .a2 .a3 ab b ");
    VerifieCoherence(t);
    // b comes after a, a's four children and ab: 1 + 4 + 1 = 6.
    EXPECT_EQ(b->AbsoluteIndex(), 6);
    EXPECT_EQ(t.Items()[2], a1);

    a1->MoveTo(b, TNodeAttachMode::naAddChild);
    EXPECT_EQ(Forme(t), "a .a0 .a2 .a3 ab b .a1 ");
    VerifieCoherence(t);
    // Deleting a drops its whole subtree, so a1, now b's child, sits at absolute index 2 after ab
    // and b.
    a->Delete();
    EXPECT_EQ(Forme(t), "ab b .a1 ");
    VerifieCoherence(t);
    EXPECT_EQ(a1->AbsoluteIndex(), 2);
    t.Items().Clear();
    EXPECT_EQ(t.Items().Count(), 0);
    EXPECT_EQ(t.Items().GetFirstNode(), nullptr);
}

TEST(TreeViewTest, NodesKeepTheirProperties) {
    TTreeView t;
    int donnee = 7;
    TTreeNode* n = t.Items().AddChildObject(nullptr, "n", &donnee);
    n->SetImageIndex(2);
    n->SetSelectedIndex(1);
    TTreeNode* m = t.Items().AddChild(nullptr, "m");
    // naInsert puts m just before n at the top level; the move must leave n's data, images and
    // text alone, and m keeps the defaults of null Data and ImageIndex -1.
    m->MoveTo(n, TNodeAttachMode::naInsert);
    EXPECT_EQ(n->Data, &donnee);
    EXPECT_EQ(n->ImageIndex(), 2);
    EXPECT_EQ(n->SelectedIndex(), 1);
    EXPECT_EQ(n->Text(), "n");
    EXPECT_EQ(m->Data, nullptr);
    EXPECT_EQ(m->ImageIndex(), -1);
}

TEST(TreeViewTest, SettingADifferentTextSortsTheSiblings) {
    TTreeView t;
    t.SortType = TSortType::stText;
    TTreeNode* top = t.Items().AddChild(nullptr, "top");
    // Inserted with their texts: no sort.
    TTreeNode* c = t.Items().AddChild(top, "c");
    t.Items().AddChild(top, "b");
    TTreeNode* z = t.Items().AddChild(c, "z");
    t.Items().AddChild(c, "y");
    // AddChild with a text keeps insertion order, so c stays before b and z before y.
    EXPECT_EQ(Forme(t), "top .c ..z ..y .b ");
    // The same text: nothing happens.
    c->SetText("c");
    EXPECT_EQ(Forme(t), "top .c ..z ..y .b ");
    // A child's new text sorts its siblings only.
    c->SetText("d");
    // Only top's children are sorted; d's own children z and y keep their order.
    EXPECT_EQ(Forme(t), "top .b .d ..z ..y ");
    // A top-level node's new text sorts the whole tree.
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    a->SetText("zz");
    // zz's change sorts every level: the top level (top before zz) and d's children, now y before
    // z.
    EXPECT_EQ(Forme(t), "top .b .d ..y ..z zz ");
    VerifieCoherence(t);
    // A moved node does not sort.
    z->MoveTo(top, TNodeAttachMode::naAddChildFirst);
    // z goes first under top although b and d come before it in sort order.
    EXPECT_EQ(Forme(t), "top .z .b .d ..y zz ");
    VerifieCoherence(t);
}

TEST(TreeViewTest, NoSortWithoutSortType) {
    TTreeView t;
    t.Items().AddChild(nullptr, "b");
    TTreeNode* a = t.Items().AddChild(nullptr, "x");
    a->SetText("a");
    EXPECT_EQ(Forme(t), "b a ");
    // AlphaSort sorts on demand even though SortType leaves text changes unsorted.
    t.AlphaSort();
    EXPECT_EQ(Forme(t), "a b ");
}

// A naive model of the sort rule: every text change stably sorts the node's siblings (every level when
// the node is top-level); inserts and moves never sort.
struct Modele {
    struct N {
        std::string text;
        int parent; // -1: top level
        std::vector<int> kids;
    };
    std::vector<N> nodes;
    std::vector<int> top;
    std::vector<int>& Kids(int p) { return p < 0 ? top : nodes[p].kids; }
    void Trie(std::vector<int>& v) {
        std::stable_sort(v.begin(), v.end(),
                         [&](int a, int b) { return CompareTexteTri(nodes[a].text, nodes[b].text) < 0; });
    }
    // Sorts v, then each child list below it, which models a top-level text change.
    void TrieTout(std::vector<int>& v) {
        Trie(v);
        for (int k : v)
            TrieTout(nodes[k].kids);
    }
    void Forme(int p, int level, std::string& r) {
        for (int k : Kids(p)) {
            r += std::string(level, '.') + nodes[k].text + " ";
            Forme(k, level + 1, r);
        }
    }
};

// Every other round runs inside one bulk update, whose sorts put off must give the same tree at its end.
TEST(TreeViewTest, SortRuleMatchesANaiveStableSortOnRandomOperationsWithOrWithoutAnUpdate) {
    // Fixed seeds make every round reproducible, so a failure report naming a round and step
    // replays the same way.
    std::mt19937 rng(12345);
    // Empty, duplicate, case-differing and accented texts force ties and collation cases, where
    // only a stable sort matches the model.
    const char* textes[] = {"", "a", "b", "B", "c", "é", "ab", "b"};
    for (int round = 0; round < 80; ++round) {
        TTreeView t;
        t.SortType = TSortType::stText;
        // Odd rounds run entirely inside BeginUpdate/EndUpdate; even rounds are checked after
        // every step.
        const bool enBloc = round % 2 == 1;
        if (enBloc) t.Items().BeginUpdate();
        Modele m;
        std::vector<TTreeNode*> vrais;
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        auto setText = [&](int n, const std::string& txt) {
            // The change is measured before the text is stored: setting a node to its current text
            // must sort neither the tree nor the model.
            bool differs = txt != m.nodes[n].text;
            vrais[n]->SetText(txt);
            m.nodes[n].text = txt;
            if (differs) {
                if (m.nodes[n].parent < 0)
                    m.TrieTout(m.top);
                else
                    m.Trie(m.Kids(m.nodes[n].parent));
            }
        };
        for (int step = 0; step < 120; ++step) {
            int op = pick(10);
            // op 0–3 adds (40%), 4–8 changes a text (50%) and 9 moves (10%); the first step always
            // adds, since there is nothing else to act on.
            if (vrais.empty() || op < 4) {
                // Add: under a random node or at the top level, sometimes with its text.
                int p = vrais.empty() || pick(3) == 0 ? -1 : pick(static_cast<int>(vrais.size()));
                // Two new nodes in three start with an empty text.
                std::string txt = pick(3) == 0 ? textes[pick(8)] : "";
                vrais.push_back(t.Items().AddChild(p < 0 ? nullptr : vrais[p], txt));
                m.nodes.push_back({txt, p, {}});
                m.Kids(p).push_back(static_cast<int>(m.nodes.size()) - 1);
                // Often given its text right away, as the catalogue's items are; sometimes twice.
                for (int k = pick(3); k > 0; --k)
                    setText(static_cast<int>(vrais.size()) - 1, textes[pick(8)]);
            } else if (op < 9) {
                setText(pick(static_cast<int>(vrais.size())), textes[pick(8)]);
            } else {
                // Move as a child of another node (not below itself), first or last.
                int n = pick(static_cast<int>(vrais.size())), d = pick(static_cast<int>(vrais.size()));
                // A move under the node itself or into its own subtree is skipped, and continue
                // also skips that step's comparison.
                if (vrais[d]->IsSameOrBelow(vrais[n])) continue;
                bool first = pick(2) == 0;
                vrais[n]->MoveTo(vrais[d],
                                 first ? TNodeAttachMode::naAddChildFirst : TNodeAttachMode::naAddChild);
                // The model mirrors MoveTo by hand and does not sort, because moves never sort.
                std::erase(m.Kids(m.nodes[n].parent), n);
                m.nodes[n].parent = d;
                auto& k = m.Kids(d);
                k.insert(first ? k.begin() : k.end(), n);
            }
            // Inside an update, sorts are put off, so intermediate orders are not compared; only
            // the state after EndUpdate is.
            if (enBloc) continue;
            std::string attendu;
            m.Forme(-1, 0, attendu);
            ASSERT_EQ(Forme(t), attendu) << "round " << round << " step " << step;
        }
        if (enBloc) {
            t.Items().EndUpdate();
            std::string attendu;
            m.Forme(-1, 0, attendu);
            ASSERT_EQ(Forme(t), attendu) << "round " << round;
        }
        VerifieCoherence(t);
    }
}

// A large update under a real collation, the calling thread's own: each level ends in the order of a plain
// stable sort by that collation.
TEST(TreeViewTest, ALargeUpdateUnderTheThreadsCollationSortsEveryLevelAsAPlainStableSort) {
    // uselocale switches only the calling thread's locale and leaves the process-wide one
    // untouched; the test is skipped where the locale isn't installed.
    locale_t francais = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(nullptr));
    if (!francais) GTEST_SKIP() << "no fr_FR.UTF-8 locale";
    uselocale(francais);
    const char* const mots[] = {"été",  "Ete", "ete", "étagère", "Zèbre", "abri", "Abri", "œuf",
                                "oeuf", "b",   "B",   "côte",    "cote",  "coté", "côté"};
    std::mt19937 rng(7);
    TTreeView t;
    t.SortType = TSortType::stText;
    t.Items().BeginUpdate();
    std::vector<TTreeNode*> parents;
    // attendus[p] collects p's children's texts in insertion order, which is the input of the
    // reference stable sort.
    std::vector<std::vector<std::string>> attendus(50);
    for (int p = 0; p < 50; ++p)
        parents.push_back(t.Items().AddChild(nullptr, "p" + std::to_string(p)));
    for (int i = 0; i < 12000; ++i) {
        // 12000 children spread over 50 parents gives about 240 each, and 15 words × 7 digits
        // gives 105 texts, so equal texts are frequent and stability decides their order.
        const size_t p = rng() % 50;
        const std::string texte = std::string(mots[rng() % 15]) + std::to_string(rng() % 7);
        // Each child is added empty and then given its text, as the program builds nodes.
        t.Items().AddChild(parents[p], "")->SetText(texte);
        attendus[p].push_back(texte);
    }
    t.Items().EndUpdate();
    for (size_t p = 0; p < parents.size(); ++p) {
        std::stable_sort(
            attendus[p].begin(), attendus[p].end(),
            [](const std::string& a, const std::string& b) { return CompareTexteTri(a, b) < 0; });
        ASSERT_EQ(parents[p]->Count(), static_cast<int>(attendus[p].size()));
        for (int i = 0; i < parents[p]->Count(); ++i)
            ASSERT_EQ(std::string(parents[p]->Item(i)->Text()), attendus[p][static_cast<size_t>(i)]) << p;
    }
    // The thread returns to the global locale before the object is freed, because freeing a locale
    // still in use by a thread is not allowed.
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(francais);
}

// Children whose sort is put off stay as they came when they came in the collation's order, equal texts
// too; when they came in the order of their bytes, which the collation does not follow, they are sorted.
TEST(TreeViewTest, APutOffSortLeavesChildrenInCollationOrderAndSortsChildrenInByteOrder) {
    locale_t francais = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(nullptr));
    if (!francais) GTEST_SKIP() << "no fr_FR.UTF-8 locale";
    uselocale(francais);
    std::vector<std::string> parCollation = {"abri", "Abri", "b",   "b",   "B",   "cote", "coté",
                                             "côte", "côté", "ete", "Ete", "été", "Été"};
    std::vector<std::string> parOctets = parCollation;
    // std::sort on std::string compares bytes, which gives the second input; in both cases the
    // expected result is the insertion order stably sorted by CompareTexteTri.
    std::sort(parOctets.begin(), parOctets.end());
    for (const std::vector<std::string>* textes : {&parCollation, &parOctets}) {
        SCOPED_TRACE(textes == &parOctets ? "in byte order" : "in collation order");
        TTreeView t;
        t.SortType = TSortType::stText;
        t.Items().BeginUpdate();
        TTreeNode* p = t.Items().AddChild(nullptr, "p");
        std::vector<TTreeNode*> attendus;
        for (const std::string& texte : *textes) {
            attendus.push_back(t.Items().AddChild(p, ""));
            attendus.back()->SetText(texte);
        }
        t.Items().EndUpdate();
        // Sorting node pointers rather than texts also checks which of two equal texts comes
        // first, such as the two b nodes.
        std::stable_sort(attendus.begin(), attendus.end(), [](const TTreeNode* a, const TTreeNode* b) {
            return CompareTexteTri(a->Text(), b->Text()) < 0;
        });
        ASSERT_EQ(p->Count(), static_cast<int>(attendus.size()));
        for (int i = 0; i < p->Count(); ++i)
            EXPECT_EQ(p->Item(i), attendus[static_cast<size_t>(i)]) << i << " " << p->Item(i)->Text();
        VerifieCoherence(t);
    }
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(francais);
}

// Inside an update the sort is made once at the end, from the bytes after the texts' common beginning:
// texts that end inside, exactly at or past those 8 bytes, equal texts and bytes above 127.
TEST(TreeViewTest, SortPutOffUntilTheEndOfAnUpdateOrdersTextsSharingALongBeginning) {
    const std::vector<std::string> textes = {
        "Article 1",
        "Article 10",
        "Article 1",
        "Article ",
        "Article 12345678",
        "Article 123456789012",
        "Article 123456789011",
        "Article 12345678",
        "Article 12345678x",
        "Article é",
        "Article \x7f",
        "Article 9",
    };
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> ordre(textes.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        // Each round inserts in a different shuffled order, so equal texts must keep whichever
        // order they arrived in.
        std::shuffle(ordre.begin(), ordre.end(), rng);
        TTreeView t;
        t.SortType = TSortType::stText;
        TTreeNode* cat = t.Items().AddChild(nullptr, "Cat");
        t.Items().BeginUpdate();
        for (int i : ordre) {
            TTreeNode* n = t.Items().AddChild(cat, "");
            // Data holds i + 1 so that it always differs from the null default; subtracting 1
            // below recovers the text's index.
            n->Data = reinterpret_cast<void*>(static_cast<intptr_t>(i + 1));
            n->SetText(textes[static_cast<size_t>(i)]);
        }
        t.Items().EndUpdate();
        std::vector<int> attendu = ordre;
        // The expected order is a stable byte comparison with strcmp over the insertion order.
        std::stable_sort(attendu.begin(), attendu.end(), [&](int a, int b) {
            return std::strcmp(textes[static_cast<size_t>(a)].c_str(),
                               textes[static_cast<size_t>(b)].c_str()) < 0;
        });
        std::vector<int> obtenu;
        for (int k = 0; k < cat->Count(); ++k)
            obtenu.push_back(static_cast<int>(reinterpret_cast<intptr_t>(cat->Item(k)->Data)) - 1);
        ASSERT_EQ(obtenu, attendu) << "round " << round;
    }
}

// Building as the program does (an empty node, then its text) gives a stably sorted tree.
TEST(TreeViewTest, BuildingNodeByNodeGivesAFullStableSort) {
    std::mt19937 rng(7);
    const char* noms[] = {"Sac", "sac", "Abri", "Cuisine", "abri", "Été", "eau", "Sac"};
    for (int round = 0; round < 20; ++round) {
        TTreeView t;
        t.SortType = TSortType::stText;
        std::vector<std::pair<std::string, std::vector<std::string>>> entree;
        for (int i = 0; i < 6; ++i) {
            // Six categories with 0–4 children each, drawn from eight names that include a
            // repeated Sac and case and accent variants.
            entree.push_back({noms[rng() % 8], {}});
            for (int k = rng() % 5; k > 0; --k)
                entree.back().second.push_back(noms[rng() % 8]);
        }
        // A category's SetText sorts the whole tree and a child's SetText sorts its siblings, so
        // the result must equal a stable sort of the categories and of each category's children.
        for (auto& [cat, kids] : entree) {
            TTreeNode* c = t.Items().AddChild(nullptr, "");
            c->SetText(cat);
            for (auto& k : kids)
                t.Items().AddChild(c, "")->SetText(k);
        }
        auto tri = entree;
        auto less = [](auto& a, auto& b) { return CompareTexteTri(a, b) < 0; };
        std::stable_sort(tri.begin(), tri.end(), [&](auto& a, auto& b) { return less(a.first, b.first); });
        std::string attendu;
        for (auto& [cat, kids] : tri) {
            attendu += cat + " ";
            auto k2 = kids;
            std::stable_sort(k2.begin(), k2.end(), less);
            for (auto& k : k2)
                attendu += "." + k + " ";
        }
        EXPECT_EQ(Forme(t), attendu);
    }
}

TEST(TreeViewTest, MoveToEachAttachMode) {
    struct Cas {
        TNodeAttachMode mode;
        const char* forme;
    } cas[] = {
        {TNodeAttachMode::naAdd, "a .a1 .a2 .x b "},
        {TNodeAttachMode::naAddFirst, "a .x .a1 .a2 b "},
        {TNodeAttachMode::naAddChild, "a .a1 .a2 ..x b "},
        {TNodeAttachMode::naAddChildFirst, "a .a1 .a2 ..x b "},
        {TNodeAttachMode::naInsert, "a .a1 .x .a2 b "},
    };
    // Each case moves x from under b relative to a2. naAdd and naAddFirst make it a2's last or
    // first sibling. naAddChild and naAddChildFirst make it a2's child, which looks the same
    // either way because a2 had no children. naInsert puts it just before a2.
    for (auto& c : cas) {
        TTreeView t;
        TTreeNode* a = t.Items().AddChild(nullptr, "a");
        t.Items().AddChild(a, "a1");
        TTreeNode* a2 = t.Items().AddChild(a, "a2");
        TTreeNode* b = t.Items().AddChild(nullptr, "b");
        TTreeNode* x = t.Items().AddChild(b, "x");
        x->MoveTo(a2, c.mode);
        EXPECT_EQ(Forme(t), c.forme) << static_cast<int>(c.mode);
        VerifieCoherence(t);
    }
}

TEST(TreeViewTest, MoveOntoItselfOrBelowDoesNothing) {
    TTreeView t;
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* a1 = t.Items().AddChild(a, "a1");
    TTreeNode* a11 = t.Items().AddChild(a1, "a11");
    t.Items().AddChild(nullptr, "b");
    for (TNodeAttachMode mode :
         {TNodeAttachMode::naAdd, TNodeAttachMode::naAddChild, TNodeAttachMode::naInsert,
          TNodeAttachMode::naAddFirst, TNodeAttachMode::naAddChildFirst}) {
        // Each call targets a itself or one of its descendants, and the last call a null
        // destination; for every mode the tree must stay unchanged.
        a->MoveTo(a, mode);
        a->MoveTo(a1, mode);
        a->MoveTo(a11, mode);
        a1->MoveTo(a11, mode);
        a->MoveTo(nullptr, mode);
        EXPECT_EQ(Forme(t), "a .a1 ..a11 b ");
    }
    VerifieCoherence(t);
}

TEST(TreeViewTest, SelectionsKeepTheOrderOfSelection) {
    TTreeView t;
    t.MultiSelect = true;
    std::vector<TTreeNode*> events;
    t.OnChange = [&](TObject*, TTreeNode* n) { events.push_back(n); };
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* b = t.Items().AddChild(nullptr, "b");
    TTreeNode* c = t.Items().AddChild(b, "c");
    t.SetSelected(c);
    a->SetMultiSelected(true);
    b->SetMultiSelected(true);
    // Selections keeps the order in which nodes were selected, and Selected reports the last one
    // added, b.
    EXPECT_EQ(t.Selections(), (std::vector<TTreeNode*>{c, a, b}));
    EXPECT_EQ(t.Selected(), b);
    EXPECT_TRUE(a->Selected());
    // The widget reports a set: nodes already selected keep their place, new ones come last.
    t.SelectionFromWidget({b, a});
    // c, missing from the reported set, is dropped; a and b keep their previous relative order
    // although the widget listed b first.
    EXPECT_EQ(t.Selections(), (std::vector<TTreeNode*>{a, b}));
    t.SelectionFromWidget({c, a, b});
    EXPECT_EQ(t.Selections(), (std::vector<TTreeNode*>{a, b, c}));
    // Deleting a subtree drops its nodes from the selection.
    b->Delete();
    EXPECT_EQ(t.Selections(), (std::vector<TTreeNode*>{a}));
    // With b and its child c gone, Selected falls back to a, the only node still selected.
    EXPECT_EQ(t.Selected(), a);
    t.SetSelected(nullptr);
    EXPECT_EQ(t.Selected(), nullptr);
    // Clearing the selection fires OnChange with a null node.
    EXPECT_EQ(events.back(), nullptr);
}

TEST(TreeViewTest, ExpandAndCollapseEvents) {
    TTreeView t;
    std::vector<std::string> events;
    t.OnExpanded = [&](TObject*, TTreeNode* n) { events.push_back("+" + n->Text()); };
    t.OnCollapsed = [&](TObject*, TTreeNode* n) { events.push_back("-" + n->Text()); };
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* leaf = t.Items().AddChild(nullptr, "leaf");
    TTreeNode* a1 = t.Items().AddChild(a, "a1");
    t.Items().AddChild(a1, "a11");
    leaf->Expand(); // nothing to show
    a->Expand();
    a->Expand(); // already expanded
    t.FullExpand();
    a->Collapse(true);
    t.ExpandFromWidget(a, true);
    // leaf's Expand and a's second Expand raise nothing. FullExpand reports only a1, since a is
    // already open and a11 has no children. Collapse(true) closes a1 before a. ExpandFromWidget
    // raises the event just as a programmatic expand does.
    EXPECT_EQ(events, (std::vector<std::string>{"+a", "+a1", "-a1", "-a", "+a"}));
    EXPECT_FALSE(leaf->Expanded());
}

TEST(TreeViewTest, MakeVisibleExpandsTheAncestorsFromTheTop) {
    TTreeView t;
    std::vector<std::string> events;
    t.OnExpanded = [&](TObject*, TTreeNode* n) { events.push_back(n->Text()); };
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* b = t.Items().AddChild(a, "b");
    TTreeNode* c = t.Items().AddChild(b, "c");
    t.Items().AddChild(c, "d");
    c->MakeVisible();
    // Only strict ancestors are expanded, outermost first.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(c->Expanded());
    // Selecting a node by program does the same.
    t.FullCollapse();
    events.clear();
    t.SetSelected(c->GetFirstChild());
    // Selecting d opens all three of its ancestors, including c, which MakeVisible on c had left
    // closed.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TreeViewTest, InPlaceEditEndsInOnEditedWhoseTextIsKept) {
    TTreeView t;
    TTreeNode* n = t.Items().AddChild(nullptr, "ancien");
    std::string vu;
    // The handler sees the node still holding its old text and may rewrite s; the node takes s as
    // the handler leaves it.
    t.OnEdited = [&](TObject*, TTreeNode* node, std::string& s) {
        EXPECT_EQ(node, n);
        EXPECT_EQ(node->Text(), "ancien"); // not yet changed
        vu = s;
        s = "corrigé";
    };
    n->EditText();
    EXPECT_EQ(t.EditingNode(), n);
    FinEditionNoeud(t, "nouveau");
    EXPECT_EQ(vu, "nouveau");
    EXPECT_EQ(n->Text(), "corrigé");
    EXPECT_EQ(t.EditingNode(), nullptr);
    // A cancelled edit raises nothing.
    vu.clear();
    n->EditText();
    // FinEditionNoeud's third argument marks the edit as cancelled, so the text stays as it was.
    FinEditionNoeud(t, "autre", true);
    EXPECT_EQ(vu, "");
    EXPECT_EQ(n->Text(), "corrigé");
}

TEST(TreeViewTest, HeadlessHitTestCountsVisibleRows) {
    TTreeView t;
    t.ItemHeight = 16;
    t.Indent = 19;
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* a1 = t.Items().AddChild(a, "a1");
    TTreeNode* b = t.Items().AddChild(nullptr, "b");
    // Rows are 16 pixels high from y = 0, so y = 5 is row 0 and y = 20 is row 1; with a collapsed,
    // row 1 is b.
    EXPECT_EQ(t.GetNodeAt(30, 5), a);
    EXPECT_EQ(t.GetNodeAt(30, 20), b); // a is collapsed
    a->Expand();
    // Once a is expanded, a1 fills row 1 one level in; x = 50 reaches a1's text, while x = 30 lies
    // in its indentation.
    EXPECT_EQ(t.GetNodeAt(50, 20), a1);
    EXPECT_EQ(t.GetNodeAt(30, 20), nullptr); // left of a1's text
    // y = 36 is row 2 (32–47), now b; y = 60 is row 3, past the three rows.
    EXPECT_EQ(t.GetNodeAt(30, 36), b);
    EXPECT_EQ(t.GetNodeAt(30, 60), nullptr); // below the rows
}

} // namespace

namespace {

using TreeViewMouseTest = TestFenetres;

// Each left press selects only after OnMouseDown has run, as the trace shows the old selection.
// With RightClickSelect false, the right press on row 1 leaves a selected; with it true, the press
// selects b. Ctrl then adds a after b.
TEST_F(TreeViewMouseTest, PressesSelectAfterOnMouseDownAndRightClicksOnlyWhenAsked) {
    TForm f;
    TTreeView& t = f.Add<TTreeView>("Arborescence");
    t.MultiSelect = true;
    TTreeNode* a = t.Items().AddChild(nullptr, "a");
    TTreeNode* b = t.Items().AddChild(nullptr, "b");
    std::vector<std::string> trace;
    t.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        trace.push_back("down, selected " +
                        (t.Selected() ? std::string(t.Selected()->Text()) : std::string("-")));
    };
    ClicSouris(t, TMouseButton::mbLeft, 40, 3);
    ClicSouris(t, TMouseButton::mbRight, 40, 20);
    EXPECT_EQ(t.Selected(), a);
    t.RightClickSelect = true;
    ClicSouris(t, TMouseButton::mbRight, 40, 20);
    EXPECT_EQ(t.Selected(), b);
    ClicSouris(t, TMouseButton::mbLeft, 40, 3, ssCtrl);
    EXPECT_EQ(t.Selections(), (std::vector<TTreeNode*>{b, a}));
    EXPECT_EQ(trace, (std::vector<std::string>{"down, selected -", "down, selected a", "down, selected a",
                                               "down, selected b"}));
}

} // namespace
