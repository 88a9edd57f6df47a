#include "inventory/Elements.h"

#include <algorithm>
#include <functional>

#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

TElements Elements;
std::vector<int32_t> IdsTemp;

namespace {

// Sort keys of (Id, position): sorted, they group equal Ids with their lowest position first.
uint64_t Cle(int32_t id, size_t pos) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(id) ^ 0x80000000u) << 32) |
           static_cast<uint32_t>(pos);
}
int32_t IdDeCle(uint64_t c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c >> 32) ^ 0x80000000u);
}
size_t PosDeCle(uint64_t c) {
    return static_cast<uint32_t>(c);
}

template <class IdDe> std::vector<uint64_t> ClesTriees(size_t n, IdDe id) {
    std::vector<uint64_t> cles(n);
    for (size_t i = 0; i < n; ++i)
        cles[i] = Cle(id(i), i);
    std::sort(cles.begin(), cles.end());
    return cles;
}

// The first position holding id among sorted keys, or -1.
std::ptrdiff_t Premiere(const std::vector<uint64_t>& cles, int32_t id) {
    auto it = std::lower_bound(cles.begin(), cles.end(), Cle(id, 0));
    return it != cles.end() && IdDeCle(*it) == id ? static_cast<std::ptrdiff_t>(PosDeCle(*it)) : -1;
}

// Calls f on the Data of every item node in tree order, then of every item row of sac, then of surSoi.
template <class F> void PourChaqueLien(TTreeView& arbo, TListView& sac, TListView& surSoi, F f) {
    for (TTreeNode* n : arbo.Items().InOrder())
        if (n->Data) f(n->Data);
    for (TListView* l : {&sac, &surSoi})
        for (int i = 0; i < l->Items().Count(); ++i)
            if (TListItem* it = l->Items().Item(i); it->Data) f(it->Data);
}

} // namespace

// Each link is re-pointed in constant time: the tables below map an entry's index (detaching) or a slot's
// index (re-attaching) to its target once, by sorting, instead of scanning for every link.

void DetacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi) {
    const size_t n = Elements.size();
    IdsTemp.resize(n);
    for (size_t i = 0; i < n; ++i)
        IdsTemp[i] = Elements[i].Id;
    const auto cles = ClesTriees(n, [](size_t i) { return IdsTemp[i]; });
    // premier[i]: the first slot holding the Id of entry i.
    std::vector<uint32_t> premier(n);
    for (size_t k = 0; k < n; ++k)
        premier[PosDeCle(cles[k])] = static_cast<uint32_t>(k > 0 && IdDeCle(cles[k - 1]) == IdDeCle(cles[k])
                                                               ? premier[PosDeCle(cles[k - 1])]
                                                               : PosDeCle(cles[k]));
    PourChaqueLien(arbo, sac, surSoi, [&](void*& data) {
        auto* e = static_cast<TElement*>(data);
        std::ptrdiff_t j = IndiceElement(e, Elements);
        if (j >= 0)
            j = premier[static_cast<size_t>(j)];
        else
            j = Premiere(cles, e->Id); // not an entry of the array: found by its Id alone
        data = j < 0 ? nullptr : &IdsTemp[static_cast<size_t>(j)];
    });
}

void RattacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi) {
    const size_t n = IdsTemp.size();
    const auto entrees = ClesTriees(Elements.size(), [](size_t j) { return Elements[j].Id; });
    const auto slots = ClesTriees(n, [](size_t k) { return IdsTemp[k]; });
    // cible[k]: the first entry with the Id of slot k, or -1; both key lists walked once, side by side.
    std::vector<std::ptrdiff_t> cible(n, -1);
    size_t j = 0;
    for (uint64_t c : slots) {
        const int32_t id = IdDeCle(c);
        while (j < entrees.size() && IdDeCle(entrees[j]) < id)
            ++j;
        if (j < entrees.size() && IdDeCle(entrees[j]) == id) cible[PosDeCle(c)] = PosDeCle(entrees[j]);
    }
    PourChaqueLien(arbo, sac, surSoi, [&](void*& data) {
        auto* slot = static_cast<int32_t*>(data);
        std::less<const int32_t*> avant;
        std::ptrdiff_t e = -1;
        if (!avant(slot, IdsTemp.data()) && avant(slot, IdsTemp.data() + n)) e = cible[slot - IdsTemp.data()];
        // A link whose entry left the catalogue should have been deleted; never leave it on the freed table.
        data = e < 0 ? nullptr : &Elements[static_cast<size_t>(e)];
    });
    IdsTemp.clear();
    IdsTemp.shrink_to_fit();
}

int32_t IndiceElement(const TElement* e, const TElements& t) {
    if (!e || t.empty()) return -1;
    // std::less gives a total order even for addresses outside the array.
    std::less<const TElement*> avant;
    const TElement* debut = t.data();
    if (avant(e, debut) || !avant(e, debut + t.size())) return -1;
    return static_cast<int32_t>(e - debut);
}

TElement* ElementParId(int32_t id, TTreeView& arbo) {
    for (TTreeNode* n : arbo.Items().InOrder())
        if (n->Data && static_cast<TElement*>(n->Data)->Id == id) return static_cast<TElement*>(n->Data);
    return nullptr;
}

bool ElementUtilise(const TElement* e, const std::vector<TListView*>& listes, TIndLst& ind) {
    ind.assign(listes.size(), {});
    bool trouve = false;
    for (size_t i = 0; i < listes.size(); ++i) {
        const TListItems& items = listes[i]->Items();
        for (int j = 0; j < items.Count(); ++j)
            if (items.Item(j)->Data == e) {
                ind[i].push_back(j);
                trouve = true;
            }
    }
    return trouve;
}

IndexParId::IndexParId(TTreeView& arbo) {
    for (TTreeNode* n : arbo.Items().InOrder())
        if (n->Data) entrees_.push_back(static_cast<TElement*>(n->Data));
    cles_ = ClesTriees(entrees_.size(), [this](size_t i) { return entrees_[i]->Id; });
}

TElement* IndexParId::Cherche(int32_t id) const {
    std::ptrdiff_t i = Premiere(cles_, id);
    return i < 0 ? nullptr : entrees_[static_cast<size_t>(i)];
}

std::string PermuteCaracteres(const std::string& s) {
    static constexpr char Car[] = {'/', '\\', ':', '*', '?', '"', '<', '>', '|'};
    std::string r = s;
    for (char& c : r) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0xC8 && u <= 0xD0) {
            c = Car[u - 0xC8];
            continue;
        }
        for (int k = 0; k < 9; ++k)
            if (c == Car[k]) {
                c = static_cast<char>(0xC8 + k);
                break;
            }
    }
    return r;
}
