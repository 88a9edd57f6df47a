#pragma once
// Tree view model: nodes in display order with an absolute index, text, images and data per node,
// the sort rule on text changes, moves with an attach mode, selection, expand/collapse and in-place edit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Texte.h"
#include "toolkit/Controls.h"

class TTreeView;
class TImageList;

enum class TNodeAttachMode {
    naAdd,           // as the last sibling of the destination
    naAddFirst,      // as the first sibling of the destination
    naAddChild,      // as the last child of the destination
    naAddChildFirst, // as the first child of the destination
    naInsert         // just before the destination, among its siblings
};

enum class TSortType { stNone, stData, stText, stBoth };

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    TTreeView* TreeView() const { return Tree(); }
    const TTexte& Text() const { return text_; }
    // Setting a different text sorts the node's siblings (the whole tree for a top-level node)
    // when the tree sorts by text.
    void SetText(const TTexte& s);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int i);
    void* Data = nullptr;
    int16_t StateIndex = -1;

    // Top-level nodes have no parent.
    TTreeNode* Parent() const;
    int Count() const { return children_ ? static_cast<int>(children_->nodes.size()) : 0; }
    bool HasChildren() const { return Count() > 0; }
    TTreeNode* Item(int i) const { return children_->nodes[static_cast<size_t>(i)]; }
    TTreeNode* GetFirstChild() const { return HasChildren() ? children_->nodes.front() : nullptr; }
    TTreeNode* GetLastChild() const { return HasChildren() ? children_->nodes.back() : nullptr; }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in display order (children first), collapsed branches included.
    TTreeNode* GetNext() const;
    int Index() const;
    int AbsoluteIndex() const;
    int Level() const;
    bool IsTopLevel() const { return Parent() == nullptr; }
    // True when this node is other or lies below it.
    bool IsSameOrBelow(const TTreeNode* other) const;

    bool Expanded() const { return expanded_; }
    void Expand(bool recursive = false);
    void Collapse(bool recursive = false);
    void SetExpanded(bool v) { v ? Expand(false) : Collapse(false); }
    // Expands the node's ancestors and asks the widget set to scroll the node into view.
    void MakeVisible();

    bool Selected() const;
    // Adds this node to, or removes it from, a multiple selection.
    void SetMultiSelected(bool v);

    // Moves the node with its subtree; does nothing when the destination is the node itself or lies below it.
    void MoveTo(TTreeNode* destination, TNodeAttachMode mode);
    // Deletes the node with its subtree; the node is freed.
    void Delete();
    // Starts the in-place edit of the node's text.
    void EditText();

private:
    friend class TTreeView;
    friend class TTreeNodes;
    TTreeNode() = default;
    TTreeView* Tree() const;

    // Only nodes that have had children carry this: most nodes are items.
    struct TEnfants {
        std::vector<TTreeNode*> nodes; // owned, in the tree's node pool
        int sortedPrefix = 0;          // nodes[0, sortedPrefix) are known to be in sort order
        int pendingSort = 0;           // during an update: nodes[0, pendingSort) still await their sort
    };
    TEnfants& Enfants();
    static const std::vector<TTreeNode*> aucun_;
    const std::vector<TTreeNode*>& KidsOrNone() const { return children_ ? children_->nodes : aucun_; }

    // Hundreds of thousands of nodes: the fields are kept small.
    TTreeNode* parent_ = nullptr; // the tree's hidden root for top-level nodes; null for that root
    std::unique_ptr<TEnfants> children_;
    TTexte text_;
    int index_ = 0;    // among siblings
    int absIndex_ = 0; // valid while the tree's flat list is clean
    int16_t imageIndex_ = -1, selectedIndex_ = -1;
    bool expanded_ = false;
};

// The nodes of a tree (TTreeView::Items): creation, absolute index, clearing.
class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* tree) : tree_(tree) {}
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    // Number of nodes, collapsed branches included.
    int Count() const;
    // The node of absolute index i (display order).
    TTreeNode* Item(int i) const;
    TTreeNode* operator[](int i) const { return Item(i); }
    TTreeNode* GetFirstNode() const;
    // The nodes in display order.
    const std::vector<TTreeNode*>& InOrder() const;
    int TopLevelCount() const;
    TTreeNode* TopLevelItem(int i) const;

    // New nodes, inserted with their text already set: no sort happens.
    // Add: the new last sibling of sibling (the last top-level node when sibling is null).
    TTreeNode* Add(TTreeNode* sibling, const TTexte& text);
    // AddChild: the new last child of parent (a top-level node when parent is null).
    TTreeNode* AddChild(TTreeNode* parent, const TTexte& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const TTexte& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const TTexte& text);
    // Insert: just before sibling.
    TTreeNode* Insert(TTreeNode* sibling, const TTexte& text);
    void Delete(TTreeNode* node) { node->Delete(); }
    void Clear();

    // A bulk change. Until the matching EndUpdate, the sort that a text change asks for is put off when the
    // node is its parent's last child, and made once at the end: the same order as sorting at each change,
    // since the sort is stable and the children keep the order they were added in meanwhile. Any other
    // change of the tree makes the sorts put off first. Calls nest.
    void BeginUpdate();
    void EndUpdate();
    // Room for count more nodes in one piece of memory, before adding many.
    void Reserve(size_t count);

private:
    friend class TTreeView;
    TTreeView* tree_;
};

// The widget set's side of a tree view: follows the model and answers hit tests.
class TTreeViewPeer : public TControlPeer {
public:
    // After node (with its subtree) was inserted.
    virtual void NodeInserted(TTreeNode* node) = 0;
    // After the node that stood at index under parent (null: top level) was removed.
    virtual void NodeRemoved(TTreeNode* parent, int index) = 0;
    // Text or images of the node changed.
    virtual void NodeChanged(TTreeNode* node) = 0;
    // The children of parent (null: top level) were reordered: newOrder[newIndex] == oldIndex.
    virtual void ChildrenReordered(TTreeNode* parent, const std::vector<int>& newOrder) = 0;
    virtual void ExpansionChanged(TTreeNode* node) = 0;
    virtual void SelectionChanged() = 0;
    virtual void BeginEdit(TTreeNode* node) = 0;
    virtual void ScrollTo(TTreeNode* /*node*/) {}
    // The node whose row lies under the client point, or null.
    virtual TTreeNode* NodeAt(int x, int y) = 0;
    // Everything changed (after Clear).
    virtual void Reset() = 0;
};

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner = nullptr);
    ~TTreeView() override;

    TTreeNodes& Items() { return items_; }
    const TTreeNodes& Items() const { return items_; }

    TTreeNode* Selected() const { return selections_.empty() ? nullptr : selections_.back(); }
    // Makes node the only selected node (null clears the selection) and makes it visible.
    void SetSelected(TTreeNode* node);
    // The selected nodes, in the order they were selected.
    const std::vector<TTreeNode*>& Selections() const { return selections_; }
    int SelectionCount() const { return static_cast<int>(selections_.size()); }
    void ClearSelection() { SetSelected(nullptr); }

    // Sorts every level by text with the locale's collation.
    void AlphaSort();
    void FullExpand();
    void FullCollapse();

    // The node whose row lies under the client point, or null (asked of the widget set).
    TTreeNode* GetNodeAt(int x, int y) const;
    TTreeNode* EditingNode() const { return editing_; }

    TSortType SortType = TSortType::stNone;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool RightClickSelect = false;
    bool HotTrack = false;
    bool ShowButtons = true, ShowLines = true, ShowRoot = true, ToolTips = true, HideSelection = true;
    int ItemHeight = 16;
    int Indent = 19;
    TImageList* Images = nullptr;
    TImageList* StateImages = nullptr;

    std::function<void(TObject* Sender, TTreeNode* Node)> OnExpanded;
    std::function<void(TObject* Sender, TTreeNode* Node)> OnCollapsed;
    // End of an in-place edit: the text left in S becomes the node's text.
    std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)> OnEdited;
    std::function<void(TObject* Sender, TTreeNode* Node)> OnChange; // selection changed
    TNotifyEvent OnAdvancedCustomDraw;

    // Called by the widget set.
    void SelectionFromWidget(const std::vector<TTreeNode*>& nodes);
    void ExpandFromWidget(TTreeNode* node, bool expanded);
    void EndEditFromWidget(TTreeNode* node, const std::string& text, bool cancelled);

    TTreeNode* Root() const { return root_.get(); }

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    TTreeViewPeer* TreePeer() const { return static_cast<TTreeViewPeer*>(Peer()); }
    TTreeNode* Insert(TTreeNode* parent, int index, const TTexte& text);
    // Nodes live in blocks of the tree's own: one allocation per many nodes.
    TTreeNode* NewNode();
    void NewBlock(size_t nodes);
    // Frees node and its subtree (the references to them are already gone).
    void FreeSubtree(TTreeNode* node);
    void Renumber(TTreeNode* parent, int from);
    void Structural() { flatDirty_ = true; }
    void SortChildren(TTreeNode* parent, bool recursive, bool notify);
    struct SortKeys {
        std::unique_ptr<char[]> bytes; // the collation keys, end to end
        std::vector<size_t> start;     // where each begins, and the end
    };
    // The collation keys of nodes[0, count), by the locale's collation.
    static SortKeys MakeSortKeys(TTreeNode* const* nodes, int count);
    // Sorts children_[0, count) of parent, stable, telling the widget set.
    void SortFirstChildren(TTreeNode* parent, int count);
    // Stable sort of nodes[0, count) by the bytes of their texts.
    static void SortByBytes(TTreeNode** nodes, int count);
    // After the children of parent were put in a new order, [0, sorted) of them in sort order: their indices
    // follow, and the widget set is told when notify.
    void Reordered(TTreeNode* parent, int sorted, bool notify);
    // Makes the sorts put off during an update.
    void MakePendingSorts();
    void SortAfterTextChange(TTreeNode* node);
    void Forget(TTreeNode* node); // before node's subtree is freed
    void RebuildFlat() const;

    TTreeNodes items_;
    std::unique_ptr<TTreeNode> root_;
    std::vector<TTreeNode*> selections_;
    TTreeNode* editing_ = nullptr;
    mutable std::vector<TTreeNode*> flat_;
    mutable bool flatDirty_ = false;
    int updates_ = 0;
    std::vector<TTreeNode*> pendingSorts_; // the parents whose pendingSort is set
    // Where the nodes live: blocks of the tree's own, and the places freed in them.
    struct NodePool {
        std::vector<std::unique_ptr<std::byte[]>> blocks;
        size_t usedInLastBlock = 0, lastBlockNodes = 0;
        void* free = nullptr; // freed node places, linked through their first word
        size_t live = 0;
    } pool_;
};

// Text comparison of the tree's sort: the locale's collation, case-sensitive.
int CompareTexteTri(const char* a, const char* b);
inline int CompareTexteTri(const std::string& a, const std::string& b) {
    return CompareTexteTri(a.c_str(), b.c_str());
}
inline int CompareTexteTri(const TTexte& a, const TTexte& b) {
    return CompareTexteTri(a.c_str(), b.c_str());
}
// The key of a text whose byte order is that comparison's order.
std::string CleTri(const char* s);
// True when that comparison is the plain order of the bytes (the C locales).
bool CollationOctets();
