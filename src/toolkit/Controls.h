#pragma once
// Controls of the component layer: plain objects holding the state the program reads and writes,
// with their events as std::function members. A widget set shows them through a peer.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"

class TWinControl;
class TPopupMenu;

// What changed on a control, for its peer to follow.
enum class TChange {
    Bounds,
    Visible,
    Enabled,
    Caption,
    Hint,
    Color,
    Font,
    Image,
    ReadOnly,
    PopupMenu,
    Cursor,
    Other
};

class TControl;

// The widget set's side of one control. Every query has a headless default.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void Changed(TChange) {}
    virtual void SetFocus() {}
    // Client point of the control to screen coordinates.
    virtual TPoint ClientToScreen(TPoint p) const { return p; }
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr) : Owner(owner) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;
    TComponent* Owner = nullptr;
    intptr_t Tag = 0;
};

enum class TCursor { crDefault, crHandPoint, crDrag, crNoDrop, crHourGlass };

class TControl : public TComponent {
public:
    // The parent, when given, owns the new control (see TWinControl::Add).
    explicit TControl(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetBounds(int left, int top, int width, int height);
    // Client area: the same as the bounds for every control but forms (see TForm).
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

    TAlign Align = TAlign::alNone;
    TAnchors Anchors = akLeft | akTop;
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    bool ShowHint = false;
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor = true;
    // The font; after changing it, call FontChanged(). ParentFont makes the control follow its parent's font.
    TFont Font;
    bool ParentFont = true;
    void FontChanged();
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* m);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    TDragMode DragMode = TDragMode::dmManual;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TKeyEvent OnKeyDown;

    // What the widget set calls when the user acts; each runs the matching event, if any.
    virtual void Click();
    void DblClick();
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Gives whether the control accepts the drop (refused when it has no drag-over handler).
    bool DragOver(TObject* source, int x, int y, TDragState state);
    void DragDrop(TObject* source, int x, int y);

    bool Focused() const;
    void SetFocus();
    TPoint ClientToScreen(TPoint p) const { return peer_ ? peer_->ClientToScreen(p) : p; }

    TControlPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TControlPeer> peer);

protected:
    void Notify(TChange c) {
        if (peer_) peer_->Changed(c);
    }

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    std::string caption_, hint_;
    TColor color_ = 0x80000000; // the widget set's default background
    TPopupMenu* popupMenu_ = nullptr;
    TCursor cursor_ = TCursor::crDefault;
    std::unique_ptr<TControlPeer> peer_;
};

constexpr TColor clDefault = 0x80000000;

// A control that holds other controls; it owns them.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    // Creates a child control owned by this one; owner is the form, or this control.
    template <class T, class... Args> T& Add(const std::string& name, Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        ref.Name = name;
        Adopt(std::move(c));
        return ref;
    }
    void Adopt(std::unique_ptr<TControl> c);
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return children_; }
    // Depth-first search of the children by name.
    TControl* FindChild(const std::string& name) const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Focus order among the siblings (equal values keep the order of creation).
    int TabOrder = 0;
    bool TabStop = true;

private:
    std::vector<std::unique_ptr<TControl>> children_;
};

// The font a control shows: its own, or the one of the nearest parent that has its own.
const TFont& PoliceEffective(const TControl& c);

// The control that has the keyboard focus, kept by the widget set (or by tests, headless).
TControl* FocusedControl();
void SetFocusedControl(TControl* c);
// Moves the focus to c, running OnExit of the control that loses it and OnEnter of c; SetFocus does the
// same and also tells the peer, the widget set calls this when the user moves the focus.
void FocusFromWidget(TControl* c);
