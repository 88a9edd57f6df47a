// The layout of children by alignment and anchors, without a display.
#include <gtest/gtest.h>

#include <map>

#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Disposition.h"

namespace {

// Cas pairs a parent with the anchoring record of each child that Ajoute adds, so that Dispose can
// look the record up by the control's address. The tests' numbers are consistent with 400 by 300
// being the parent size the rectangles were laid out against: "droite" ends 20 short of 400, and
// again 20 short of 500.
struct Cas {
    TWinControl parent;
    std::map<const TControl*, TAncrage> ancrages;

    TControl& Ajoute(const char* nom, TAlign a, TRect b, TAnchors anc = akLeft | akTop) {
        TControl& c = parent.Add<TControl>(nom);
        c.Align = a;
        c.Anchors = anc;
        c.SetBounds(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
        // The record takes the requested rectangle and 400 by 300, whatever that control's align
        // is.
        ancrages[&c] = {b, 400, 300};
        return c;
    }
    // The lookup given to the layout uses ancrages.at, so a child not added through Ajoute would
    // throw std::out_of_range. Results are keyed by Name, so two children with one name would
    // leave only the later rectangle.
    std::map<std::string, TRect> Dispose(int l, int h) {
        std::map<std::string, TRect> r;
        // The leading :: reaches the free Dispose, which this member of the same name would
        // otherwise hide.
        for (auto& p : ::Dispose(
                 parent, l, h, [&](const TControl& c) { return ancrages.at(&c); },
                 [](const TControl&) { return true; }))
            r[p.Controle->Name] = p.Rect;
        return r;
    }
};

TEST(Layout, AlignedControlsTakeTheirEdgesInOrderThenTheRest) {
    Cas c;
    c.Ajoute("centre", TAlign::alClient, {});
    c.Ajoute("droite", TAlign::alRight, {0, 0, 100, 0});
    c.Ajoute("haut", TAlign::alTop, {0, 0, 0, 26});
    c.Ajoute("bas", TAlign::alBottom, {0, 0, 0, 23});
    c.Ajoute("haut2", TAlign::alTop, {0, 0, 0, 10});
    auto r = c.Dispose(400, 300);
    EXPECT_EQ(r["haut"], (TRect{0, 0, 400, 26}));
    EXPECT_EQ(r["haut2"], (TRect{0, 26, 400, 36}));
    EXPECT_EQ(r["bas"], (TRect{0, 277, 400, 300}));
    EXPECT_EQ(r["droite"], (TRect{300, 36, 400, 277}));
    EXPECT_EQ(r["centre"], (TRect{0, 36, 300, 277}));
    // Too small a parent: the aligned controls keep their size, the client one shrinks to nothing.
    r = c.Dispose(80, 40);
    // At 80 by 40, "droite" keeps 100 of width, more than the parent has. The client area would be
    // 80-100 = -20 wide, and it comes out as 0.
    EXPECT_EQ(r["haut"].Height(), 26);
    EXPECT_EQ(r["droite"].Width(), 100);
    EXPECT_EQ(r["centre"].Width(), 0);
}

// A right-anchored edge keeps its distance to the right: 400-380 = 20 gives 500-20 = 480. Both
// side anchors stretch "large" from 390 to 490. Bottom keeps 300-290 = 10, so the bottom is 400-10
// = 390.
TEST(Layout, AnchorsKeepTheDistancesToTheEdges) {
    Cas c;
    c.Ajoute("fixe", TAlign::alNone, {10, 10, 60, 30});
    c.Ajoute("droite", TAlign::alNone, {320, 10, 380, 30}, akTop | akRight);
    c.Ajoute("large", TAlign::alNone, {10, 40, 390, 60}, akLeft | akRight | akTop);
    c.Ajoute("coin", TAlign::alNone, {320, 260, 380, 290}, akRight | akBottom);
    c.Ajoute("libre", TAlign::alNone, {100, 100, 120, 120}, 0);
    auto r = c.Dispose(500, 400);
    EXPECT_EQ(r["fixe"], (TRect{10, 10, 60, 30}));
    EXPECT_EQ(r["droite"], (TRect{420, 10, 480, 30}));
    EXPECT_EQ(r["large"], (TRect{10, 40, 490, 60}));
    EXPECT_EQ(r["coin"], (TRect{420, 360, 480, 390}));
    // With no anchors, each edge moves by half the parent's growth: the parent grows by 100 both
    // ways, so 100+50 = 150 on both axes.
    EXPECT_EQ(r["libre"], (TRect{150, 150, 170, 170})) << "without anchors it keeps its place in proportion";
}

// Per the expected rectangle, the two bevels inset the client area by 2 on every side: 300 by 200
// leaves 2..298 by 2..198. MaxWidth then cuts the width to 100, so the right edge is 2+100 = 102.
TEST(Layout, ConstraintsAndBevelsCount) {
    TPanel p;
    p.BevelOuter = TPanelBevel::bvRaised;
    p.BevelInner = TPanelBevel::bvLowered;
    TControl& c = p.Add<TControl>("c");
    c.Align = TAlign::alClient;
    c.MaxWidth = 100;
    auto r = Dispose(
        p, 300, 200, [](const TControl&) { return TAncrage{}; }, [](const TControl&) { return true; });
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Rect, (TRect{2, 2, 102, 198}));
}

// The 22-high buttons sit at (26-22)/2 = 2 in the 26-high bar. The separator is 31-23 = 8 wide,
// and the hidden "b" gives no rectangle, so 4 buttons yield 3, and "c" follows the separator at
// 31.
TEST(Layout, AToolBarLinesUpItsButtonsAndSeparators) {
    TToolBar barre;
    barre.ButtonWidth = 23;
    barre.ButtonHeight = 22;
    barre.Add<TToolButton>("a");
    TToolButton& s = barre.Add<TToolButton>("s");
    s.SetStyle(TToolButtonStyle::tbsSeparator);
    barre.Add<TToolButton>("b").Hide();
    barre.Add<TToolButton>("c");
    auto r = Dispose(
        barre, 500, 26, [](const TControl&) { return TAncrage{}; }, [](const TControl&) { return true; });
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Rect, (TRect{0, 2, 23, 24}));
    EXPECT_EQ(r[1].Rect, (TRect{23, 2, 31, 24}));
    EXPECT_EQ(r[2].Rect, (TRect{31, 2, 54, 24}));
}

// The width 800 comes from "note"'s right edge, past the 765 of "page". The height 1097 comes from
// the alTop "page", far below "note"'s bottom at 20.
TEST(Layout, AScrollBoxExtentCountsItsAlignedControlsInHeight) {
    Cas c;
    c.Ajoute("page", TAlign::alTop, {0, 0, 765, 1097});
    c.Ajoute("note", TAlign::alNone, {10, 10, 800, 20});
    TPoint e = EtendueEnfants(
        c.parent, [&](const TControl& x) { return c.ancrages.at(&x); }, [](const TControl&) { return true; });
    EXPECT_EQ(e, (TPoint{800, 1097}));
}

} // namespace
