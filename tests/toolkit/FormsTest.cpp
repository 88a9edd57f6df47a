// Forms and the application object: creation, modal runs, closing, key routing, focus, drag and drop.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Headless.h"
#include "toolkit/ActnList.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"

namespace {

// A small dialog as the program describes one: an edit box, OK and Cancel buttons.
class TFntrTest : public TForm {
public:
    // Tab order, not the order of the Add calls, puts edQte first. Default makes Enter click
    // Valider, and Cancel makes Escape click Annuler; each handler appends to trace.
    TFntrTest() {
        Name = "FntrTest";
        edQte.TabOrder = 0;
        Valider.Default = true;
        Valider.ModalResult = mrOK;
        Valider.TabOrder = 1;
        Annuler.Cancel = true;
        Annuler.ModalResult = mrCancel;
        Annuler.TabOrder = 2;
        OnCreate = [this](TObject*) {
            // The count is taken inside OnCreate; the test expects "create 1", so the form is
            // already in Forms() when its creation handler runs.
            trace.push_back("create " + std::to_string(Application.Forms().size()));
        };
        OnShow = [this](TObject*) { trace.push_back("show"); };
        OnClose = [this](TObject*, TCloseAction&) { trace.push_back("close"); };
    }
    // These members are built before the constructor body runs, so the body can set properties on
    // controls that already exist.
    TButton& Annuler = Add<TButton>("Annuler");
    TButton& Valider = Add<TButton>("Valider");
    TEdit& edQte = Add<TEdit>("edQte");
    std::vector<std::string> trace;
};

using FormsTest = TestFenetres;

// CreateForm fills the pointer and runs OnCreate once. The first form created becomes MainForm but
// is not shown until Run. The Session callback runs inside Run and sees it showing, and b, never
// shown, is absent from FormesMontrees.
TEST_F(FormsTest, CreateFormStoresTheFormRunsItsCreationAndMakesTheFirstOneMain) {
    TFntrTest* a = nullptr;
    TFntrTest* b = nullptr;
    Application.CreateForm(a);
    Application.CreateForm(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->trace, (std::vector<std::string>{"create 1"}));
    EXPECT_EQ(Application.MainForm(), a);
    EXPECT_FALSE(a->Showing());
    ws.Session = [&] { EXPECT_TRUE(a->Showing()); };
    Application.Run();
    EXPECT_EQ(ws.FormesMontrees, (std::vector<TForm*>{a}));
}

TEST_F(FormsTest, ModalRunGivesTheButtonsResult) {
    TFntrTest* f = nullptr;
    Application.CreateForm(f);
    f->edQte.SetText("1");
    // The script runs once the form named "FntrTest" is shown modally; ShowModal then returns the
    // result of the button it clicks.
    ws.AttendFenetre("FntrTest", [&](TForm& form) {
        EXPECT_EQ(&form, f);
        EXPECT_TRUE(form.Showing());
        EXPECT_EQ(FocusedControl(), &f->edQte); // first in tab order
        Remplace(f->edQte, "3");
        Clique(f->Valider);
    });
    EXPECT_EQ(f->ShowModal(), mrOK);
    EXPECT_FALSE(f->Showing());
    EXPECT_EQ(f->edQte.Text(), "3");
    // One modal run gives exactly one "show" and one "close" after the creation entry.
    EXPECT_EQ(f->trace, (std::vector<std::string>{"create 1", "show", "close"}));
    // Escape clicks the cancel button; the close box gives mrCancel too.
    ws.AttendFenetre(*f, [&](TForm& form) { Touche(form, VK_ESCAPE); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    ws.AttendFenetre(*f, [&](TForm& form) { Application.Dispatch([&] { form.Close(); }); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    // Enter in the edit box clicks the default button.
    ws.AttendFenetre(*f, [&](TForm& form) { Touche(form, VK_RETURN); });
    EXPECT_EQ(f->ShowModal(), mrOK);
}

TEST_F(FormsTest, CloseQueryCanKeepAModalFormOpen) {
    TFntrTest* f = nullptr;
    Application.CreateForm(f);
    bool accept = false;
    f->OnCloseQuery = [&](TObject*, bool& can) { can = accept; };
    // A handler that takes the result back keeps the form open, as does a refusing close query.
    f->Valider.OnClick = [&](TObject*) {
        // The empty edit box on the first click resets the result the button set, so the form
        // stays; it already holds "2" by the second click.
        if (f->edQte.Text().empty()) f->SetModalResult(mrNone);
    };
    ws.AttendFenetre(*f, [&](TForm& form) {
        Clique(f->Valider);
        EXPECT_EQ(form.ModalResult(), mrNone);
        Tape(f->edQte, "2");
        accept = true;
        Clique(f->Valider);
    });
    EXPECT_EQ(f->ShowModal(), mrOK);
    accept = false;
    ws.AttendFenetre(*f, [&](TForm&) { Clique(f->Valider); });
    // EXPECT_NONFATAL_FAILURE passes only if the harness reports a failure whose message contains
    // the given text.
    EXPECT_NONFATAL_FAILURE(f->ShowModal(), "refuse de se fermer");
    accept = true;
    // A script that leaves the form open fails and cancels it.
    ws.AttendFenetre(*f, [&](TForm&) {});
    TModalResult r = mrNone;
    // A script that ends with the form still open is reported, and ShowModal then returns
    // mrCancel.
    EXPECT_NONFATAL_FAILURE(r = f->ShowModal(), "restée ouverte");
    EXPECT_EQ(r, mrCancel);
    // Another form than the one expected.
    ws.AttendFenetre("Autre", [&](TForm&) {});
    EXPECT_NONFATAL_FAILURE(r = f->ShowModal(), "au lieu de");
    EXPECT_EQ(r, mrCancel);
}

// Closing a form that is not the main one hides it without ending the application. A refusing
// OnCloseQuery keeps the main form shown and ws.Termine false; once it accepts, both Application
// and ws report termination.
TEST_F(FormsTest, ClosingTheMainFormEndsTheApplicationUnlessTheQueryRefuses) {
    TFntrTest* main = nullptr;
    TFntrTest* other = nullptr;
    Application.CreateForm(main);
    Application.CreateForm(other);
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Showing());
    EXPECT_FALSE(Application.Terminated());
    main->Show();
    bool can = false;
    main->OnCloseQuery = [&](TObject*, bool& c) { c = can; };
    main->Close();
    EXPECT_TRUE(main->Showing());
    EXPECT_FALSE(ws.Termine);
    can = true;
    main->Close();
    EXPECT_FALSE(main->Showing());
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(ws.Termine);
}

// A bkClose button closes its form both in a modal run, which then returns something other than
// mrNone, and in a modeless show, where it just hides.
TEST_F(FormsTest, CloseKindButtonClosesItsForm) {
    TForm* f = nullptr;
    Application.CreateForm(f);
    f->Name = "InfosPgm";
    auto& ok = f->Add<TBitBtn>("OK");
    ok.SetKind(TBitBtnKind::bkClose);
    ws.AttendFenetre("InfosPgm", [&](TForm&) { Clique(ok); });
    EXPECT_NE(f->ShowModal(), mrNone);
    TForm* g = nullptr;
    Application.CreateForm(g);
    auto& fermer = g->Add<TBitBtn>("Fermer");
    fermer.SetKind(TBitBtnKind::bkClose);
    g->Show();
    Clique(fermer);
    EXPECT_FALSE(g->Showing());
}

// A form that does not build its controls: its description is registered under its class's name.
class TFormeDecrite : public TForm {
public:
    // ClassName is the key under which Resources is searched for the form's description.
    std::string ClassName() const override { return "TFormeDecrite"; }
    TButton* OK = nullptr;
    bool BoutonALaCreation = false;
};

// With no description registered, CreateForm throws std::runtime_error, leaves f null and
// registers no form. Afterwards, a description under another kind than "FORMDATA" is ignored, and
// a second "FORMDATA" replaces the first, so either one running would fail the test.
TEST_F(FormsTest, AFormWithAClassNameIsBuiltFromTheDescriptionRegisteredUnderIt) {
    Resources.Clear();
    TFormeDecrite* f = nullptr;
    EXPECT_THROW(Application.CreateForm(f), std::runtime_error);
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(Application.Forms().empty());

    Resources.Add("TFormeDecrite", "AUTRE", [](TForm&) { FAIL() << "another type"; });
    Resources.Add("TFormeDecrite", "FORMDATA", [](TForm&) { FAIL() << "replaced"; });
    Resources.Add("TFormeDecrite", "FORMDATA", [](TForm& forme) {
        auto& d = static_cast<TFormeDecrite&>(forme);
        d.Name = "FormeDecrite";
        d.OK = &d.Add<TButton>("OK");
        // OnCreate is set by the builder and runs after it, so OK is already assigned when
        // BoutonALaCreation is computed.
        d.OnCreate = [&d](TObject*) { d.BoutonALaCreation = d.OK != nullptr; };
    });
    Application.CreateForm(f);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FindComponent("OK"), f->OK);
    EXPECT_TRUE(f->BoutonALaCreation) << "described before its creation handler runs";
    Resources.Clear();
}

// The exception thrown by OnCreate does not leave CreateForm. AttendErreur expects its message to
// be shown, and the form still becomes the main one.
TEST_F(FormsTest, ExceptionInTheCreationHandlerIsShown) {
    struct TCasse : TForm {
        TCasse() {
            OnCreate = [](TObject*) { throw std::runtime_error("Erreur de lecture"); };
        }
    };
    TCasse* f = nullptr;
    ws.AttendErreur("Erreur de lecture");
    Application.CreateForm(f);
    EXPECT_EQ(Application.MainForm(), f);
}

// Two actions share the Delete shortcut and a third takes F1; each records its name in runs when
// executed.
class KeyTest : public FormsTest {
protected:
    TForm* f = nullptr;
    TTreeView* arbre = nullptr;
    TEdit* edit = nullptr;
    std::vector<std::string> runs;

    void SetUp() override {
        FormsTest::SetUp();
        Application.CreateForm(f);
        arbre = &f->Add<TTreeView>("Arborescence");
        edit = &f->Add<TEdit>("Edit");
        auto& liste = f->AddComponent<TActionList>("ActionList");
        for (const char* nom : {"ActionSupprimer", "ActionSuppr"}) {
            TAction& a = liste.Add(nom);
            a.SetShortCut(ShortCut(VK_DELETE));
            a.OnExecute = [this, nom](TObject*) { runs.push_back(nom); };
        }
        TAction& aide = liste.Add("ActionAide");
        aide.SetShortCut(ShortCut(VK_F1));
        aide.OnExecute = [this](TObject*) { runs.push_back("ActionAide"); };
        f->Show();
    }
};

// Delete on the tree runs only ActionSupprimer, the first of the two. In the edit box, Delete
// removes the "a" at the caret and runs no action, while F1 still reaches ActionAide. A tree node
// being edited in place also keeps Delete.
TEST_F(KeyTest, DeleteReachesTheFirstActionUnlessTheFocusedControlEditsText) {
    Focus(*arbre);
    Touche(*f, VK_DELETE);
    edit->SetText("abc");
    edit->SetSelStart(0);
    Focus(*edit);
    Touche(*f, VK_DELETE);
    Touche(*f, VK_F1); // F keys are never the edit box's
    EXPECT_EQ(edit->Text(), "bc");
    // The tree's in-place editor keeps the key as well.
    arbre->Items().AddChild(nullptr, "n")->EditText();
    Focus(*arbre);
    Touche(*f, VK_DELETE);
    EXPECT_EQ(runs, (std::vector<std::string>{"ActionSupprimer", "ActionAide"}));
}

// With KeyPreview, the form's OnKeyDown runs first, and zeroing the key stops it there, as for F1.
// The first Delete passes the form and the tree and reaches the action.
TEST_F(KeyTest, KeyPreviewAndOnKeyDownComeFirst) {
    Focus(*arbre);
    f->KeyPreview = true;
    f->OnKeyDown = [&](TObject*, TKey& k, TShiftState) {
        runs.push_back("form");
        if (k == VK_F1) k = 0;
    };
    arbre->OnKeyDown = [&](TObject*, TKey& k, TShiftState) {
        runs.push_back("tree");
        // runs reaches 6 entries only on the second Delete (F1 leaves 1, the first Delete 4, and
        // the form's entry makes 5), so only that press is swallowed by the tree.
        if (k == VK_DELETE && runs.size() > 4) k = 0;
    };
    Touche(*f, VK_F1);
    Touche(*f, VK_DELETE);
    Touche(*f, VK_DELETE);
    EXPECT_EQ(runs, (std::vector<std::string>{"form", "form", "tree", "ActionSupprimer", "form", "tree"}));
}

// Focusing a twice runs its enter event once; moving to b runs a's exit before b's enter.
TEST_F(FormsTest, FocusRunsExitAndEnter) {
    TForm f;
    auto& a = f.Add<TEdit>("a");
    auto& b = f.Add<TEdit>("b");
    std::vector<std::string> trace;
    a.OnEnter = [&](TObject*) { trace.push_back("enter a"); };
    a.OnExit = [&](TObject*) { trace.push_back("exit a"); };
    b.OnEnter = [&](TObject*) { trace.push_back("enter b"); };
    Focus(a);
    Focus(a);
    b.SetFocus();
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    EXPECT_TRUE(b.Focused());
}

// A modal form left with the focus in its edit box: the box has it no more once the form hides, and
// takes it again with its enter event at every showing; the focus goes back to the control that had it
// before.
TEST_F(FormsTest, AModalFormGivesItsFirstControlTheFocusAnewAtEveryShowing) {
    TFntrTest* principale = nullptr;
    TFntrTest* f = nullptr;
    Application.CreateForm(principale);
    Application.CreateForm(f);
    principale->Show();
    Focus(principale->Valider);
    std::vector<std::string> trace;
    f->edQte.OnEnter = [&](TObject*) { trace.push_back("enter"); };
    f->edQte.OnExit = [&](TObject*) { trace.push_back("exit"); };
    // Two runs are made, to check that focus is given again at each showing, not only the first.
    for (int i = 0; i < 2; ++i) {
        ws.AttendFenetre(*f, [&](TForm& form) {
            EXPECT_TRUE(f->edQte.Focused());
            Touche(form, VK_ESCAPE);
        });
        EXPECT_EQ(f->ShowModal(), mrCancel);
        // After each run the edit box has lost the focus, and the main form's Valider, focused
        // before, has it back.
        EXPECT_FALSE(f->edQte.Focused());
        EXPECT_TRUE(principale->Valider.Focused());
    }
    // Each showing gives one enter and each hiding one exit, so two runs leave two pairs.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

// Glisse returns whether the drop happened. OnDragOver sees the sender, the source and the point,
// and its answer decides whether OnDragDrop runs; a refused drag leaves no "drop" entry.
TEST_F(FormsTest, DragOverDecidesWhetherTheDropHappens) {
    TForm f;
    auto& source = f.Add<TTreeView>("Arborescence");
    auto& cible = f.Add<TListView>("ListeSac");
    std::vector<std::string> trace;
    bool accept = false;
    cible.OnDragOver = [&](TObject* s, TObject* src, int x, int y, TDragState, bool& a) {
        EXPECT_EQ(s, &cible);
        EXPECT_EQ(src, &source);
        trace.push_back("over " + std::to_string(x) + "," + std::to_string(y));
        a = accept;
    };
    cible.OnDragDrop = [&](TObject*, TObject* src, int, int) {
        EXPECT_EQ(src, &source);
        trace.push_back("drop");
    };
    EXPECT_FALSE(Glisse(source, cible, 5, 6));
    accept = true;
    EXPECT_TRUE(Glisse(source, cible, 7, 8));
    EXPECT_EQ(trace, (std::vector<std::string>{"over 5,6", "over 7,8", "drop"}));
    // A control without a drag-over handler refuses.
    EXPECT_FALSE(Glisse(cible, source, 1, 1));
}

// FindComponent finds a control nested in a panel, an action inside an action list, a menu item
// and the menu itself; an unknown name gives nullptr.
TEST_F(FormsTest, FindComponentSeesControlsComponentsActionsAndMenuItems) {
    TForm f;
    auto& panel = f.Add<TPanel>("Panel1");
    auto& edit = panel.Add<TEdit>("edQte");
    auto& liste = f.AddComponent<TActionList>("ActionList");
    TAction& a = liste.Add("ActionAide");
    auto& menu = f.AddComponent<TMainMenu>("MainMenu");
    TMenuItem& item = menu.Items().Add("MenuAide", "Aide");
    EXPECT_EQ(f.FindComponent("edQte"), &edit);
    EXPECT_EQ(f.FindComponent("ActionAide"), &a);
    EXPECT_EQ(f.FindComponent("MenuAide"), &item);
    EXPECT_EQ(f.FindComponent("MainMenu"), &menu);
    EXPECT_EQ(f.FindComponent("Rien"), nullptr);
}

} // namespace
