#pragma once
// The common dialogs: message dialogs, the one-line input dialog, file dialogs and the printer set-up.
// Each goes through the widget set; without one they throw rather than answer for the user.
#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/Controls.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

// A set of buttons, e.g. TMsgDlgButtons{mbYes, mbNo, mbCancel}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons)
            bits_ |= 1u << b;
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
    constexpr bool Empty() const { return bits_ == 0; }
    // The buttons in their usual order (the order of TMsgDlgBtn).
    std::vector<TMsgDlgBtn> InOrder() const;
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    unsigned bits_ = 0;
};

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};

// The modal result a button gives.
TModalResult ResultatBouton(TMsgDlgBtn b);
// French texts, for widget sets and failure messages.
std::string LibelleBouton(TMsgDlgBtn b);
std::string LibelleTypeMessage(TMsgDlgType t);

// Shows a modal message and gives the modal result of the button pressed (mrCancel, or the result of
// mbNo, when the dialog is closed otherwise). The default button is the first of the set unless given.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons);
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton);
// A plain message with an OK button.
void ShowMessage(const std::string& msg);
// Asks for one line of text, starting from value; gives true, with value changed, when OK was pressed.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The save dialog's question before an existing file is replaced; true when the user answers Yes.
bool ConfirmeRemplacement(const std::string& fichier);
std::string QuestionRemplacement(const std::string& fichier);

// A message's text as a widget set shows it: each line break, whether LF, CR, LF CR or CR LF, as one LF.
std::string SautsDeLigneUnix(const std::string& text);

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1,
    ofHideReadOnly = 2,
    ofPathMustExist = 4,
    ofFileMustExist = 8,
    ofAllowMultiSelect = 16,
    ofEnableSizing = 32,
    ofViewDetail = 64,
    ofNoChangeDir = 128
};
using TOpenOptions = unsigned;

// One filter of a file dialog: the text shown and its patterns ("*.trk", or several joined by ';').
struct TFiltreFichier {
    std::string Texte;
    std::string Motif;
    bool operator==(const TFiltreFichier&) const = default;
};

class TFileDialog : public TComponent {
public:
    using TComponent::TComponent;

    std::string Title;
    std::string InitialDir;
    // Pairs of a shown text and a pattern, all separated by '|'.
    std::string Filter;
    // 1 for the first filter; the widget set sets it to the filter chosen.
    int FilterIndex = 1;
    // In: the proposed name; out: the chosen file.
    std::string FileName;
    // With its dot, e.g. ".trk"; added to a chosen name without extension unless a file of that name exists.
    std::string DefaultExt;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
    // The chosen files (one unless ofAllowMultiSelect).
    std::vector<std::string> Files;

    // Shows the dialog; gives true when a file was chosen (FileName, Files and FilterIndex are then set).
    bool Execute();
    virtual bool IsSaveDialog() const { return false; }

    // The filters of Filter, in order (a last text without pattern is dropped).
    std::vector<TFiltreFichier> Filtres() const;
    // name with DefaultExt appended when its last component has no extension and no file of that name
    // exists.
    std::string NomAvecExtension(const std::string& name) const;
};

class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
};

class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    bool IsSaveDialog() const override { return true; }
};

class TOpenPictureDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
};

class TPrinterSetupDialog : public TComponent {
public:
    using TComponent::TComponent;
    // Lets the user choose the printer and its settings; gives true when confirmed.
    bool Execute();
};
