#include "toolkit/TreeView.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <langinfo.h>
#include <string_view>
#include <numeric>

#include "runtime/Memoire.h"

int CompareTexteTri(const char* a, const char* b) {
    // strcoll stops at a byte 0; texts of the tree never hold one.
    return std::strcoll(a, b);
}

bool CollationOctets() {
#ifdef __GLIBC__
    // The C library itself compares bytes when the locale has no collation rules.
    return reinterpret_cast<intptr_t>(nl_langinfo(_NL_COLLATE_NRULES)) == 0;
#else
    return false;
#endif
}

std::string CleTri(const char* s) {
    std::string cle(std::strlen(s) * 4 + 8, '\0');
    size_t n = std::strxfrm(cle.data(), s, cle.size());
    if (n >= cle.size()) {
        cle.assign(n + 1, '\0');
        n = std::strxfrm(cle.data(), s, cle.size());
    }
    cle.resize(n);
    return cle;
}

// ---------------------------------------------------------------- TTreeNode

const std::vector<TTreeNode*> TTreeNode::aucun_;

TTreeView* TTreeNode::Tree() const {
    const TTreeNode* n = this;
    while (n->parent_)
        n = n->parent_;
    return static_cast<TTreeView*>(n->Data);
}

TTreeNode::TEnfants& TTreeNode::Enfants() {
    if (!children_) children_ = std::make_unique<TEnfants>();
    return *children_;
}

TTreeNode* TTreeNode::Parent() const {
    // The hidden root is the only node without a parent.
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    if (!parent_ || index_ + 1 >= parent_->Count()) return nullptr;
    return parent_->children_->nodes[static_cast<size_t>(index_) + 1];
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    if (!parent_ || index_ == 0) return nullptr;
    return parent_->children_->nodes[static_cast<size_t>(index_) - 1];
}

TTreeNode* TTreeNode::GetNext() const {
    if (HasChildren()) return children_->nodes.front();
    for (const TTreeNode* n = this; n && n->parent_; n = n->parent_)
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

int TTreeNode::Index() const {
    return index_;
}

int TTreeNode::AbsoluteIndex() const {
    Tree()->RebuildFlat();
    return absIndex_;
}

int TTreeNode::Level() const {
    int l = 0;
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        ++l;
    return l;
}

bool TTreeNode::IsSameOrBelow(const TTreeNode* other) const {
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (n == other) return true;
    return false;
}

void TTreeNode::SetText(const TTexte& s) {
    if (s == text_) return;
    TTreeView* tree = Tree();
    // During an update, only the first text of a node just added may have its sort put off; any other
    // change of text comes after the sorts already put off.
    if (tree->updates_ && !(parent_->parent_ && index_ == parent_->Count() - 1 &&
                            parent_->children_->pendingSort < parent_->Count()))
        tree->MakePendingSorts();
    text_ = s;
    if (auto* p = tree->TreePeer()) p->NodeChanged(this);
    if (tree->SortType == TSortType::stText || tree->SortType == TSortType::stBoth)
        tree->SortAfterTextChange(this);
    else if (parent_)
        parent_->children_->sortedPrefix = std::min(parent_->children_->sortedPrefix, index_);
}

void TTreeNode::SetImageIndex(int i) {
    if (i == imageIndex_) return;
    imageIndex_ = i;
    if (auto* p = Tree()->TreePeer()) p->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int i) {
    if (i == selectedIndex_) return;
    selectedIndex_ = i;
    if (auto* p = Tree()->TreePeer()) p->NodeChanged(this);
}

void TTreeNode::Expand(bool recursive) {
    if (HasChildren() && !expanded_) {
        TTreeView* tree = Tree();
        expanded_ = true;
        if (auto* p = tree->TreePeer()) p->ExpansionChanged(this);
        if (tree->OnExpanded) tree->OnExpanded(tree, this);
    }
    if (recursive)
        for (TTreeNode* c : KidsOrNone())
            c->Expand(true);
}

void TTreeNode::Collapse(bool recursive) {
    if (recursive)
        for (TTreeNode* c : KidsOrNone())
            c->Collapse(true);
    if (expanded_) {
        TTreeView* tree = Tree();
        expanded_ = false;
        if (auto* p = tree->TreePeer()) p->ExpansionChanged(this);
        if (tree->OnCollapsed) tree->OnCollapsed(tree, this);
    }
}

void TTreeNode::MakeVisible() {
    std::vector<TTreeNode*> ancestors;
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        (*it)->Expand(false);
    if (auto* p = Tree()->TreePeer()) p->ScrollTo(this);
}

bool TTreeNode::Selected() const {
    auto& s = Tree()->selections_;
    return std::find(s.begin(), s.end(), this) != s.end();
}

void TTreeNode::SetMultiSelected(bool v) {
    TTreeView* tree = Tree();
    auto& s = tree->selections_;
    auto it = std::find(s.begin(), s.end(), this);
    if (v == (it != s.end())) return;
    if (v)
        s.push_back(this);
    else
        s.erase(it);
    if (auto* p = tree->TreePeer()) p->SelectionChanged();
    if (tree->OnChange) tree->OnChange(tree, tree->Selected());
}

void TTreeNode::MoveTo(TTreeNode* dest, TNodeAttachMode mode) {
    TTreeView* tree = Tree();
    if (!dest || dest->IsSameOrBelow(this)) return;
    tree->MakePendingSorts();
    TTreeNode* newParent;
    switch (mode) {
    case TNodeAttachMode::naAddChild:
    case TNodeAttachMode::naAddChildFirst:
        newParent = dest;
        break;
    default:
        newParent = dest->parent_;
        break;
    }
    // Take the node out.
    TTreeNode* oldParent = parent_;
    int oldIndex = index_;
    TEnfants& ancien = *oldParent->children_;
    ancien.nodes.erase(ancien.nodes.begin() + oldIndex);
    if (oldIndex < ancien.sortedPrefix) --ancien.sortedPrefix;
    tree->Renumber(oldParent, oldIndex);
    tree->Structural();
    if (auto* p = tree->TreePeer()) p->NodeRemoved(!oldParent->parent_ ? nullptr : oldParent, oldIndex);
    // And put it back at its new place (the destination's index is current again after the renumbering).
    int index = 0;
    switch (mode) {
    case TNodeAttachMode::naAdd:
    case TNodeAttachMode::naAddChild:
        index = newParent->Count();
        break;
    case TNodeAttachMode::naAddFirst:
    case TNodeAttachMode::naAddChildFirst:
        index = 0;
        break;
    case TNodeAttachMode::naInsert:
        index = dest->index_;
        break;
    }
    parent_ = newParent;
    TEnfants& nouveau = newParent->Enfants();
    nouveau.nodes.insert(nouveau.nodes.begin() + index, this);
    nouveau.sortedPrefix = std::min(nouveau.sortedPrefix, index);
    tree->Renumber(newParent, index);
    tree->Structural();
    if (auto* p = tree->TreePeer()) p->NodeInserted(this);
}

void TTreeNode::Delete() {
    TTreeView* tree = Tree();
    tree->MakePendingSorts();
    TTreeNode* parent = parent_;
    int index = index_;
    tree->Forget(this);
    TEnfants& freres = *parent->children_;
    freres.nodes.erase(freres.nodes.begin() + index);
    if (index < freres.sortedPrefix) --freres.sortedPrefix;
    tree->FreeSubtree(this);
    tree->Renumber(parent, index);
    tree->Structural();
    if (auto* p = tree->TreePeer()) p->NodeRemoved(!parent->parent_ ? nullptr : parent, index);
}

void TTreeNode::EditText() {
    TTreeView* tree = Tree();
    tree->editing_ = this;
    if (auto* p = tree->TreePeer()) p->BeginEdit(this);
}

// ---------------------------------------------------------------- TTreeNodes

int TTreeNodes::Count() const {
    return static_cast<int>(InOrder().size());
}

TTreeNode* TTreeNodes::Item(int i) const {
    auto& f = InOrder();
    return i >= 0 && i < static_cast<int>(f.size()) ? f[i] : nullptr;
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return tree_->root_->GetFirstChild();
}

const std::vector<TTreeNode*>& TTreeNodes::InOrder() const {
    tree_->RebuildFlat();
    return tree_->flat_;
}

int TTreeNodes::TopLevelCount() const {
    return tree_->root_->Count();
}
TTreeNode* TTreeNodes::TopLevelItem(int i) const {
    return tree_->root_->Item(i);
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const TTexte& text) {
    TTreeNode* parent = sibling ? sibling->parent_ : tree_->root_.get();
    return tree_->Insert(parent, parent->Count(), text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const TTexte& text) {
    TTreeNode* p = parent ? parent : tree_->root_.get();
    return tree_->Insert(p, p->Count(), text);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const TTexte& text, void* data) {
    TTreeNode* n = AddChild(parent, text);
    n->Data = data;
    return n;
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const TTexte& text) {
    return tree_->Insert(parent ? parent : tree_->root_.get(), 0, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const TTexte& text) {
    if (!sibling) return Add(nullptr, text);
    return tree_->Insert(sibling->parent_, sibling->index_, text);
}

void TTreeNodes::Clear() {
    TTreeNode* root = tree_->root_.get();
    tree_->selections_.clear();
    tree_->editing_ = nullptr;
    for (TTreeNode* n : root->KidsOrNone())
        tree_->FreeSubtree(n);
    root->children_.reset();
    tree_->pendingSorts_.clear();
    tree_->Structural();
    if (auto* p = tree_->TreePeer()) p->Reset();
}

void TTreeNodes::BeginUpdate() {
    ++tree_->updates_;
}

void TTreeNodes::EndUpdate() {
    if (tree_->updates_ > 0 && --tree_->updates_ == 0) tree_->MakePendingSorts();
}

// ---------------------------------------------------------------- TTreeView

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), items_(this), root_(new TTreeNode()) {
    // The root holds its tree, which the nodes find by going up.
    root_->Data = this;
}

TTreeView::~TTreeView() {
    for (TTreeNode* n : root_->KidsOrNone())
        FreeSubtree(n);
}

namespace {
// Blocks double from a small first one, up to a size that huge pages back.
constexpr size_t FirstBlockNodes = 64;
constexpr size_t LargestBlockNodes = 65536;
size_t BlockNodes(size_t block) {
    return block >= 10 ? LargestBlockNodes : FirstBlockNodes << block;
}
} // namespace

void TTreeView::NewBlock(size_t nodes) {
    const size_t bytes = nodes * sizeof(TTreeNode);
    pool_.blocks.emplace_back(new std::byte[bytes]);
    ConseilleGrandesPages(pool_.blocks.back().get(), bytes);
    pool_.lastBlockNodes = nodes;
    pool_.usedInLastBlock = 0;
}

void TTreeNodes::Reserve(size_t count) {
    TTreeView& t = *tree_;
    if (t.pool_.lastBlockNodes - t.pool_.usedInLastBlock < count) t.NewBlock(count);
}

TTreeNode* TTreeView::NewNode() {
    void* place = pool_.free;
    if (place)
        pool_.free = *static_cast<void**>(place);
    else {
        if (pool_.usedInLastBlock == pool_.lastBlockNodes) NewBlock(BlockNodes(pool_.blocks.size()));
        place = pool_.blocks.back().get() + pool_.usedInLastBlock++ * sizeof(TTreeNode);
    }
    ++pool_.live;
    return new (place) TTreeNode();
}

void TTreeView::FreeSubtree(TTreeNode* node) {
    // Without recursion: deep trees must not exhaust the stack.
    std::vector<TTreeNode*> stack{node};
    while (!stack.empty()) {
        TTreeNode* n = stack.back();
        stack.pop_back();
        for (TTreeNode* c : n->KidsOrNone())
            stack.push_back(c);
        n->~TTreeNode();
        *reinterpret_cast<void**>(n) = pool_.free;
        pool_.free = n;
        --pool_.live;
    }
    // An empty tree gives its blocks back.
    if (pool_.live == 0) pool_ = {};
}

TTreeNode* TTreeView::Insert(TTreeNode* parent, int index, const TTexte& text) {
    // Only an appended node keeps the order of addition that the sorts put off rely on.
    if (index != parent->Count()) MakePendingSorts();
    TTreeNode* node = NewNode();
    node->parent_ = parent;
    node->text_ = text;
    TTreeNode::TEnfants& e = parent->Enfants();
    e.nodes.insert(e.nodes.begin() + index, node);
    e.sortedPrefix = std::min(e.sortedPrefix, index);
    Renumber(parent, index);
    Structural();
    if (auto* p = TreePeer()) p->NodeInserted(node);
    return node;
}

void TTreeView::Renumber(TTreeNode* parent, int from) {
    auto& c = parent->KidsOrNone();
    for (int i = from; i < static_cast<int>(c.size()); ++i)
        c[static_cast<size_t>(i)]->index_ = i;
}

void TTreeView::RebuildFlat() const {
    if (!flatDirty_) return;
    flat_.clear();
    flat_.reserve(pool_.live);
    // Iterative depth-first walk: deep trees must not exhaust the stack.
    std::vector<std::pair<TTreeNode*, int>> stack{{root_.get(), 0}};
    while (!stack.empty()) {
        auto& [node, i] = stack.back();
        if (i >= node->Count()) {
            stack.pop_back();
            continue;
        }
        TTreeNode* child = node->children_->nodes[static_cast<size_t>(i++)];
        child->absIndex_ = static_cast<int>(flat_.size());
        flat_.push_back(child);
        if (child->HasChildren()) stack.push_back({child, 0});
    }
    flatDirty_ = false;
}

void TTreeView::SortChildren(TTreeNode* parent, bool recursive, bool notify) {
    if (!parent->children_) return;
    auto& c = parent->children_->nodes;
    int n = static_cast<int>(c.size());
    auto less = [](const TTreeNode* a, const TTreeNode* b) {
        return CompareTexteTri(a->text_, b->text_) < 0;
    };
    if (parent->children_->sortedPrefix < n) {
        if (parent->children_->sortedPrefix == n - 1) {
            // Only the last child is out of place: a stable sort would put it after its equals.
            auto pos = std::upper_bound(c.begin(), c.end() - 1, c.back(), less);
            if (pos == c.end() - 1)
                parent->children_->sortedPrefix = n;
            else {
                std::rotate(pos, c.end() - 1, c.end());
                Reordered(parent, n, notify);
            }
        } else {
            std::stable_sort(c.begin(), c.end(), less);
            Reordered(parent, n, notify);
        }
    }
    if (recursive)
        for (TTreeNode* ch : c)
            SortChildren(ch, true, notify);
}

void TTreeView::SortAfterTextChange(TTreeNode* node) {
    if (node->parent_ == root_.get()) {
        AlphaSort();
        return;
    }
    TTreeNode* parent = node->parent_;
    if (updates_ && node->index_ == parent->Count() - 1) {
        if (!parent->children_->pendingSort) pendingSorts_.push_back(parent);
        parent->children_->pendingSort = parent->Count();
        return;
    }
    // Cheap case: the node is the last child and everything before it is in order.
    bool lastAppended =
        node->index_ == parent->Count() - 1 && parent->children_->sortedPrefix >= parent->Count() - 1;
    parent->children_->sortedPrefix = lastAppended ? parent->Count() - 1 : 0;
    SortChildren(parent, false, true);
}

void TTreeView::AlphaSort() {
    MakePendingSorts();
    // Every level is sorted again, whatever was known of its order.
    std::vector<TTreeNode*> stack{root_.get()};
    while (!stack.empty()) {
        TTreeNode* n = stack.back();
        stack.pop_back();
        if (!n->children_) continue;
        n->children_->sortedPrefix = 0;
        for (TTreeNode* c : n->children_->nodes)
            stack.push_back(c);
    }
    // Each level is told as it is reordered, from the top down, so that the widget set can follow the nodes:
    // told only at the end, it would walk its rows against an order that is no longer theirs.
    SortChildren(root_.get(), true, true);
}

void TTreeView::MakePendingSorts() {
    // Taken first: sorting tells the widget set, which may read the tree.
    std::vector<TTreeNode*> parents = std::move(pendingSorts_);
    pendingSorts_.clear();
    for (TTreeNode* p : parents) {
        int count = p->children_->pendingSort;
        p->children_->pendingSort = 0;
        SortFirstChildren(p, count);
    }
}

namespace {

// Whether nodes[0, count) are in the order their sort gives, by the collation or by the bytes.
bool InSortOrder(TTreeNode* const* nodes, int count) {
    const bool bytes = CollationOctets();
    for (int i = 1; i < count; ++i) {
        const char* a = nodes[i - 1]->Text().c_str();
        const char* b = nodes[i]->Text().c_str();
        if ((bytes ? std::strcmp(a, b) : CompareTexteTri(a, b)) > 0) return false;
    }
    return true;
}

// The 8 bytes of s from pos on, read as one number whose order is the order of the bytes; a byte 0 ends
// the text, as it does for the collation.
uint64_t Prefix8(const char* s, size_t pos) {
    s += pos;
    uint64_t k = 0;
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        const unsigned char c = ended ? 0 : static_cast<unsigned char>(s[i]);
        ended = c == 0;
        k = k << 8 | c;
    }
    return k;
}

} // namespace

void TTreeView::SortByBytes(TTreeNode** nodes, int count) {
    // Names in a category often share a beginning ("Sac 30 L", "Sac 45 L"): the 8 bytes after the
    // common beginning tell most pairs apart without going back to the texts.
    if (count < 2) return;
    const char* first = nodes[0]->text_.c_str();
    size_t common = std::strlen(first);
    for (int i = 1; i < count && common > 0; ++i) {
        const char* t = nodes[i]->text_.c_str();
        size_t k = 0;
        while (k < common && t[k] == first[k])
            ++k;
        common = k;
    }
    struct Entry {
        uint64_t key;
        TTreeNode* node;
    };
    std::vector<Entry> entries(static_cast<size_t>(count));
    // The texts lie apart from their nodes and from one another: ask for a few ahead while reading one.
    constexpr int ahead = 8;
    for (int i = 0; i < count; ++i) {
        if (i + ahead < count) __builtin_prefetch(nodes[i + ahead]->text_.c_str());
        entries[static_cast<size_t>(i)] = {Prefix8(nodes[i]->text_.c_str(), common), nodes[i]};
    }
    std::stable_sort(entries.begin(), entries.end(), [common](const Entry& a, const Entry& b) {
        if (a.key != b.key) return a.key < b.key;
        // Equal keys: the texts agree up to 8 bytes past the common part, or both end before.
        if ((a.key & 0xff) == 0) return false;
        return std::strcmp(a.node->text_.c_str() + common + 8, b.node->text_.c_str() + common + 8) < 0;
    });
    for (int i = 0; i < count; ++i)
        nodes[i] = entries[static_cast<size_t>(i)].node;
}

TTreeView::SortKeys TTreeView::MakeSortKeys(TTreeNode* const* nodes, int count) {
    // One buffer, end to end: comparing the keys is the collation, only much cheaper. The keys are
    // written straight into it, never cleared first.
    SortKeys k;
    k.start.resize(static_cast<size_t>(count) + 1);
    size_t size = 0, capacity = 0;
    auto room = [&](size_t need) {
        if (size + need <= capacity) return;
        capacity = std::max(capacity * 2, size + need);
        auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
        if (size) std::memcpy(bigger.get(), k.bytes.get(), size);
        k.bytes = std::move(bigger);
    };
    for (int i = 0; i < count; ++i) {
        k.start[static_cast<size_t>(i)] = size;
        const char* s = nodes[i]->text_.c_str();
        size_t place = std::strlen(s) * 4 + 8;
        room(place);
        size_t n = std::strxfrm(k.bytes.get() + size, s, place);
        if (n >= place) {
            room(n + 1);
            n = std::strxfrm(k.bytes.get() + size, s, n + 1);
        }
        size += n;
    }
    k.start[static_cast<size_t>(count)] = size;
    return k;
}

void TTreeView::SortFirstChildren(TTreeNode* parent, int count) {
    auto& c = parent->children_->nodes;
    const int n = static_cast<int>(c.size());
    count = std::min(count, n);
    // Children added in their order already, as a tree read back the way it was written, need no keys:
    // one comparison each tells.
    if (InSortOrder(c.data(), count)) {
        Reordered(parent, count, true);
        return;
    }
    if (CollationOctets()) {
        SortByBytes(c.data(), count);
    } else {
        const SortKeys k = MakeSortKeys(c.data(), count);
        auto key = [&](uint32_t i) {
            return std::string_view(k.bytes.get() + k.start[i], k.start[i + 1] - k.start[i]);
        };
        std::vector<uint32_t> sorted(static_cast<size_t>(count));
        std::iota(sorted.begin(), sorted.end(), 0u);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
        std::vector<TTreeNode*> nodes;
        nodes.reserve(sorted.size());
        for (uint32_t i : sorted)
            nodes.push_back(c[i]);
        std::copy(nodes.begin(), nodes.end(), c.begin());
    }
    Reordered(parent, count, true);
}

void TTreeView::Reordered(TTreeNode* parent, int sorted, bool notify) {
    auto& c = parent->children_->nodes;
    const int n = static_cast<int>(c.size());
    TTreeViewPeer* peer = notify ? TreePeer() : nullptr;
    bool changed = false;
    std::vector<int> order;
    if (peer) order.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (peer) order.push_back(c[i]->index_);
        if (c[i]->index_ != i) changed = true;
        c[i]->index_ = i;
    }
    parent->children_->sortedPrefix = sorted;
    if (changed) {
        Structural();
        if (peer) peer->ChildrenReordered(parent == root_.get() ? nullptr : parent, order);
    }
}

void TTreeView::FullExpand() {
    for (TTreeNode* c : root_->KidsOrNone())
        c->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* c : root_->KidsOrNone())
        c->Collapse(true);
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (selections_.size() == (node ? 1u : 0u) && (!node || selections_[0] == node)) return;
    selections_.clear();
    if (node) selections_.push_back(node);
    // The program's selection is brought into view, its ancestors expanded.
    if (node) node->MakeVisible();
    if (auto* p = TreePeer()) p->SelectionChanged();
    if (OnChange) OnChange(this, node);
}

void TTreeView::SelectionFromWidget(const std::vector<TTreeNode*>& nodes) {
    // Keep the order in which nodes were selected: the ones already selected stay in place.
    std::vector<TTreeNode*> next;
    for (TTreeNode* n : selections_)
        if (std::find(nodes.begin(), nodes.end(), n) != nodes.end()) next.push_back(n);
    for (TTreeNode* n : nodes)
        if (std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
    if (next == selections_) return;
    selections_ = std::move(next);
    if (OnChange) OnChange(this, Selected());
}

void TTreeView::ExpandFromWidget(TTreeNode* node, bool expanded) {
    node->SetExpanded(expanded);
}

void TTreeView::EndEditFromWidget(TTreeNode* node, const std::string& text, bool cancelled) {
    if (editing_ != node) return;
    editing_ = nullptr;
    if (cancelled) return;
    std::string s = text;
    if (OnEdited) OnEdited(this, node, s);
    node->SetText(s);
}

void TTreeView::Forget(TTreeNode* node) {
    // Drop every reference to the nodes of the subtree that is about to be freed.
    std::vector<TTreeNode*> stack{node};
    bool selectionChanged = false;
    while (!stack.empty()) {
        TTreeNode* n = stack.back();
        stack.pop_back();
        auto it = std::find(selections_.begin(), selections_.end(), n);
        if (it != selections_.end()) {
            selections_.erase(it);
            selectionChanged = true;
        }
        if (editing_ == n) editing_ = nullptr;
        for (TTreeNode* c : n->KidsOrNone())
            stack.push_back(c);
    }
    if (selectionChanged && OnChange) OnChange(this, Selected());
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    if (auto* p = TreePeer()) return p->NodeAt(x, y);
    // Without a widget set: one row of ItemHeight per visible node, text right of the node's indentation.
    if (y < 0 || ItemHeight <= 0) return nullptr;
    int row = y / ItemHeight;
    for (TTreeNode* n = root_->GetFirstChild(); n;) {
        if (row-- == 0) return x >= (n->Level() + 1) * Indent ? n : nullptr;
        if (n->Expanded() && n->HasChildren()) {
            n = n->GetFirstChild();
            continue;
        }
        while (n && !n->GetNextSibling())
            n = n->Parent();
        if (n) n = n->GetNextSibling();
    }
    return nullptr;
}
