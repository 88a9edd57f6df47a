/*
 * Holds a tree of menu items, each owning its sub-items, under a root item owned by a TMenu that
 * marks it as its own. Setters skip unchanged values and tell the item's widget-set peer what
 * changed. Shortcut lookup walks the tree depth-first and clicks the first usable match.
 */
#include "toolkit/Menus.h"

#include "toolkit/WidgetSet.h"

TMenuItem::~TMenuItem() = default;

void TMenuItem::Notify(TChange c) {
    if (peer_) peer_->Changed(c);
}

void TMenuItem::SetCaption(const std::string& v) {
    if (v == caption_) return;
    caption_ = v;
    Notify(TChange::Caption);
}

void TMenuItem::SetHint(const std::string& v) {
    if (v == hint_) return;
    hint_ = v;
    Notify(TChange::Hint);
}

void TMenuItem::SetImageIndex(int v) {
    if (v == imageIndex_) return;
    imageIndex_ = v;
    Notify(TChange::Image);
}

void TMenuItem::SetBitmap(const std::string& v) {
    if (v == bitmap_) return;
    bitmap_ = v;
    Notify(TChange::Image);
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(TChange::Visible);
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(TChange::Enabled);
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Notify(TChange::Other);
}

void TMenuItem::SetShortCut(TShortCut v) {
    if (v == shortCut_) return;
    shortCut_ = v;
    Notify(TChange::Other);
}

TMenuItem& TMenuItem::Add(const std::string& name, const std::string& caption) {
    auto item = std::make_unique<TMenuItem>(Owner);
    item->Name = name;
    // The caption is set directly: the new item has no peer yet, and the parent reports the added
    // child through its own notification.
    item->caption_ = caption;
    item->parent_ = this;
    items_.push_back(std::move(item));
    Notify(TChange::Other);
    return *items_.back();
}

void TMenuItem::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Notify(TChange::Other);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == item) return i;
    return -1;
}

TMenu* TMenuItem::Menu() const {
    const TMenuItem* i = this;
    while (i->parent_)
        i = i->parent_;
    // Only the root item has menu_, set by TMenu's constructor, so the walk to the root finds the
    // menu, or null for a tree that no menu holds.
    return i->menu_;
}

TMenuItem* TMenuItem::Find(const std::string& name) const {
    for (auto& i : items_) {
        // Each sub-item's subtree is searched before its next sibling.
        if (i->Name == name) return i.get();
        if (TMenuItem* f = i->Find(name)) return f;
    }
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc) const {
    for (auto& i : items_) {
        // Skipping here also skips the whole subtree, so a shortcut under a hidden or disabled
        // submenu is never found. Separators never match, but their sub-items are searched.
        if (!i->Visible() || !i->Enabled()) continue;
        if (i->ShortCut() == sc && !i->IsLine()) return i.get();
        if (TMenuItem* f = i->FindShortCut(sc)) return f;
    }
    return nullptr;
}

void TMenuItem::Click() {
    // A disabled item does nothing, whatever OnClick or action it has.
    if (!enabled_) return;
    ClickOrExecute(this, OnClick);
}

void TMenuItem::ActionChanged(TActionProp what, const std::string& oldCaption) {
    FollowAction(*this, *Action(), what, oldCaption);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(owner)) {
    items_->menu_ = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TShortCut sc) {
    // scNone never matches, so items without a shortcut are never clicked from here.
    if (sc == scNone) return false;
    TMenuItem* i = items_->FindShortCut(sc);
    if (!i) return false;
    i->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y) {
    RequireWidgetSet("TPopupMenu::Popup").Popup(*this, x, y);
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::DoClose() {
    if (OnClose) OnClose(this);
}
