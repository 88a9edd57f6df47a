#pragma once
// The widget set: everything that shows the controls or asks the user goes through it. The program installs
// the GTK 2 one; tests install the headless one.
#include <string>

#include "toolkit/Dialogs.h"

class TForm;
class TPopupMenu;
class TPrinterSetupDialog;

class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // The form and its controls exist (before its creation handler runs): build their peers.
    virtual void FormCreated(TForm& form) = 0;
    // Show the form (or bring it to the front), hide it.
    virtual void ShowForm(TForm& form) = 0;
    virtual void HideForm(TForm& form) = 0;
    // Shows the form modally and processes events until its modal result is settled: whenever the result
    // becomes non-zero (EndModal is called), ask form.CloseModal(); stop when it gives true. Gives the
    // result.
    virtual TModalResult ShowModal(TForm& form) = 0;
    // The modal result of a form shown modally was set to a non-zero value.
    virtual void EndModal(TForm& /*form*/) {}

    // The event loop: Run returns after Terminate.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    virtual void ProcessMessages() = 0;
    // The child process pid is collected by the event loop when it ends, and only that one: no finished
    // process is left behind, and the program's other children keep their exit status for whoever waits
    // for them.
    virtual void RecueilleAuTerme(int pid) = 0;

    virtual TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                                    TMsgDlgBtn defaultButton) = 0;
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // Sets dialog.FileName (DefaultExt applied, overwrite asked when the options say so), Files and
    // FilterIndex when a file is chosen.
    virtual bool ExecuteFileDialog(TFileDialog& dialog) = 0;
    virtual bool ExecutePrinterSetup(TPrinterSetupDialog& dialog) = 0;
    // Opens the popup menu at the screen point; runs menu.DoPopup() first.
    virtual void Popup(TPopupMenu& menu, int screenX, int screenY) = 0;

    virtual int ScreenPixelsPerInch() { return 96; }
    virtual int ScreenWidth() { return 1280; }
    virtual int ScreenHeight() { return 1024; }
};

// The installed widget set, or null.
TWidgetSet* WidgetSet();
void SetWidgetSet(TWidgetSet* ws);
// The installed widget set; throws std::logic_error naming what needed it when there is none.
TWidgetSet& RequireWidgetSet(const char* what);
