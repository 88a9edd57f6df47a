#pragma once
// Standard controls: edit boxes, memo, label, buttons, radio buttons, check boxes, group boxes.
#include <string>
#include <vector>

#include "toolkit/ActnList.h"
#include "toolkit/Controls.h"

// The widget set's side of an edit box or memo.
class TEditPeer : public TControlPeer {
public:
    // The program set a new text (the caret position may have moved with it).
    virtual void TextChanged() = 0;
    // The program moved the caret or the selection.
    virtual void SelectionChanged() = 0;
};

// One-line edit box. Text positions (SelStart, SelLength) count characters (UTF-8 code points).
class TCustomEdit : public TWinControl {
public:
    using TWinControl::TWinControl;

    const std::string& Text() const { return text_; }
    // A different text replaces the current one, puts the caret at the start (as the GTK entry does) and
    // runs OnChange; the same text does nothing at all.
    void SetText(const std::string& s);
    void Clear() { SetText({}); }

    // The caret position: the number of characters before it.
    int SelStart() const { return selStart_; }
    // -1 (or any position past the end) puts the caret at the end of the text; clears the selection.
    void SetSelStart(int pos);
    int SelLength() const { return selLength_; }
    void SetSelLength(int n);
    std::string SelText() const;
    void SelectAll();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    // Most characters the user may type; 0: no limit.
    int MaxLength = 0;
    // Select the whole text when the box takes the focus.
    bool AutoSelect = true;

    TNotifyEvent OnChange;
    // A character about to be typed; setting Key to 0 discards it.
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;

    // Called by the widget set after the user changed the text: runs OnChange when it differs.
    void UserEdit(const std::string& newText, int newCaret);
    // Called by the widget set when the user moved the caret or the selection.
    void SelectionFromWidget(int selStart, int selLength);
    // Number of characters of the text.
    int Length() const;

private:
    TEditPeer* EditPeer() const { return dynamic_cast<TEditPeer*>(Peer()); }
    void Change();

    std::string text_;
    int selStart_ = 0, selLength_ = 0;
    bool readOnly_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

enum class TScrollStyle {
    ssNone,
    ssHorizontal,
    ssVertical,
    ssBoth,
    ssAutoHorizontal,
    ssAutoVertical,
    ssAutoBoth
};

class TMemo;

// The lines of a memo, a view of its text: line breaks are CR LF, a lone LF or a lone CR.
class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const;
    std::string Strings(int i) const;
    std::string operator[](int i) const { return Strings(i); }
    // The text, each line followed by a LF.
    std::string Text() const;
    void SetText(const std::string& s);
    void Add(const std::string& line);
    void Clear();

private:
    TMemo& memo_;
};

// Multi-line edit box; Text holds the line breaks as set or typed.
class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* owner = nullptr) : TCustomEdit(owner), lines_(*this) {}

    TMemoLines& Lines() { return lines_; }
    const TMemoLines& Lines() const { return lines_; }
    TScrollStyle ScrollBars = TScrollStyle::ssNone;
    bool WordWrap = true;
    bool WantReturns = true;
    bool WantTabs = false;

private:
    TMemoLines lines_;
};

enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TControl {
public:
    using TControl::TControl;

    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    TWinControl* FocusControl = nullptr;
};

// Push button. A click gives the form the button's modal result, then runs OnClick or the action.
class TButton : public TWinControl, public TActionClient {
public:
    using TWinControl::TWinControl;

    // Enter in the form clicks the default button, Escape the cancel button.
    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;

    void Click() override;

protected:
    void ActionChanged(TActionProp what, const std::string& oldCaption) override;
};

enum class TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Button with a picture. The close kind closes its form; the other kinds give their modal result.
class TBitBtn : public TButton {
public:
    using TButton::TButton;

    TBitBtnKind Kind() const { return kind_; }
    // Sets the modal result of the kind as well.
    void SetKind(TBitBtnKind k);
    // An image id the widget set resolves; empty: the kind's own picture.
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(const std::string& g);
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Spacing = 4;
    int Margin = -1;

    void Click() override;

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    std::string glyph_;
};

// Radio buttons and check boxes: a checked state whose every change runs OnChange.
class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;

    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TNotifyEvent OnChange;

protected:
    // The state has just changed, before OnChange runs.
    virtual void CheckedChanged() {}

private:
    bool checked_ = false;
};

// Checking a radio button unchecks the other radio buttons of the same parent (each runs OnChange).
class TRadioButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    // The user's click checks the button, then runs OnClick.
    void Click() override;

protected:
    void CheckedChanged() override;
};

class TCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    // The user's click toggles the box, then runs OnClick.
    void Click() override;
};

class TGroupBox : public TWinControl {
public:
    using TWinControl::TWinControl;
};

// Number of UTF-8 characters of s (a byte that does not start a character counts as one).
int LongueurUtf8(const std::string& s);
// Byte offset of the character at position pos (the length of s for a position at or past the end).
size_t OctetUtf8(const std::string& s, int pos);
