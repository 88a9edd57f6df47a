/*
 * Holds the control state changes and the keyboard focus. A single file-scope pointer records the
 * focused control and is shared by Focused, FocusFromWidget and the destructor. Each setter
 * compares before storing and notifies the peer only on a real change, and each event method runs
 * its handler only when one is set. Parents own their children through unique_ptr, taken in by
 * Adopt.
 */
#include "toolkit/Controls.h"

namespace {
TControl* focused = nullptr;
}

TControl* FocusedControl() {
    return focused;
}
void SetFocusedControl(TControl* c) {
    focused = c;
}

TControl::~TControl() {
    // Clearing the pointer here keeps FocusedControl from returning a destroyed control.
    if (focused == this) focused = nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(TChange::Bounds);
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(TChange::Visible);
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(TChange::Enabled);
}

void TControl::SetCaption(const std::string& v) {
    if (v == caption_) return;
    caption_ = v;
    Notify(TChange::Caption);
}

void TControl::SetHint(const std::string& v) {
    if (v == hint_) return;
    hint_ = v;
    Notify(TChange::Hint);
}

void TControl::SetColor(TColor v) {
    if (v == color_) return;
    color_ = v;
    // Giving a colour explicitly stops the control from following its parent's colour.
    ParentColor = false;
    Notify(TChange::Color);
}

const TFont& PoliceEffective(const TControl& c) {
    // Climbs while the control follows its parent. A label with ParentFont inside a panel whose
    // ParentFont is false gets the panel's font; a root that still has ParentFont gives its own
    // Font.
    const TControl* p = &c;
    while (p->ParentFont && p->Parent())
        p = p->Parent();
    return p->Font;
}

void TControl::FontChanged() {
    // Clears ParentFont so the font just edited is the one shown, not the parent's.
    ParentFont = false;
    Notify(TChange::Font);
}

void TControl::SetPopupMenu(TPopupMenu* m) {
    if (m == popupMenu_) return;
    popupMenu_ = m;
    Notify(TChange::PopupMenu);
}

void TControl::SetCursor(TCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Notify(TChange::Cursor);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

bool TControl::DragOver(TObject* source, int x, int y, TDragState state) {
    bool accept = false;
    if (OnDragOver) {
        accept = true; // as in the usual toolkits, a handler starts from acceptance
        OnDragOver(this, source, x, y, state, accept);
    }
    return accept;
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

bool TControl::Focused() const {
    return focused == this;
}

void FocusFromWidget(TControl* c) {
    if (c == focused) return;
    TControl* old = focused;
    // The new focus is recorded before either handler runs, so OnExit already sees c through
    // FocusedControl.
    focused = c;
    if (auto* w = dynamic_cast<TWinControl*>(old); w && w->OnExit) w->OnExit(w);
    if (focused != c) return; // the exit handler moved the focus elsewhere
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->OnEnter) w->OnEnter(w);
}

void TControl::SetFocus() {
    FocusFromWidget(this);
    if (peer_) peer_->SetFocus();
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
    peer_ = std::move(peer);
}

void TWinControl::Adopt(std::unique_ptr<TControl> c) {
    c->parent_ = this;
    // An owner given at construction, such as a form, is kept; only an unowned child becomes owned
    // by its parent.
    if (!c->Owner) c->Owner = this;
    children_.push_back(std::move(c));
}

TControl* TWinControl::FindChild(const std::string& name) const {
    for (auto& c : children_) {
        // A child's name is checked before its own subtree is searched, so with duplicate names
        // the first match in depth-first order wins.
        if (c->Name == name) return c.get();
        if (auto* w = dynamic_cast<TWinControl*>(c.get()))
            if (auto* f = w->FindChild(name)) return f;
    }
    return nullptr;
}
