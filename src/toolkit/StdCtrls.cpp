/*
 * Holds the state of edit boxes, memos, buttons, radio buttons and check boxes, and reports
 * changes to the widget set's peer and to the OnChange and OnClick handlers. Edit positions count
 * UTF-8 characters, and LongueurUtf8 and OctetUtf8 turn them into byte offsets, counting a
 * malformed byte as one character. Program calls such as SetText and SetSelStart notify the peer,
 * while the widget-set callbacks UserEdit and SelectionFromWidget only update the stored state.
 * Memo lines are never stored: each TMemoLines call splits the memo's current text again.
 */
#include "toolkit/StdCtrls.h"

#include <algorithm>

#include "toolkit/Forms.h"

namespace {
// Length of the character starting at byte i: its UTF-8 sequence when well formed, else one byte.
size_t LongueurCaractere(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start sequences of 2, 3 and 4 bytes; for example
    // 0xC3 >> 5 is 6, giving 2.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string, or with a byte that is not 10xxxxxx, counts as
    // one byte, so scans always advance and never read past the end.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}
} // namespace

int LongueurUtf8(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i += LongueurCaractere(s, i))
        ++n;
    return n;
}

size_t OctetUtf8(const std::string& s, int pos) {
    size_t i = 0;
    // A negative pos gives 0, and a pos past the end gives s.size().
    for (; i < s.size() && pos > 0; --pos)
        i += LongueurCaractere(s, i);
    return i;
}

// ---------------------------------------------------------------- TCustomEdit

int TCustomEdit::Length() const {
    return LongueurUtf8(text_);
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::SetText(const std::string& s) {
    // Returning early keeps the caret and selection and does not run OnChange.
    if (s == text_) return;
    text_ = s;
    selStart_ = 0;
    selLength_ = 0;
    if (auto* p = EditPeer()) p->TextChanged();
    Change();
}

void TCustomEdit::SetSelStart(int pos) {
    int len = Length();
    // With a 3-character text, both 5 and -1 put the caret at 3.
    selStart_ = pos < 0 || pos > len ? len : pos;
    selLength_ = 0;
    if (auto* p = EditPeer()) p->SelectionChanged();
}

void TCustomEdit::SetSelLength(int n) {
    // The selection cannot run past the end: with 5 characters and the caret at 2,
    // SetSelLength(10) gives 3.
    selLength_ = std::clamp(n, 0, Length() - selStart_);
    if (auto* p = EditPeer()) p->SelectionChanged();
}

std::string TCustomEdit::SelText() const {
    // Converting character positions to byte offsets keeps multi-byte characters whole.
    size_t from = OctetUtf8(text_, selStart_);
    size_t to = OctetUtf8(text_, selStart_ + selLength_);
    return text_.substr(from, to - from);
}

void TCustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = Length();
    if (auto* p = EditPeer()) p->SelectionChanged();
}

void TCustomEdit::SetReadOnly(bool v) {
    if (v == readOnly_) return;
    readOnly_ = v;
    Notify(TChange::ReadOnly);
}

void TCustomEdit::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Notify(TChange::Other);
}

void TCustomEdit::UserEdit(const std::string& newText, int newCaret) {
    bool changed = newText != text_;
    text_ = newText;
    int len = Length();
    // The peer is not called back because the widget already shows this text.
    selStart_ = newCaret < 0 || newCaret > len ? len : newCaret;
    selLength_ = 0;
    if (changed) Change();
}

void TCustomEdit::SelectionFromWidget(int selStart, int selLength) {
    int len = Length();
    selStart_ = std::clamp(selStart, 0, len);
    selLength_ = std::clamp(selLength, 0, len - selStart_);
}

// ---------------------------------------------------------------- TMemoLines

namespace {
// A trailing break adds no empty line: "a\r\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"},
// and empty text gives none.
std::vector<std::string> Decoupe(const std::string& t) {
    std::vector<std::string> lines;
    std::string cur;
    bool any = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            any = false;
            // Skips the LF of a CR LF pair so it does not end an extra empty line.
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) lines.push_back(cur);
    return lines;
}
} // namespace

int TMemoLines::Count() const {
    return static_cast<int>(Decoupe(memo_.Text()).size());
}

std::string TMemoLines::Strings(int i) const {
    auto lines = Decoupe(memo_.Text());
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[i] : std::string();
}

std::string TMemoLines::Text() const {
    std::string r;
    for (auto& l : Decoupe(memo_.Text()))
        r += l + "\n";
    return r;
}

void TMemoLines::SetText(const std::string& s) {
    memo_.SetText(s);
}

void TMemoLines::Add(const std::string& line) {
    std::string t = memo_.Text();
    // A LF is added only when the text does not already end in a break, so the new line starts a
    // line of its own.
    if (!t.empty() && t.back() != '\n' && t.back() != '\r') t += '\n';
    memo_.SetText(t + line);
}

void TMemoLines::Clear() {
    memo_.Clear();
}

// ---------------------------------------------------------------- buttons

void TButton::Click() {
    // The form's modal result is set before OnClick or the action runs.
    if (ModalResult != mrNone)
        if (TForm* f = GetParentForm(this)) f->SetModalResult(ModalResult);
    ClickOrExecute(this, OnClick);
}

void TButton::ActionChanged(TActionProp what, const std::string& oldCaption) {
    FollowAction(*this, *Action(), what, oldCaption);
}

void TBitBtn::SetKind(TBitBtnKind k) {
    // Indexed by the position of each TBitBtnKind enumerator, so it must follow the enum's order;
    // bkCustom and bkHelp give mrNone.
    static constexpr TModalResult results[] = {mrNone,  mrOK,    mrCancel, mrNone,   mrYes, mrNo,
                                               mrClose, mrAbort, mrRetry,  mrIgnore, mrAll};
    kind_ = k;
    ModalResult = results[static_cast<int>(k)];
    Notify(TChange::Image);
}

void TBitBtn::SetGlyph(const std::string& g) {
    if (g == glyph_) return;
    glyph_ = g;
    Notify(TChange::Image);
}

void TBitBtn::Click() {
    // The close kind closes its form, unless it was given a modal result that a modal form takes.
    if (kind_ == TBitBtnKind::bkClose)
        if (TForm* f = GetParentForm(this))
            if (ModalResult == mrNone || (ModalResult == mrClose && !f->IsModal())) {
                f->Close();
                return;
            }
    TButton::Click();
}

// ---------------------------------------------------------------- radio buttons, check boxes

void TButtonControl::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Notify(TChange::Other);
    // Runs before this button's OnChange, so radio siblings unchecked here report their change
    // first.
    CheckedChanged();
    if (OnChange) OnChange(this);
}

void TRadioButton::CheckedChanged() {
    // As in GTK, the button left reports its change before the one taken.
    if (Checked() && Parent())
        for (auto& c : Parent()->Controls())
            if (auto* r = dynamic_cast<TRadioButton*>(c.get()); r && r != this) r->SetChecked(false);
}

void TRadioButton::Click() {
    SetChecked(true);
    TControl::Click();
}

void TCheckBox::Click() {
    SetChecked(!Checked());
    TControl::Click();
}
