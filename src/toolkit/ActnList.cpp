/*
 * Keeps actions and their bound clients pointing at each other: binding adds the client to the
 * action's list and removing it takes it out, while a dying action clears its clients' pointers.
 * Each setter that changes a value sends the change to every client still bound. Execution runs
 * OnUpdate before checking Enabled. The list owns its actions and runs shortcuts through them.
 */
#include "toolkit/ActnList.h"

#include <algorithm>

TActionClient::~TActionClient() {
    SetAction(nullptr);
}

void TActionClient::SetAction(TAction* action) {
    if (action == action_) return;
    // Unlisting from the old action first means that action's later changes or destruction never
    // reach this client.
    if (action_) std::erase(action_->clients_, this);
    action_ = action;
    if (action_) {
        action_->clients_.push_back(this);
        ActionChanged(TActionProp::All, action_->caption_);
    }
}

void TActionClient::ClickOrExecute(TObject* sender, const TNotifyEvent& onClick) {
    if (onClick)
        onClick(sender);
    else if (action_)
        action_->Execute();
}

TAction::~TAction() {
    // Clearing the back-pointer lets a client outliving its action unbind without touching it.
    for (TActionClient* c : clients_)
        c->action_ = nullptr;
}

void TAction::Changed(TActionProp what, const std::string& oldCaption) {
    // A client may unbind itself while it follows the change.
    auto clients = clients_;
    // A client unbound by an earlier client's callback is no longer in clients_, so it is skipped.
    for (TActionClient* c : clients)
        if (std::find(clients_.begin(), clients_.end(), c) != clients_.end())
            c->ActionChanged(what, oldCaption);
}

void TAction::SetCaption(const std::string& v) {
    if (v == caption_) return;
    // Clients compare their caption with the old one to decide whether to follow the change.
    std::string old = caption_;
    caption_ = v;
    Changed(TActionProp::Caption, old);
}

void TAction::SetHint(const std::string& v) {
    if (v == hint_) return;
    hint_ = v;
    Changed(TActionProp::Hint);
}

void TAction::SetImageIndex(int v) {
    if (v == imageIndex_) return;
    imageIndex_ = v;
    Changed(TActionProp::ImageIndex);
}

void TAction::SetShortCut(TShortCut v) {
    if (v == shortCut_) return;
    shortCut_ = v;
    Changed(TActionProp::ShortCut);
}

void TAction::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed(TActionProp::Enabled);
}

void TAction::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed(TActionProp::Visible);
}

void TAction::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed(TActionProp::Checked);
}

bool TAction::Execute() {
    // OnUpdate may change enabled_, so it runs before the check.
    if (OnUpdate) OnUpdate(this);
    if (!enabled_) return false;
    if (OnExecute) OnExecute(this);
    return true;
}

TAction& TActionList::Add(const std::string& name) {
    auto a = std::make_unique<TAction>(Owner);
    a->Name = name;
    a->list_ = this;
    actions_.push_back(std::move(a));
    return *actions_.back();
}

TAction* TActionList::Find(const std::string& name) const {
    for (auto& a : actions_)
        if (a->Name == name) return a.get();
    return nullptr;
}

bool TActionList::IsShortCut(TShortCut sc) {
    if (sc == scNone) return false;
    for (auto& a : actions_) {
        if (a->ShortCut() != sc) continue;
        if (a->OnUpdate) a->OnUpdate(a.get());
        // A disabled match does not end the search; a later action with the same shortcut is
        // tried. An enabled match sees OnUpdate twice, here and in Execute.
        if (a->Enabled()) return a->Execute();
    }
    return false;
}
