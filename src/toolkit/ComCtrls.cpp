/*
 * The setters here store a new value and tell the peer only when it differs, so assigning the same
 * value twice sends no notification. Buttons are not stored apart; the tool bar finds them by
 * scanning its children.
 */
#include "toolkit/ComCtrls.h"

void TToolButton::SetStyle(TToolButtonStyle s) {
    if (s == style_) return;
    style_ = s;
    Notify(TChange::Other);
}

void TToolButton::SetImageIndex(int i) {
    if (i == imageIndex_) return;
    imageIndex_ = i;
    Notify(TChange::Image);
}

void TToolButton::Click() {
    // Separators and dividers take no click: neither OnClick nor an action runs.
    if (IsSeparator()) return;
    ClickOrExecute(this, OnClick);
}

void TToolButton::ActionChanged(TActionProp what, const std::string& oldCaption) {
    FollowAction(*this, *Action(), what, oldCaption);
}

int TToolBar::ButtonCount() const {
    int n = 0;
    for (auto& c : Controls())
        if (dynamic_cast<TToolButton*>(c.get())) ++n;
    return n;
}

TToolButton* TToolBar::Buttons(int i) const {
    // The index counts tool buttons only and skips other children, so a negative or too large
    // index gives null.
    for (auto& c : Controls())
        if (auto* b = dynamic_cast<TToolButton*>(c.get()))
            if (i-- == 0) return b;
    return nullptr;
}

void TStatusBar::SetSimpleText(const std::string& s) {
    if (s == simpleText_) return;
    simpleText_ = s;
    Notify(TChange::Caption);
}

void TStatusBar::SetSimplePanel(bool v) {
    if (v == simplePanel_) return;
    simplePanel_ = v;
    Notify(TChange::Other);
}
