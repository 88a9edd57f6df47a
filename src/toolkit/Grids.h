#pragma once
// A grid whose cells the program draws. The grid paints into a picture of its own, which the widget
// set shows; its canvas can be measured on at any time.
#include <functional>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Controls.h"

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TDrawGrid : public TWinControl {
public:
    using TWinControl::TWinControl;

    int ColCount = 5, RowCount = 5;
    int FixedCols = 1, FixedRows = 1;
    int DefaultColWidth = 64, DefaultRowHeight = 24;
    bool ScrollBars = true;
    bool GridLines = true;
    TColor FixedColor = 0xD8D8D8;
    TColor CellColor = clWhite;
    // Background of every other non-fixed row (the second, fourth…); clDefault: the cell colour.
    TColor AlternateColor = 0x80000000;
    TColor GridLineColor = 0xC0C0C0;

    int ColWidths(int c) const;
    void SetColWidths(int c, int w);
    int RowHeights(int r) const;
    void SetRowHeights(int r, int h);
    // Sets every row's height.
    void SetDefaultRowHeight(int h);
    TRect CellRect(int col, int row) const;

    std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>
        OnDrawCell;

    TCanvas& Canvas() { return image_.Canvas(); }
    // Paints every cell (backgrounds and lines, then OnDrawCell) into the picture at the grid's size.
    void Paint();
    // The picture, painted first if a repaint is due.
    const TBitmap& Image();
    // Asks for a repaint and tells the widget set; the cells are painted when the picture is next needed,
    // so a hidden grid costs nothing.
    void Invalidate();
    // For the widget set: whether a repaint is due, and the picture as last painted.
    bool PeintureDue() const { return peintureDue_; }
    const TBitmap& ImagePeinte() const { return image_; }

private:
    std::vector<int> colWidths_, rowHeights_;
    TBitmap image_;
    bool peintureDue_ = false;
};
