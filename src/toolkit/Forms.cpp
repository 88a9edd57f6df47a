/*
 * Provides the resource list, forms, screen and application globals. Forms start hidden. Show and
 * ShowModal run OnShow, make the form visible, tell the widget set and focus a first control;
 * ShowModal then waits in the widget set until a non-zero modal result ends it, then hides the
 * form and gives focus back. Keys from the widget set pass through KeyDownFromWidget: the form's
 * preview, the focused control, shortcuts, then the default or cancel button. The application owns
 * every form, builds each from its registered description, makes the first one the main form, and
 * runs handlers through Dispatch so that their exceptions become error dialogs.
 */
#include "toolkit/Forms.h"

#include <algorithm>

#include "toolkit/ActnList.h"
#include "toolkit/Grids.h"
#include "toolkit/ListView.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"
#include "toolkit/WidgetSet.h"

TApplication Application;
TScreen Screen;
TResourceList Resources;

// ---------------------------------------------------------------- TResourceList

void TResourceList::Add(const std::string& name, const std::string& type, TFormData value) {
    // A name and type already present are replaced in place, keeping their position; new ones go
    // to the end.
    for (Entry& e : entries_)
        if (e.name == name && e.type == type) {
            e.value = std::move(value);
            return;
        }
    entries_.push_back({name, type, std::move(value)});
}

// The pointer points into entries_, so a later Add that reallocates the vector, or Clear,
// invalidates it.
const TResourceList::TFormData* TResourceList::Find(const std::string& name, const std::string& type) const {
    for (const Entry& e : entries_)
        if (e.name == name && e.type == type) return &e.value;
    return nullptr;
}

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // Forms are created hidden; Show or ShowModal makes them visible.
    SetVisible(false);
}

// Popping from the back frees the last-added components first, all before the base class
// destructor frees the controls.
TForm::~TForm() {
    // Components may refer to controls (menus to actions, lists to images): free them first, in reverse
    // order.
    while (!components_.empty())
        components_.pop_back();
}

void TForm::SetMenu(TMainMenu* m) {
    if (m == menu_) return;
    menu_ = m;
    Notify(TChange::Other);
}

namespace {
// True when parent is c itself or one of its ancestors.
bool Contient(const TWinControl* parent, const TControl* c) {
    for (const TControl* p = c; p; p = p->Parent())
        if (p == parent) return true;
    return false;
}

bool PeutPrendreFocus(const TControl* c) {
    return dynamic_cast<const TCustomEdit*>(c) || dynamic_cast<const TButton*>(c) ||
           dynamic_cast<const TButtonControl*>(c) || dynamic_cast<const TTreeView*>(c) ||
           dynamic_cast<const TListView*>(c) || dynamic_cast<const TDrawGrid*>(c);
}

// Every control from c up to, but not including, upTo must be visible and enabled; a null c gives
// true.
bool Accessible(const TControl* c, const TWinControl* upTo) {
    for (const TControl* p = c; p && p != upTo; p = p->Parent())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

// Whether c is w or one of its controls, found by address alone (c may have been freed).
bool Possede(const TWinControl& w, const TControl* c) {
    // Compares addresses only and never dereferences c, so a pointer to a freed control can be
    // tested.
    if (&w == c) return true;
    for (auto& e : w.Controls()) {
        if (e.get() == c) return true;
        if (auto* ew = dynamic_cast<const TWinControl*>(e.get()); ew && Possede(*ew, c)) return true;
    }
    return false;
}

// Whether c is still a control of a form of the application, and the user can reach it there.
bool Atteignable(const TControl* c) {
    // The first form that holds c decides; when no form holds it, the result is false.
    for (auto& f : Application.Forms())
        if (Possede(*f, c)) return f->Visible() && Accessible(c, f.get());
    return false;
}

// The first focusable control in tab order below parent.
TControl* PremierFocusable(const TWinControl* parent, const TForm* form) {
    std::vector<TControl*> children;
    for (auto& c : parent->Controls())
        children.push_back(c.get());
    // Non-windowed controls count as TabOrder 0; the stable sort keeps creation order among equal
    // orders.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        auto* wa = dynamic_cast<const TWinControl*>(a);
        auto* wb = dynamic_cast<const TWinControl*>(b);
        return (wa ? wa->TabOrder : 0) < (wb ? wb->TabOrder : 0);
    });
    for (TControl* c : children) {
        if (!c->Visible() || !c->Enabled()) continue;
        auto* w = dynamic_cast<TWinControl*>(c);
        // A focusable control with TabStop off is skipped, and the search does not go inside it.
        if (PeutPrendreFocus(c) && w && w->TabStop) return c;
        // A windowed container that cannot take focus itself is searched recursively, in its own
        // tab order.
        if (w && !PeutPrendreFocus(c))
            if (TControl* f = PremierFocusable(w, form)) return f;
    }
    return nullptr;
}
} // namespace

TControl* TForm::ActiveControl() const {
    TControl* f = FocusedControl();
    // The focused control wins only when it is inside this form; otherwise the stored control,
    // which may be null.
    return f && Contient(this, f) ? f : activeControl_;
}

void TForm::SetActiveControl(TControl* c) {
    activeControl_ = c;
    // A hidden form only stores the control; FocusFirst focuses it when the form shows.
    if (c && Visible()) c->SetFocus();
}

void TForm::FocusFirst() {
    TControl* c = activeControl_;
    // Falls back to tab order when the stored control is null, outside the form, or hidden or
    // disabled somewhere up to the form.
    if (!c || !Contient(this, c) || !Accessible(c, this)) c = PremierFocusable(this, this);
    if (c) c->SetFocus();
}

void TForm::SetModalResult(TModalResult r) {
    modalResult_ = r;
    // mrNone is only stored; a non-zero result ends the run only while the form is modal.
    if (modal_ && r != mrNone)
        if (TWidgetSet* ws = WidgetSet()) ws->EndModal(*this);
}

TComponent* TForm::FindComponent(const std::string& name) const {
    // An empty name never matches, not even unnamed components.
    if (name.empty()) return nullptr;
    // For each component in order: its own name, then the actions of an action list, then the
    // items of a menu; controls come last, through FindChild.
    for (auto& c : components_) {
        if (c->Name == name) return c.get();
        if (auto* l = dynamic_cast<TActionList*>(c.get()))
            if (TAction* a = l->Find(name)) return a;
        if (auto* m = dynamic_cast<TMenu*>(c.get()))
            if (TMenuItem* i = m->Items().Find(name)) return i;
    }
    return FindChild(name);
}

void TForm::DoCreate() {
    // Going through Dispatch means an exception in OnCreate is reported instead of escaping
    // CreateForm, unless nothing can report it.
    if (OnCreate) Application.Dispatch([this] { OnCreate(this); });
}

void TForm::Show() {
    // OnShow runs while the form is still hidden; focusing comes after the widget set shows it.
    if (!Visible()) {
        if (OnShow) OnShow(this);
        SetVisible(true);
        if (TWidgetSet* ws = WidgetSet()) ws->ShowForm(*this);
        FocusFirst();
    } else if (TWidgetSet* ws = WidgetSet()) {
        ws->ShowForm(*this); // to the front
    }
}

void TForm::Hide() {
    if (!Visible()) return;
    // A hidden form's control has no focus: the next showing gives it again, with its enter event.
    if (TControl* f = FocusedControl(); f && Contient(this, f)) FocusFromWidget(nullptr);
    SetVisible(false);
    if (TWidgetSet* ws = WidgetSet()) ws->HideForm(*this);
    if (OnHide) OnHide(this);
}

TModalResult TForm::ShowModal() {
    // Showing a form modally that is already modal or visible throws instead of nesting.
    TWidgetSet& ws = RequireWidgetSet("TForm::ShowModal");
    if (modal_ || Visible()) throw std::logic_error("ShowModal: the form " + Name + " shows already");
    modalResult_ = mrNone;
    modal_ = true;
    // The window under this one gets the keyboard back where it had it (its toolkit does not say so again).
    TControl* avant = FocusedControl();
    // Runs after a normal end and after an exception. The form hides, and the earlier control gets
    // the focus back only when nothing else has it and that control is still in a visible form and
    // reachable there.
    auto fin = [this, avant] {
        modal_ = false;
        Hide();
        if (avant && !FocusedControl() && Atteignable(avant)) FocusFromWidget(avant);
    };
    try {
        if (OnShow) OnShow(this);
        SetVisible(true);
        FocusFirst();
        ws.ShowModal(*this);
    } catch (...) {
        fin();
        throw;
    }
    fin();
    return modalResult_;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

bool TForm::CloseModal() {
    if (CloseQuery()) {
        TCloseAction action = TCloseAction::caHide;
        // Any action other than caNone, caFree included, lets the modal form close.
        if (OnClose) OnClose(this, action);
        if (action != TCloseAction::caNone) return true;
    }
    modalResult_ = mrNone;
    return false;
}

void TForm::Close() {
    if (modal_) {
        // The widget set's end of the modal run is what leads to the close query and OnClose.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    bool main = Application.MainForm() == this;
    // The main form defaults to caFree and other forms to caHide; any action other than caNone
    // only hides the form here, and the main form also ends the application.
    TCloseAction action = main ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    Hide();
    if (main) Application.Terminate();
}

bool TForm::IsShortCut(TShortCut sc) {
    // scNone never matches, so key combinations that have no shortcut are skipped.
    if (sc == scNone) return false;
    if (menu_ && menu_->IsShortCut(sc)) return true;
    for (auto& c : components_)
        if (auto* l = dynamic_cast<TActionList*>(c.get()))
            if (l->IsShortCut(sc)) return true;
    return false;
}

// Example: Ctrl+C in an edit box gives true and stays with the text, Ctrl+S gives false so that a
// shortcut can take it, and a plain letter gives true. Controls that are not editing always give
// false.
bool ControleGardeTouche(const TControl* c, TKey key, TShiftState shift) {
    bool editing = false;
    if (dynamic_cast<const TCustomEdit*>(c)) editing = true;
    if (auto* t = dynamic_cast<const TTreeView*>(c); t && t->EditingNode()) editing = true;
    if (!editing) return false;
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB) return false;
    if (key >= VK_F1 && key <= VK_F12) return false;
    if (shift & (ssCtrl | ssAlt)) {
        // The clipboard and undo keys stay with the text.
        return (shift & ssCtrl) && !(shift & ssAlt) &&
               (key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Z' || key == VK_INSERT ||
                key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_BACK ||
                key == VK_DELETE);
    }
    return true;
}

bool TForm::KeyDownFromWidget(TKey& key, TShiftState shift) {
    if (KeyPreview && OnKeyDown) {
        OnKeyDown(this, key, shift);
        // A handler consumes the key by setting it to 0.
        if (key == 0) return true;
    }
    TControl* focused = FocusedControl();
    // Focus that sits in another form is ignored.
    if (focused && !Contient(this, focused)) focused = nullptr;
    if (focused && focused != this && focused->OnKeyDown) {
        focused->OnKeyDown(focused, key, shift);
        if (key == 0) return true;
    }
    // False leaves the key to the focused widget.
    if (ControleGardeTouche(focused, key, shift)) return false;
    if (IsShortCut(ShortCut(key, shift))) return true;
    if (shift == 0 && (key == VK_RETURN || key == VK_ESCAPE)) {
        // Enter on a button or in a memo belongs to that control.
        if (key == VK_RETURN && (dynamic_cast<TButton*>(focused) || dynamic_cast<TMemo*>(focused)))
            return false;
        // The first accessible Default (Enter) or Cancel (Escape) button found is clicked. The
        // search checks a container's direct children before its nested containers and takes the
        // most recently pushed container first, so tab order plays no part.
        std::vector<TWinControl*> stack{this};
        while (!stack.empty()) {
            TWinControl* w = stack.back();
            stack.pop_back();
            for (auto& c : w->Controls()) {
                if (auto* b = dynamic_cast<TButton*>(c.get());
                    b && (key == VK_RETURN ? b->Default : b->Cancel) && Accessible(b, this)) {
                    b->Click();
                    return true;
                }
                if (auto* cw = dynamic_cast<TWinControl*>(c.get())) stack.push_back(cw);
            }
        }
    }
    return false;
}

TForm* GetParentForm(const TControl* c) {
    // c itself counts, so a form gives itself.
    for (const TControl* p = c; p; p = p->Parent())
        if (auto* f = dynamic_cast<const TForm*>(p)) return const_cast<TForm*>(f);
    return nullptr;
}

// ---------------------------------------------------------------- TScreen

int TScreen::PixelsPerInch() const {
    TWidgetSet* ws = WidgetSet();
    // Without a widget set the screen reports fixed values: 96 dpi, 1280 by 1024.
    return ws ? ws->ScreenPixelsPerInch() : 96;
}

int TScreen::Width() const {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->ScreenWidth() : 1280;
}

int TScreen::Height() const {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->ScreenHeight() : 1024;
}

// ---------------------------------------------------------------- TApplication

TApplication::~TApplication() {
    // At exit no widget set may remain to answer handlers: free the forms silently.
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::Describe(TForm& form) {
    const std::string classe = form.ClassName();
    // A form with an empty class name builds itself, so nothing is looked up.
    if (classe.empty()) return;
    const TResourceList::TFormData* description = Resources.Find(classe, "FORMDATA");
    // A registered but empty function counts as missing.
    if (!description || !*description)
        throw std::runtime_error("La description de la fenêtre " + classe + " est introuvable.");
    (*description)(form);
}

// CreateForm has already set the caller's pointer, so an OnCreate handler can use it; the form is
// stored before the widget set and OnCreate see it.
void TApplication::AdoptForm(std::unique_ptr<TForm> f) {
    TForm& form = *f;
    forms_.push_back(std::move(f));
    if (TWidgetSet* ws = WidgetSet()) ws->FormCreated(form);
    form.DoCreate();
    if (!mainForm_) mainForm_ = &form;
}

void TApplication::Run() {
    TWidgetSet& ws = RequireWidgetSet("TApplication::Run");
    // Terminate called in OnCreate, or in the main form's OnShow, skips the event loop.
    if (terminated_) return;
    if (mainForm_) mainForm_->Show();
    if (terminated_) return;
    ws.Run();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (TWidgetSet* ws = WidgetSet()) ws->Terminate();
}

void TApplication::ProcessMessages() {
    if (TWidgetSet* ws = WidgetSet()) ws->ProcessMessages();
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        // Without a widget set (nor handler) nothing could show it: let it through.
        if (!WidgetSet() && !OnException) throw;
        HandleException(e);
    }
}

void TApplication::HandleException(const std::exception& e) {
    if (OnException) {
        OnException(e);
        return;
    }
    // Without OnException, the message goes to a modal error dialog with a single OK button.
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK});
}

void TApplication::Reset() {
    // Forms are freed last-created first, each after its OnDestroy runs through Dispatch; the
    // registered resources are kept.
    while (!forms_.empty()) {
        TForm* f = forms_.back().get();
        if (f->OnDestroy) Dispatch([f] { f->OnDestroy(f); });
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    terminated_ = false;
    OnException = nullptr;
    Hint.clear();
    SetFocusedControl(nullptr);
}
