#pragma once
// Panels, scroll boxes, images and speed buttons.
#include <string>

#include "toolkit/ActnList.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Controls.h"

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;

    TAlignment Alignment = TAlignment::taCenter;
    TPanelBevel BevelOuter = TPanelBevel::bvRaised;
    TPanelBevel BevelInner = TPanelBevel::bvNone;
    int BevelWidth = 1;
};

// A scroll bar of a scrolling control.
struct TControlScrollBar {
    bool Visible = true;
    // Scroll smoothly and follow the thumb while it is dragged.
    bool Smooth = false;
    bool Tracking = false;
    int Increment = 8;
    // Where the view stands in the content; the widget set writes it back as the user scrolls.
    int Position = 0;
    // 0: the extent of the children.
    int Range = 0;
};

class TScrollBox : public TWinControl {
public:
    using TWinControl::TWinControl;

    bool AutoScroll = true;
    TControlScrollBar HorzScrollBar, VertScrollBar;

    // Shows the content from the point (x, y) of it at the top-left corner.
    void ScrollTo(int x, int y) {
        HorzScrollBar.Position = x;
        VertScrollBar.Position = y;
        Notify(TChange::Other);
    }
};

// Shows a picture. Drawing on Canvas() draws on the picture's bitmap; call PictureChanged() afterwards.
class TImage : public TControl {
public:
    using TControl::TControl;

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    void SetPicture(const TPicture& p) {
        picture_ = p;
        PictureChanged();
    }
    TCanvas& Canvas() { return picture_.Bitmap().Canvas(); }
    // Tells the widget set to show the picture again.
    void PictureChanged() { Notify(TChange::Image); }

    bool Stretch = false;
    bool Center = false;
    bool Proportional = false;
    bool Transparent = false;
    bool AutoSize = false;

private:
    TPicture picture_;
};

// A flat button with a picture, outside the tab order.
class TSpeedButton : public TControl, public TActionClient {
public:
    using TControl::TControl;

    // An image id the widget set resolves.
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(const std::string& g);
    bool Flat = false;
    bool Down = false;
    int GroupIndex = 0;

    void Click() override;

protected:
    void ActionChanged(TActionProp what, const std::string& oldCaption) override;

private:
    std::string glyph_;
};
