// List view model: rows inserted, added and deleted, their data, selection and its events.
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "toolkit/ListView.h"

namespace {

// Lists the captions in row order, each followed by a space, and checks along the way that every
// row's Index() equals its position.
std::string Legendes(const TListView& l) {
    std::string r;
    for (int i = 0; i < l.Items().Count(); ++i) {
        EXPECT_EQ(l.Items()[i]->Index(), i);
        r += l.Items()[i]->Caption() + " ";
    }
    return r;
}

// Insert(99) appends past the end, giving "0 a b c z ". Delete(2) removes "b" and the first row
// deletes itself, while Delete(7), out of range, changes nothing, leaving "a c z ".
TEST(ListViewTest, InsertAddAndDeleteKeepIndexes) {
    TListView l;
    l.Items().Add()->SetCaption("a");
    l.Items().Add()->SetCaption("c");
    l.Items().Insert(1)->SetCaption("b");
    l.Items().Insert(0)->SetCaption("0");
    l.Items().Insert(99)->SetCaption("z"); // past the end: appended
    EXPECT_EQ(Legendes(l), "0 a b c z ");
    l.Items().Delete(2);
    l.Items()[0]->Delete();
    l.Items().Delete(7); // out of range: nothing
    EXPECT_EQ(Legendes(l), "a c z ");
    EXPECT_EQ(l.Items().IndexOf(l.Items()[2]), 2);
}

// Inserting at 0 moves r to index 1. A new row starts with ImageIndex -1, no subitems and null
// Data, and subitems keep their text as given, leading space included.
TEST(ListViewTest, RowsKeepCaptionSubItemsDataAndImage) {
    TListView l;
    int e = 0;
    TListItem* r = l.Items().Add();
    r->SetCaption("Tente");
    r->SubItems().Add("1");
    r->SubItems().Add(" 5");
    r->SubItems().Add("0.25");
    r->Data = &e;
    TListItem* h = l.Items().Insert(0);
    h->SetImageIndex(17);
    EXPECT_EQ(r->Index(), 1);
    EXPECT_EQ(r->SubItems().Count(), 3);
    EXPECT_EQ(r->SubItems()[1], " 5");
    EXPECT_EQ(r->Data, &e);
    EXPECT_EQ(r->ImageIndex(), -1);
    EXPECT_EQ(h->ImageIndex(), 17);
    EXPECT_EQ(h->SubItems().Count(), 0);
    EXPECT_EQ(h->Data, nullptr);
}

// Selecting a gives a+. Selecting b gives a- and then b+, and selecting b again gives nothing.
// Clearing from the widget side gives b-.
TEST(ListViewTest, SelectionEventsNameTheRowLeftThenTheRowTaken) {
    TListView l;
    std::vector<std::pair<std::string, bool>> events;
    l.OnSelectItem = [&](TObject*, TListItem* i, bool sel) { events.push_back({i->Caption(), sel}); };
    TListItem* a = l.Items().Add();
    a->SetCaption("a");
    TListItem* b = l.Items().Add();
    b->SetCaption("b");
    l.SetSelected(a);
    b->SetSelected(true);
    b->SetSelected(true);
    l.SelectionFromWidget(nullptr);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{
                          {"a", true}, {"a", false}, {"b", true}, {"b", false}}));
    // Deleting the selected row leaves no selection and raises no event.
    l.SetSelected(b);
    events.clear();
    // Deleting the selected row clears Selected without raising a deselection event.
    b->Delete();
    EXPECT_EQ(l.Selected(), nullptr);
    EXPECT_TRUE(events.empty());
    l.Items().Clear();
    EXPECT_EQ(l.Items().Count(), 0);
}

using ListViewMouseTest = TestFenetres;

// OnMouseDown sees the selection from before the press, and the row is selected after it. A press
// below the rows keeps "b", and the right-button press on row "a" leaves "b" selected with no
// event. The list ends with the focus.
TEST_F(ListViewMouseTest, PressingARowSelectsItAfterOnMouseDownAndBesideTheRowsKeepsTheSelection) {
    TForm f;
    TListView& l = f.Add<TListView>("liste");
    l.SetBounds(0, 0, 300, 200);
    for (const char* c : {"a", "b", "c"})
        l.Items().Add()->SetCaption(c);
    std::vector<std::string> trace;
    l.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        TListItem* i = l.GetItemAt(x, y);
        trace.push_back("down " + (i ? i->Caption() : std::string("-")) + " selected " +
                        (l.Selected() ? l.Selected()->Caption() : std::string("-")));
    };
    l.OnSelectItem = [&](TObject*, TListItem* i, bool s) { trace.push_back(i->Caption() + (s ? "+" : "-")); };
    // The header plus one full row plus 2 lands inside the second row, "b".
    int y = l.HeaderHeight + l.RowHeight + 2; // second row
    ClicSouris(l, TMouseButton::mbLeft, 10, y);
    ClicSouris(l, TMouseButton::mbLeft, 10, 190); // below the rows
    ClicSouris(l, TMouseButton::mbRight, 10, l.HeaderHeight + 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"down b selected -", "b+", "down - selected b",
                                               "down a selected b"}));
    EXPECT_EQ(l.Selected(), l.Items()[1]);
    EXPECT_EQ(FocusedControl(), &l);
}

} // namespace
