#pragma once
// Forms, the screen and the application object.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/ExtCtrls.h"

class TMainMenu;
class TActionList;

enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum class TFormStyle { fsNormal, fsStayOnTop };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    // The name under which the application finds the form's description when it creates the form (see
    // TResourceList); empty for a form that builds its own controls.
    virtual std::string ClassName() const { return {}; }

    // The client area, below the menu bar (the widget set adds the bar and the frame around it).
    void SetClientWidth(int w) { SetWidth(w); }
    void SetClientHeight(int h) { SetHeight(h); }
    void SetClientSize(int w, int h) { SetBounds(Left(), Top(), w, h); }

    TPosition Position = TPosition::poDesigned;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TFormStyle FormStyle = TFormStyle::fsNormal;
    bool KeyPreview = false;
    TControlScrollBar HorzScrollBar, VertScrollBar;

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* m);

    // The focused control of the form while it shows, else the control to focus when it opens.
    TControl* ActiveControl() const;
    void SetActiveControl(TControl* c);

    TModalResult ModalResult() const { return modalResult_; }
    // A non-zero result ends the form's modal run (once its close query agrees).
    void SetModalResult(TModalResult r);
    bool IsModal() const { return modal_; }
    bool Showing() const { return Visible(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnResize;

    // Non-visual components (dialogs, menus, action and image lists) owned by the form.
    template <class T> T& AddComponent(const std::string& name) {
        auto c = std::make_unique<T>(this);
        T& ref = *c;
        ref.Name = name;
        components_.push_back(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    // A control, component, action or menu item of the form, by name.
    TComponent* FindComponent(const std::string& name) const;

    // Shows the form without waiting (brings it to the front when it shows already); runs OnShow first.
    void Show();
    void Hide();
    // Shows the form modally through the widget set; gives the modal result.
    TModalResult ShowModal();
    // Asks to close: a modal form gets the result mrCancel; otherwise the close query, then OnClose, then
    // the form hides (the main form ends the application).
    void Close();
    // Runs OnCloseQuery, starting from true.
    bool CloseQuery();
    // Called by the widget set when the modal result became non-zero: close query and OnClose; gives false,
    // with the modal result back to mrNone, when the form stays open.
    bool CloseModal();

    // Repaint requests; the widget set repaints the whole form.
    void Invalidate() { Notify(TChange::Other); }
    void Repaint() { Invalidate(); }
    void Refresh() { Invalidate(); }

    // Called by the widget set for a key pressed in the form, before the focused widget sees it. Gives true
    // when the key was used (form key preview, the focused control's OnKeyDown, a shortcut of the main menu
    // or of an action list, Enter for the default button, Escape for the cancel button).
    bool KeyDownFromWidget(TKey& key, TShiftState shift);
    // Tries the shortcut on the main menu, then on the form's action lists in their order.
    bool IsShortCut(TShortCut sc);
    // Runs OnCreate (the application does it when it creates the form).
    void DoCreate();
    // Gives the focus to ActiveControl, or to the first focusable control in tab order.
    void FocusFirst();

private:
    friend class TApplication;
    std::vector<std::unique_ptr<TComponent>> components_;
    TMainMenu* menu_ = nullptr;
    TControl* activeControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
};

// The form that holds the control, or null.
TForm* GetParentForm(const TControl* c);
// Whether the focused control uses the key itself (text editing keys in an edit box or in a tree's
// in-place editor), so that no shortcut takes it.
bool ControleGardeTouche(const TControl* c, TKey key, TShiftState shift);

// Named resources of the program, by name and type. A form whose class has a name is built, when the
// application creates it, from the description registered under that name with the type "FORMDATA".
class TResourceList {
public:
    using TFormData = std::function<void(TForm&)>;
    // Adds the resource, or replaces the one of the same name and type.
    void Add(const std::string& name, const std::string& type, TFormData value);
    // The resource of that name and type, or null.
    const TFormData* Find(const std::string& name, const std::string& type) const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::string name, type;
        TFormData value;
    };
    std::vector<Entry> entries_;
};

extern TResourceList Resources;

class TScreen {
public:
    int PixelsPerInch() const;
    int Width() const;
    int Height() const;
    TCursor Cursor = TCursor::crDefault;
};

class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    std::string Title = "Randosac";
    bool ShowHint = true;
    std::string Hint;

    void Initialize() {}
    // Creates a form of class T: stores it in ref, builds it from its registered description when its class
    // has a name (throws std::runtime_error when none is registered), builds its peers, then runs its
    // creation handler. The first form created becomes the main form. Forms live until the application
    // ends.
    template <class T> void CreateForm(T*& ref) {
        auto f = std::make_unique<T>();
        Describe(*f);
        ref = f.get();
        AdoptForm(std::move(f));
    }
    TForm* MainForm() const { return mainForm_; }
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

    // Shows the main form, then runs the widget set's event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // Runs one event handler: an exception escaping it is shown in an error dialog and the program goes on.
    // Every event from the widget set comes through here.
    void Dispatch(const std::function<void()>& handler);
    // Shows the exception's message in an error dialog (or runs OnException when set).
    void HandleException(const std::exception& e);
    std::function<void(const std::exception& e)> OnException;

    // Frees every form and starts afresh (between tests).
    void Reset();

private:
    // Builds the form from the description registered under its class's name, when it has one.
    static void Describe(TForm& form);
    void AdoptForm(std::unique_ptr<TForm> f);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication Application;
extern TScreen Screen;
