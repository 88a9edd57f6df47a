// Radio buttons, check boxes, the drawn grid and the tool bar's buttons.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Headless.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/Grids.h"
#include "toolkit/StdCtrls.h"

namespace {

using ControlesTest = TestFenetres;

// Checking a radio button unchecks only the buttons sharing its parent. Ailleurs lives in the
// group box, so it stays checked. The recorded order shows that the sibling is unchecked
// (Materiel-) before the clicked button reports Alimentation+.
TEST_F(ControlesTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    TForm f;
    auto& materiel = f.Add<TRadioButton>("Materiel");
    auto& alimentation = f.Add<TRadioButton>("Alimentation");
    auto& groupe = f.Add<TGroupBox>("Groupe");
    auto& ailleurs = groupe.Add<TRadioButton>("Ailleurs");
    std::vector<std::string> changes;
    for (TRadioButton* r : {&materiel, &alimentation, &ailleurs})
        r->OnChange = [&changes, r](TObject*) { changes.push_back(r->Name + (r->Checked() ? "+" : "-")); };
    materiel.SetChecked(true);
    ailleurs.SetChecked(true);
    Clique(alimentation);
    EXPECT_FALSE(materiel.Checked());
    EXPECT_TRUE(alimentation.Checked());
    EXPECT_TRUE(ailleurs.Checked());
    EXPECT_EQ(changes, (std::vector<std::string>{"Materiel+", "Ailleurs+", "Materiel-", "Alimentation+"}));
    // Clicking a radio button that is already checked fires no OnChange.
    Clique(alimentation); // already checked: no change
    EXPECT_EQ(changes.size(), 4u);
}

// Two clicks toggle the box on and back off, firing OnChange twice. SetChecked(false) then finds
// it already unchecked and fires nothing, so the count stays 2.
TEST_F(ControlesTest, CheckBoxToggles) {
    TForm f;
    auto& c = f.Add<TCheckBox>("c");
    int changes = 0;
    c.OnChange = [&](TObject*) { ++changes; };
    Clique(c);
    Clique(c);
    c.SetChecked(false);
    EXPECT_FALSE(c.Checked());
    EXPECT_EQ(changes, 2);
}

// Cells are painted row by row, left to right, with column 0 and row 0 fixed. Cell (1,2) starts at
// x 30 (column 0 is 30 wide) and y 40 (two rows of 20). Its rectangle stops one pixel short of the
// next cell, at 54 and 59.
TEST(GridTest, PaintDrawsEveryCellWithItsRectangleAndColours) {
    TDrawGrid g;
    g.ColCount = 3;
    g.RowCount = 4;
    g.SetDefaultRowHeight(20);
    g.SetColWidths(0, 30);
    g.DefaultColWidth = 25;
    g.SetBounds(0, 0, 80, 80);
    g.AlternateColor = 0xE0FFFF;
    std::vector<std::string> cells;
    g.OnDrawCell = [&](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        if (c == 1 && r == 2) {
            EXPECT_EQ(rect, (TRect{30, 40, 54, 59}));
        }
        cells.push_back(std::to_string(c) + std::to_string(r) + ((st & gdFixed) ? "f" : ""));
    };
    g.Paint();
    EXPECT_EQ(cells, (std::vector<std::string>{"00f", "10f", "20f", "01f", "11", "21", "02f", "12", "22",
                                               "03f", "13", "23"}));
    // Pixels at y 25 and y 45 lie in rows 1 and 2, which must get CellColor and AlternateColor
    // respectively.
    EXPECT_EQ(g.Image().Pixel(35, 25), g.CellColor); // row 1: normal colour
    EXPECT_EQ(g.Image().Pixel(35, 45), 0xE0FFFFu);   // row 2: alternate colour
    EXPECT_EQ(g.Image().Pixel(5, 45), g.FixedColor);
    EXPECT_GT(g.Canvas().TextHeight("H"), 0); // measurable outside a paint too
}

// Invalidate only marks the picture as stale. The next Image() paints all 2×2 cells once, and
// later reads reuse that picture until Invalidate is called again.
TEST(GridTest, ARepaintAskedForIsDoneOnceWhenThePictureIsNextRead) {
    TDrawGrid g;
    g.ColCount = 2;
    g.RowCount = 2;
    g.SetBounds(0, 0, 100, 50);
    int cellules = 0;
    bool echoue = false;
    g.OnDrawCell = [&](TObject*, int, int, const TRect&, TGridDrawState) {
        ++cellules;
        if (echoue) throw std::runtime_error("cellule");
    };
    g.Invalidate();
    EXPECT_EQ(cellules, 0) << "nothing painted until the picture is needed";
    EXPECT_EQ(g.Image().Width(), 100);
    EXPECT_EQ(cellules, 4);
    g.Image();
    EXPECT_EQ(cellules, 4) << "read again, the picture is not repainted";
    g.SetWidth(60);
    g.Invalidate();
    EXPECT_EQ(g.Image().Width(), 60);
    EXPECT_EQ(cellules, 8);
    // A failing cell is reported to the reader once; the next read gives the picture as it stands.
    echoue = true;
    g.Invalidate();
    EXPECT_THROW(g.Image(), std::runtime_error);
    EXPECT_NO_THROW(g.Image());
    EXPECT_EQ(cellules, 9);
}

// A separator still counts as a button in insertion order, but clicking it does not call its
// OnClick.
TEST(ToolBarTest, ButtonsInOrderAndSeparatorsDoNothing) {
    TToolBar b;
    auto& q = b.Add<TToolButton>("ToolQuitter");
    auto& s = b.Add<TToolButton>("Sep1");
    s.SetStyle(TToolButtonStyle::tbsSeparator);
    s.SetWidth(8);
    int clicks = 0;
    s.OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(b.ButtonCount(), 2);
    EXPECT_EQ(b.Buttons(0), &q);
    EXPECT_TRUE(b.Buttons(1)->IsSeparator());
    s.Click();
    EXPECT_EQ(clicks, 0);
}

} // namespace
