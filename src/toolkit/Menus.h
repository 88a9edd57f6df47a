#pragma once
// Menus: items with a caption ("-" for a separator), image, shortcut and sub-items, the main menu of a
// form and popup menus. An item bound to an action shows its caption, image, hint and state.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ActnList.h"
#include "toolkit/Controls.h"

class TMenu;
class TImageList;

class TMenuItem : public TComponent, public TActionClient {
public:
    explicit TMenuItem(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool IsLine() const { return caption_ == "-"; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    // A picture of the item's own (an image id the widget set resolves), shown instead of ImageIndex's.
    const std::string& Bitmap() const { return bitmap_; }
    void SetBitmap(const std::string& v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut v);

    TNotifyEvent OnClick;

    // The sub-items.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Item(int i) const { return items_.at(i).get(); }
    TMenuItem* operator[](int i) const { return Item(i); }
    // A new last sub-item; "-" makes a separator.
    TMenuItem& Add(const std::string& name, const std::string& caption = {});
    TMenuItem& AddSeparator() { return Add({}, "-"); }
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    // The menu this item belongs to (null for an item outside any menu).
    TMenu* Menu() const;
    // Depth-first search of the sub-items.
    TMenuItem* Find(const std::string& name) const;
    // The first visible and enabled item below this one whose shortcut is sc.
    TMenuItem* FindShortCut(TShortCut sc) const;

    // What the widget set calls when the item is chosen: OnClick, or the action's execution.
    void Click();

    TControlPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TControlPeer> peer) { peer_ = std::move(peer); }

protected:
    void ActionChanged(TActionProp what, const std::string& oldCaption) override;

private:
    friend class TMenu;
    void Notify(TChange c);

    std::string caption_, hint_, bitmap_;
    int imageIndex_ = -1;
    bool visible_ = true, enabled_ = true, checked_ = false;
    TShortCut shortCut_ = scNone;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item only
    std::vector<std::unique_ptr<TMenuItem>> items_;
    std::unique_ptr<TControlPeer> peer_;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner = nullptr);
    ~TMenu() override;

    // The root item, holding the top-level items.
    TMenuItem& Items() { return *items_; }
    const TMenuItem& Items() const { return *items_; }
    TImageList* Images = nullptr;

    // Clicks the first visible, enabled item whose shortcut is sc; gives whether there was one.
    bool IsShortCut(TShortCut sc);

private:
    std::unique_ptr<TMenuItem> items_;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;

    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;
    // The control whose right click opened the menu (set by the widget set).
    TComponent* PopupComponent = nullptr;

    // Asks the widget set to open the menu at the screen point.
    void Popup(int x, int y);
    // Called by the widget set just before the menu opens: runs OnPopup.
    void DoPopup();
    // Called by the widget set when the menu has closed.
    void DoClose();
};
