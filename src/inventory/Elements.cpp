#include "inventory/Elements.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

TElements Elements;
std::vector<int32_t> IdsTemp;

namespace {

// How far ahead of its use a scattered record is fetched.
constexpr size_t Avance = 16;

// Calls f on the Data of every item node, in tree order.
template <class F> void PourChaqueNoeudLie(TTreeView& arbo, F f) {
    const auto& noeuds = arbo.Items().InOrder();
    // The nodes lie all over the heap: their links are fetched some nodes ahead of their use.
    for (size_t i = 0; i < noeuds.size(); ++i) {
        if (i + Avance < noeuds.size()) __builtin_prefetch(&noeuds[i + Avance]->Data);
        if (void*& data = noeuds[i]->Data) f(data);
    }
}

// Calls f on the Data of every item node in tree order, then of every item row of sac, then of surSoi.
template <class F> void PourChaqueLien(TTreeView& arbo, TListView& sac, TListView& surSoi, F f) {
    PourChaqueNoeudLie(arbo, f);
    for (TListView* l : {&sac, &surSoi})
        for (int i = 0; i < l->Items().Count(); ++i)
            if (TListItem* it = l->Items().Item(i); it->Data) f(it->Data);
}

} // namespace

// Each link is re-pointed in constant time through a table of the first position of each Id, built once,
// instead of a search per link.

void DetacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi) {
    const size_t n = Elements.size();
    IdsTemp.resize(n);
    TableIds premiers(n);
    // The entries whose Id an earlier entry already has, with that entry's position: few or none.
    std::vector<std::pair<uint32_t, uint32_t>> renvois;
    for (size_t i = 0; i < n; ++i) {
        IdsTemp[i] = Elements[i].Id;
        const uint32_t premier = premiers.Ajoute(IdsTemp[i], static_cast<uint32_t>(i));
        if (premier != i) renvois.emplace_back(static_cast<uint32_t>(i), premier);
    }
    PourChaqueLien(arbo, sac, surSoi, [&](void*& data) {
        auto* e = static_cast<TElement*>(data);
        std::ptrdiff_t j = IndiceElement(e, Elements);
        if (j < 0) {
            // Not an entry of the array: found by its Id alone.
            j = premiers.Cherche(e->Id);
        } else if (!renvois.empty()) {
            // Entries sharing an Id share the slot of the first of them.
            auto r =
                std::lower_bound(renvois.begin(), renvois.end(), std::pair(static_cast<uint32_t>(j), 0u));
            if (r != renvois.end() && r->first == j) j = r->second;
        }
        data = j < 0 ? nullptr : &IdsTemp[static_cast<size_t>(j)];
    });
}

void RattacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi) {
    const size_t n = IdsTemp.size();
    TableIds premieres(Elements.size());
    for (size_t j = 0; j < Elements.size(); ++j)
        premieres.Ajoute(Elements[j].Id, static_cast<uint32_t>(j));
    PourChaqueLien(arbo, sac, surSoi, [&](void*& data) {
        auto* slot = static_cast<int32_t*>(data);
        std::less<const int32_t*> avant;
        std::ptrdiff_t e = -1;
        if (!avant(slot, IdsTemp.data()) && avant(slot, IdsTemp.data() + n)) e = premieres.Cherche(*slot);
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
    entrees_.reserve(arbo.Items().InOrder().size());
    PourChaqueNoeudLie(arbo, [this](void* data) { entrees_.push_back(static_cast<TElement*>(data)); });
    premiers_ = TableIds(entrees_.size());
    for (size_t i = 0; i < entrees_.size(); ++i) {
        // In tree order the entries are scattered over the array as well.
        if (i + Avance < entrees_.size()) __builtin_prefetch(&entrees_[i + Avance]->Id);
        premiers_.Ajoute(entrees_[i]->Id, static_cast<uint32_t>(i));
    }
}

TElement* IndexParId::Cherche(int32_t id) const {
    std::ptrdiff_t i = premiers_.Cherche(id);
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
