/*
 * Keeps list rows in TListItems, which owns each TListItem and renumbers their indexes after every
 * insert or delete. Rows and their sub-items forward real changes to the list's widget-set peer
 * when one is attached. The list holds the selected row as a plain pointer, which Delete and Clear
 * reset.
 */
#include "toolkit/ListView.h"

#include <algorithm>

void TSubItems::Set(int i, const std::string& s) {
    // at() throws for an index out of range before anything changes; an equal text changes nothing
    // and tells no one.
    if (texts_.at(i) == s) return;
    texts_[i] = s;
    item_->Changed();
}

void TSubItems::Add(const std::string& s) {
    texts_.push_back(s);
    item_->Changed();
}

void TSubItems::Clear() {
    if (texts_.empty()) return;
    texts_.clear();
    item_->Changed();
}

void TListItem::Changed() {
    if (auto* p = list_->ListPeer()) p->ItemChanged(index_);
}

void TListItem::SetCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    Changed();
}

void TListItem::SetImageIndex(int i) {
    if (i == imageIndex_) return;
    imageIndex_ = i;
    Changed();
}

bool TListItem::Selected() const {
    return list_->selected_ == this;
}

void TListItem::SetSelected(bool v) {
    if (v)
        list_->SetSelected(this);
    else if (Selected())
        list_->SetSelected(nullptr);
}

TRect TListItem::DisplayRect() const {
    return list_->ItemRect(this);
}

void TListItem::Delete() {
    // The list owns the row, so this object is destroyed by the call and must not be used
    // afterwards.
    list_->items_.Delete(index_);
}

TListItem* TListItems::Insert(int index) {
    // Out-of-range positions are clamped: -5 becomes 0, and 9 on a three-row list appends at 3.
    index = std::clamp(index, 0, Count());
    std::unique_ptr<TListItem> it(new TListItem(list_));
    TListItem* item = it.get();
    items_.insert(items_.begin() + index, std::move(it));
    for (int i = index; i < Count(); ++i)
        items_[i]->index_ = i;
    if (auto* p = list_->ListPeer()) p->ItemInserted(index);
    return item;
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // A deleted row simply stops being selected; no selection event names a freed row.
    if (list_->selected_ == items_[index].get()) list_->selected_ = nullptr;
    items_.erase(items_.begin() + index);
    for (int i = index; i < Count(); ++i)
        items_[i]->index_ = i;
    if (auto* p = list_->ListPeer()) p->ItemRemoved(index);
}

void TListItems::Clear() {
    // Clearing drops the selection without OnSelectItem or a peer notice, like Delete.
    list_->selected_ = nullptr;
    items_.clear();
    if (auto* p = list_->ListPeer()) p->Reset();
}

int TListItems::IndexOf(const TListItem* item) const {
    // Null, or a row of another list, gives -1.
    return item && item->list_ == list_ ? item->index_ : -1;
}

TListView::TListView(TComponent* owner) : TWinControl(owner), items_(this) {}

TListView::~TListView() = default;

void TListView::ChangeSelection(TListItem* item, bool notifyPeer) {
    if (item == selected_) return;
    TListItem* old = selected_;
    selected_ = item;
    if (notifyPeer)
        if (auto* p = ListPeer()) p->SelectionChanged();
    if (old && OnSelectItem) OnSelectItem(this, old, false);
    if (item && OnSelectItem) OnSelectItem(this, item, true);
}

void TListView::SetSelected(TListItem* item) {
    ChangeSelection(item, true);
}

void TListView::SelectionFromWidget(TListItem* item) {
    ChangeSelection(item, false);
}

TListItem* TListView::GetItemAt(int x, int y) const {
    if (auto* p = ListPeer()) return p->ItemAt(x, y);
    if (x < 0 || y < HeaderHeight || RowHeight <= 0) return nullptr;
    // Without a peer, rows are stacked under the header. With the default sizes, y = 59 gives row
    // (59 - 20) / 17 = 2, if there are at least three rows; x is only checked against 0.
    int row = (y - HeaderHeight) / RowHeight;
    return row < items_.Count() ? items_.Item(row) : nullptr;
}

TRect TListView::ItemRect(const TListItem* item) const {
    if (!item) return {};
    if (auto* p = ListPeer()) return p->ItemRect(item->Index());
    int top = HeaderHeight + item->Index() * RowHeight;
    return {0, top, Width(), top + RowHeight};
}
