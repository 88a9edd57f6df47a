#pragma once
// Tool bar, tool buttons and status bar (the tree and list views have their own headers).
#include <string>
#include <vector>

#include "toolkit/ActnList.h"
#include "toolkit/Controls.h"

class TImageList;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A button of a tool bar; separators and dividers use their Width as the gap.
class TToolButton : public TControl, public TActionClient {
public:
    using TControl::TControl;

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle s);
    bool IsSeparator() const {
        return style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider;
    }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    bool Down = false;

    void Click() override;

protected:
    void ActionChanged(TActionProp what, const std::string& oldCaption) override;

private:
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
    int imageIndex_ = -1;
};

// Its buttons are its children, left to right in the order they were added.
class TToolBar : public TWinControl {
public:
    using TWinControl::TWinControl;

    TImageList* Images = nullptr;
    bool ShowCaptions = false;
    int ButtonHeight = 22;
    int ButtonWidth = 23;
    bool Flat = true;

    int ButtonCount() const;
    TToolButton* Buttons(int i) const;
};

struct TStatusPanel {
    std::string Text;
    int Width = 50;
};

class TStatusBar : public TWinControl {
public:
    using TWinControl::TWinControl;

    // With SimplePanel, the bar shows SimpleText alone; otherwise its panels.
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& s);
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v);
    std::vector<TStatusPanel> Panels;
    // Shows the hint of the control under the mouse.
    bool AutoHint = false;

private:
    std::string simpleText_;
    bool simplePanel_ = true;
};
