#pragma once
// Actions: one command shared by menu items, tool buttons and buttons, with its caption, hint, image,
// shortcut and enabled state; changing the action updates every control bound to it.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"

class TAction;
class TActionList;
class TImageList;

// Which property of an action changed (All: the client was just bound to it).
enum class TActionProp { Caption, Hint, ImageIndex, ShortCut, Enabled, Visible, Checked, All };

// A control or menu item that can be bound to an action.
class TActionClient {
public:
    TActionClient() = default;
    TActionClient(const TActionClient&) = delete;
    TActionClient& operator=(const TActionClient&) = delete;
    virtual ~TActionClient();

    TAction* Action() const { return action_; }
    // Binds to the action (null: unbinds) and takes its properties (see FollowAction).
    void SetAction(TAction* action);

protected:
    // What a click on the client does: its own OnClick when it has one, else the action's execution.
    void ClickOrExecute(TObject* sender, const TNotifyEvent& onClick);
    // Takes the changed property from the action. oldCaption is the action's caption before the change.
    virtual void ActionChanged(TActionProp what, const std::string& oldCaption) = 0;

private:
    friend class TAction;
    TAction* action_ = nullptr;
};

class TAction : public TComponent {
public:
    using TComponent::TComponent;
    ~TAction() override;

    TActionList* ActionList() const { return list_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Runs OnExecute with the action as sender when the action is enabled; gives whether it ran.
    bool Execute();

    const std::vector<TActionClient*>& Clients() const { return clients_; }

private:
    friend class TActionClient;
    friend class TActionList;
    void Changed(TActionProp what, const std::string& oldCaption = {});

    TActionList* list_ = nullptr;
    std::string caption_, hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    bool enabled_ = true, visible_ = true, checked_ = false;
    std::vector<TActionClient*> clients_;
};

class TActionList : public TComponent {
public:
    using TComponent::TComponent;

    TImageList* Images = nullptr;

    // A new action, last in the list, owned by the list (its Owner is the list's owner).
    TAction& Add(const std::string& name);
    int Count() const { return static_cast<int>(actions_.size()); }
    TAction* Item(int i) const { return actions_.at(i).get(); }
    TAction* Find(const std::string& name) const;

    // Executes the first enabled action, in list order, whose shortcut is sc; gives whether one ran.
    bool IsShortCut(TShortCut sc);

private:
    std::vector<std::unique_ptr<TAction>> actions_;
};

// The usual way a client follows its action: on binding it takes the caption, hint, image and shortcut
// unless it has its own, and always the enabled and visible states; afterwards each change of the action
// is copied, the caption only while the client still shows the action's previous caption.
template <class C>
void FollowAction(C& c, const TAction& a, TActionProp what, const std::string& oldCaption) {
    bool all = what == TActionProp::All;
    if (what == TActionProp::Caption && c.Caption() == oldCaption) c.SetCaption(a.Caption());
    if (all && c.Caption().empty()) c.SetCaption(a.Caption());
    if (what == TActionProp::Hint || (all && c.Hint().empty())) c.SetHint(a.Hint());
    if (what == TActionProp::Enabled || all) c.SetEnabled(a.Enabled());
    if (what == TActionProp::Visible || all) c.SetVisible(a.Visible());
    if constexpr (requires { c.SetImageIndex(0); }) {
        if (what == TActionProp::ImageIndex || (all && c.ImageIndex() < 0)) c.SetImageIndex(a.ImageIndex());
    }
    if constexpr (requires { c.SetShortCut(TShortCut{}); }) {
        if (what == TActionProp::ShortCut || (all && c.ShortCut() == scNone)) c.SetShortCut(a.ShortCut());
    }
    if constexpr (requires { c.SetChecked(false); }) {
        if (what == TActionProp::Checked || all) c.SetChecked(a.Checked());
    }
}
