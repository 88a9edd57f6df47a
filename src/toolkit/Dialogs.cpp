/*
 * Supplies the parts of the dialogs that need no windowing: the order of buttons, the result and
 * French label of each button, the title of each message type, line-break normalisation, the
 * replacement question, filter parsing and the default extension. Showing a message, asking for
 * input and running a file or printer dialog are all passed to the widget set through
 * RequireWidgetSet. MessageDlg resolves the default button and makes sure at least one button
 * exists before the widget set sees the set.
 */
#include "toolkit/Dialogs.h"

#include "runtime/Fichiers.h"
#include "toolkit/WidgetSet.h"

std::vector<TMsgDlgBtn> TMsgDlgButtons::InOrder() const {
    std::vector<TMsgDlgBtn> r;
    // The buttons come out in enum order from mbYes to mbClose, whatever order the set was built
    // in.
    for (int b = mbYes; b <= mbClose; ++b)
        if (Contains(static_cast<TMsgDlgBtn>(b))) r.push_back(static_cast<TMsgDlgBtn>(b));
    return r;
}

TModalResult ResultatBouton(TMsgDlgBtn b) {
    switch (b) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOK;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        // Help closes nothing, so it maps to mrNone.
        return mrNone;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

std::string LibelleBouton(TMsgDlgBtn b) {
    switch (b) {
    case mbYes:
        return "Oui";
    case mbNo:
        return "Non";
    case mbOK:
        return "OK";
    case mbCancel:
        return "Annuler";
    case mbAbort:
        return "Abandonner";
    case mbRetry:
        return "Réessayer";
    case mbIgnore:
        return "Ignorer";
    case mbAll:
        return "Tout";
    case mbNoToAll:
        return "Non à tout";
    case mbYesToAll:
        return "Oui à tout";
    case mbHelp:
        return "Aide";
    case mbClose:
        return "Fermer";
    }
    return {};
}

std::string LibelleTypeMessage(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return "Avertissement";
    case mtError:
        return "Erreur";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirmation";
    case mtCustom:
        return "Randosac";
    }
    return {};
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
    auto order = buttons.InOrder();
    // The default is the first button in order. An empty set defaults to mbOK, matching the
    // OK-only set the other overload then uses.
    return MessageDlg(msg, type, buttons, order.empty() ? mbOK : order.front());
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton) {
    // A dialog is never shown without a button.
    if (buttons.Empty()) buttons = TMsgDlgButtons{mbOK};
    return RequireWidgetSet("MessageDlg").MessageDlg(msg, type, buttons, defaultButton);
}

std::string SautsDeLigneUnix(const std::string& text) {
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            r += c;
            continue;
        }
        r += '\n';
        // The other byte of a pair belongs to the same break.
        if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
    }
    return r;
}

void ShowMessage(const std::string& msg) {
    MessageDlg(msg, mtCustom, TMsgDlgButtons{mbOK});
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return RequireWidgetSet("InputQuery").InputQuery(caption, prompt, value);
}

std::string QuestionRemplacement(const std::string& fichier) {
    // Only the last path component is named in the question; a name without a slash is used whole.
    const size_t slash = fichier.rfind('/');
    const std::string nom = slash == std::string::npos ? fichier : fichier.substr(slash + 1);
    return "Le fichier « " + nom + " » existe déjà. Voulez-vous le remplacer ?";
}

bool ConfirmeRemplacement(const std::string& fichier) {
    // No is the default button, so pressing Enter does not replace the file.
    return MessageDlg(QuestionRemplacement(fichier), mtConfirmation, mbYesNo, mbNo) == mrYes;
}

bool TFileDialog::Execute() {
    return RequireWidgetSet("TFileDialog::Execute").ExecuteFileDialog(*this);
}

std::vector<TFiltreFichier> TFileDialog::Filtres() const {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = Filter.find('|', start);
        // Pieces are split on '|' and empty ones are kept. "Texte|*.txt|Tous|*" gives the pairs
        // (Texte, *.txt) and (Tous, *); an odd last piece is dropped by the loop below.
        parts.push_back(Filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<TFiltreFichier> r;
    if (Filter.empty()) return r;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        r.push_back({parts[i], parts[i + 1]});
    return r;
}

std::string TFileDialog::NomAvecExtension(const std::string& name) const {
    if (DefaultExt.empty() || name.empty()) return name;
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    // The extension is added only when the last component has no dot. With DefaultExt "txt",
    // "notes" becomes "notes.txt", while "dir/notes.md" and a name ending in '/' stay as they are.
    if (last.empty() || last.find('.') != std::string::npos) return name;
    // The user typed the name of a file that is there: that file is the one chosen.
    if (FichierExiste(name)) return name;
    // DefaultExt works with or without its leading dot.
    return name + (DefaultExt[0] == '.' ? DefaultExt : "." + DefaultExt);
}

bool TPrinterSetupDialog::Execute() {
    return RequireWidgetSet("TPrinterSetupDialog::Execute").ExecutePrinterSetup(*this);
}
