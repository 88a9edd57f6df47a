/*
 * Lays out and paints a grid of program-drawn cells into its own bitmap. Per-column and per-row
 * size vectors, where a negative entry means the default, feed CellRect. Invalidate only marks a
 * repaint as due, and Image paints when the picture is asked for.
 */
#include "toolkit/Grids.h"

int TDrawGrid::ColWidths(int c) const {
    return c >= 0 && c < static_cast<int>(colWidths_.size()) && colWidths_[c] >= 0 ? colWidths_[c]
                                                                                   : DefaultColWidth;
}

void TDrawGrid::SetColWidths(int c, int w) {
    if (c < 0) return;
    // Padding with -1 keeps the new slots at the default: SetColWidths(3, 100) on an empty vector
    // gives {-1, -1, -1, 100}.
    if (c >= static_cast<int>(colWidths_.size())) colWidths_.resize(c + 1, -1);
    colWidths_[c] = w;
}

int TDrawGrid::RowHeights(int r) const {
    return r >= 0 && r < static_cast<int>(rowHeights_.size()) && rowHeights_[r] >= 0 ? rowHeights_[r]
                                                                                     : DefaultRowHeight;
}

void TDrawGrid::SetRowHeights(int r, int h) {
    if (r < 0) return;
    if (r >= static_cast<int>(rowHeights_.size())) rowHeights_.resize(r + 1, -1);
    rowHeights_[r] = h;
}

void TDrawGrid::SetDefaultRowHeight(int h) {
    DefaultRowHeight = h;
    // Dropping the per-row heights makes every row follow the new default; column widths are kept.
    rowHeights_.clear();
}

TRect TDrawGrid::CellRect(int col, int row) const {
    int left = 0, top = 0;
    // With the defaults and grid lines, CellRect(2, 1) is {128, 24, 191, 47}: two 64-pixel columns
    // and one 24-pixel row come before it, and the line pixel is taken off.
    for (int c = 0; c < col; ++c)
        left += ColWidths(c);
    for (int r = 0; r < row; ++r)
        top += RowHeights(r);
    // The grid line takes the last pixel column and row of each cell.
    int line = GridLines ? 1 : 0;
    return {left, top, left + ColWidths(col) - line, top + RowHeights(row) - line};
}

void TDrawGrid::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    // Cleared first: a failing OnDrawCell is reported once, not at every read of the picture.
    peintureDue_ = false;
    if (image_.Width() != Width() || image_.Height() != Height()) image_.SetSize(Width(), Height());
    TCanvas& cv = image_.Canvas();
    cv.ResetState();
    const TFont& police = PoliceEffective(*this);
    cv.Font = police;
    cv.Brush.Style = TBrushStyle::bsSolid;
    cv.Brush.Color = GridLineColor;
    // The whole picture takes the line colour first. With GridLines on, each cell is then filled
    // one pixel short, so the uncovered edges show as the lines.
    cv.FillRect({0, 0, Width(), Height()});
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            TRect rect = CellRect(c, r);
            bool fixed = r < FixedRows || c < FixedCols;
            TColor back = CellColor;
            if (fixed)
                back = FixedColor;
            else if (AlternateColor != 0x80000000 && (r - FixedRows) % 2 == 1)
                back = AlternateColor;
            cv.Brush.Style = TBrushStyle::bsSolid;
            cv.Brush.Color = back;
            cv.FillRect(rect);
            if (OnDrawCell) {
                // The font is restored before every cell, so a handler's font changes do not carry
                // into the next one.
                cv.Font = police;
                OnDrawCell(this, c, r, rect, fixed ? TGridDrawState(gdFixed) : 0u);
            }
        }
    // Measured on between paints, the canvas has the grid's font.
    cv.Font = police;
}

const TBitmap& TDrawGrid::Image() {
    if (peintureDue_) Paint();
    return image_;
}

void TDrawGrid::Invalidate() {
    peintureDue_ = true;
    Notify(TChange::Image);
}
