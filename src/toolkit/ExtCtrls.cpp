/*
 * Changes the speed button's glyph and notifies the widget set only when the id differs, hands
 * clicks to ClickOrExecute with OnClick, and follows its action through FollowAction.
 */
#include "toolkit/ExtCtrls.h"

void TSpeedButton::SetGlyph(const std::string& g) {
    if (g == glyph_) return;
    glyph_ = g;
    Notify(TChange::Image);
}

void TSpeedButton::Click() {
    ClickOrExecute(this, OnClick);
}

void TSpeedButton::ActionChanged(TActionProp what, const std::string& oldCaption) {
    FollowAction(*this, *Action(), what, oldCaption);
}
