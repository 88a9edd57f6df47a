#pragma once
// The GTK 2 widget set: one GTK widget per control, kept in step with the model both ways.
#include <memory>

#include "toolkit/WidgetSet.h"

class TControl;
class TForm;
class TMenuItem;
class TPopupMenu;
typedef struct _GtkWidget GtkWidget;

class TGtkWidgetSet : public TWidgetSet {
public:
    // Starts GTK (once per process; argc and argv may be null); throws std::runtime_error when there is no
    // display.
    TGtkWidgetSet(int* argc = nullptr, char*** argv = nullptr);
    TGtkWidgetSet(const TGtkWidgetSet&) = delete;
    TGtkWidgetSet& operator=(const TGtkWidgetSet&) = delete;
    ~TGtkWidgetSet() override;

    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form) override;
    void HideForm(TForm& form) override;
    TModalResult ShowModal(TForm& form) override;
    void EndModal(TForm& form) override;

    void Run() override;
    void Terminate() override;
    void ProcessMessages() override;
    void RecueilleAuTerme(int pid) override;

    TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool ExecuteFileDialog(TFileDialog& dialog) override;
    bool ExecutePrinterSetup(TPrinterSetupDialog& dialog) override;
    void Popup(TPopupMenu& menu, int screenX, int screenY) override;

    int ScreenPixelsPerInch() override;
    int ScreenWidth() override;
    int ScreenHeight() override;

private:
    bool quitte_ = false;
};

// For tests: the GTK widget that shows a control and takes its events (the tree view itself for a tree,
// the entry for an edit box, the client area for a form), a form's window, a menu item's widget and the
// menu last opened for a popup menu.
GtkWidget* WidgetDe(const TControl& c);
GtkWidget* FenetreDe(const TForm& f);
GtkWidget* ElementMenuDe(const TMenuItem& item);
GtkWidget* MenuPopupGtk(const TPopupMenu& menu);
