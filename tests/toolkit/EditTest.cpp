// Edit boxes: the change event rule, the caret in characters, typing as the user does.
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "toolkit/StdCtrls.h"

namespace {

class EditTest : public TestFenetres {
protected:
    TEdit edit;
    std::vector<std::string> changes; // the text seen by each run of OnChange

    void SetUp() override {
        TestFenetres::SetUp();
        edit.Name = "edit";
        edit.OnChange = [this](TObject* s) {
            EXPECT_EQ(s, &edit);
            changes.push_back(edit.Text());
        };
    }
};

TEST_F(EditTest, ChangeRunsForEveryDifferentTextOnly) {
    edit.SetText("12");
    edit.SetText("12");
    edit.SetText("");
    edit.SetText("");
    edit.SetText("é");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "", "é"}));
}

TEST_F(EditTest, UserEditRunsChangeWhenTheTextDiffers) {
    edit.UserEdit("a", 1);
    edit.UserEdit("a", 0); // caret moved only
    edit.UserEdit("ab", 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(edit.SelStart(), 2);
}

// A handler that writes a shorter text back runs again on it, before its own run goes on.
TEST_F(EditTest, NestedChangeRunsBeforeTheOuterRunGoesOn) {
    std::vector<std::string> trace;
    edit.OnChange = [&](TObject*) {
        std::string t = edit.Text();
        trace.push_back("in " + t);
        if (!t.empty() && t.back() == 'x') {
            int caret = edit.SelStart();
            edit.SetText(t.substr(0, t.size() - 1));
            edit.SetSelStart(caret - 1);
        }
        trace.push_back("out " + t);
    };
    Tape(edit, "1xx");
    // "1": one run; "1x": removes the x (nested run on "1"); then the second x likewise.
    EXPECT_EQ(trace, (std::vector<std::string>{"in 1", "out 1", "in 1x", "in 1", "out 1", "out 1x", "in 1x",
                                               "in 1", "out 1", "out 1x"}));
    EXPECT_EQ(edit.Text(), "1");
    EXPECT_EQ(edit.SelStart(), 1);
}

// The program's text puts the caret at the start: a nested run finds no character before it.
TEST_F(EditTest, NestedRunSeesTheCaretAtTheStart) {
    std::vector<int> carets;
    edit.OnChange = [&](TObject*) {
        carets.push_back(edit.SelStart());
        std::string t = edit.Text();
        int p = edit.SelStart();
        if (p >= 1 && t[OctetUtf8(t, p - 1)] == 'x') {
            size_t a = OctetUtf8(t, p - 1), b = OctetUtf8(t, p);
            edit.SetText(t.substr(0, a) + t.substr(b));
            edit.SetSelStart(p - 1);
        }
    };
    edit.SetText("ab");
    edit.SetSelStart(1);
    Colle(edit, "xxx");
    EXPECT_EQ(carets, (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(edit.Text(), "axxb");
    EXPECT_EQ(edit.SelStart(), 3);
}

TEST_F(EditTest, CaretCountsCharactersAndMinusOneMeansTheEnd) {
    edit.SetText("éte\xC3");
    EXPECT_EQ(edit.Length(), 4); // a lone lead byte counts as one character
    edit.SetSelStart(-1);
    EXPECT_EQ(edit.SelStart(), 4);
    edit.SetSelStart(1);
    Tape(edit, "ß");
    EXPECT_EQ(edit.Text(), "éßte\xC3");
    EXPECT_EQ(edit.SelStart(), 2);
    edit.SetSelStart(-1);
    edit.SetText("a");
    EXPECT_EQ(edit.SelStart(), 0);
    edit.SetSelStart(-1);
    edit.SetText("a"); // the same text: the caret does not move either
    EXPECT_EQ(edit.SelStart(), 1);
}

TEST_F(EditTest, BackspaceAndDeleteRemoveWholeCharacters) {
    TForm form;
    TEdit& e = form.Add<TEdit>("e");
    e.SetText("aéb");
    e.SetSelStart(2);
    Focus(e);
    Touche(form, VK_BACK);
    EXPECT_EQ(e.Text(), "ab");
    EXPECT_EQ(e.SelStart(), 1);
    Touche(form, VK_DELETE);
    EXPECT_EQ(e.Text(), "a");
    Touche(form, VK_HOME);
    Touche(form, VK_DELETE);
    EXPECT_EQ(e.Text(), "");
}

TEST_F(EditTest, KeyPressCanDiscardACharacter) {
    edit.OnKeyPress = [](TObject*, char& k) {
        if (k == '/') k = 0;
    };
    Tape(edit, "a/b");
    EXPECT_EQ(edit.Text(), "ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
}

TEST_F(EditTest, ReadOnlyAndMaxLengthBindTheUserOnly) {
    edit.MaxLength = 2;
    Tape(edit, "abc");
    EXPECT_EQ(edit.Text(), "ab");
    edit.SetReadOnly(true);
    Tape(edit, "z");
    EXPECT_EQ(edit.Text(), "ab");
    edit.SetText("program");
    EXPECT_EQ(edit.Text(), "program");
}

TEST(MemoTest, LinesSplitOnEveryKindOfBreak) {
    TMemo m;
    m.SetText("a\r\nb\nc\rd");
    ASSERT_EQ(m.Lines().Count(), 4);
    EXPECT_EQ(m.Lines()[1], "b");
    EXPECT_EQ(m.Lines()[3], "d");
    EXPECT_EQ(m.Lines().Text(), "a\nb\nc\nd\n");
    m.Lines().Add("e");
    EXPECT_EQ(m.Text(), "a\r\nb\nc\rd\ne");
    m.SetText("x\n\ny\n");
    EXPECT_EQ(m.Lines().Count(), 3);
    EXPECT_EQ(m.Lines()[1], "");
}

} // namespace
