// The common dialogs: messages, the one-line input, open and save.
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/box.h>
#include <gtkmm/dialog.h>
#include <gtkmm/entry.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/stock.h>
#include <gtkmm/window.h>

#include <sys/stat.h>

#include "toolkit/Canvas.h"
#include "toolkit/Forms.h"
#include "toolkit/gtk/GtkWidgetSet.h"
#include "toolkit/gtk/PeerForme.h"

namespace {

// The window the user works in, so that a dialog stays above it.
Gtk::Window* Parent() {
    // Looks in three places in turn. First a visible, active modal window, so that a dialog opened
    // from a modal form sits above that form. Then any visible, active window, then the main
    // form's window if it is shown. Null lets Execute centre the dialog on the screen.
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_visible() && w->property_is_active().get_value() && w->get_modal()) return w;
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_visible() && w->property_is_active().get_value()) return w;
    if (TForm* f = Application.MainForm())
        if (Gtk::Window* w = FenetreForme(*f); w && w->get_visible()) return w;
    return nullptr;
}

Gtk::MessageType TypeGtk(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return Gtk::MESSAGE_WARNING;
    case mtError:
        return Gtk::MESSAGE_ERROR;
    case mtInformation:
        return Gtk::MESSAGE_INFO;
    case mtConfirmation:
        return Gtk::MESSAGE_QUESTION;
    // mtCustom, like any value not listed, falls through to MESSAGE_OTHER.
    case mtCustom:
        break;
    }
    return Gtk::MESSAGE_OTHER;
}

bool Existe(const std::string& chemin) {
    struct stat s;
    // An empty path never exists. stat follows links, and a directory also counts as existing.
    return !chemin.empty() && ::stat(chemin.c_str(), &s) == 0;
}

// Runs a dialog in its own loop, above p; the application's modal state stays as it was.
int Execute(Gtk::Dialog& d, Gtk::Window* p) {
    // In the middle of the screen before any window shows (start-up).
    if (p) d.set_transient_for(*p);
    d.set_position(p ? Gtk::WIN_POS_CENTER_ON_PARENT : Gtk::WIN_POS_CENTER);
    // run() blocks in a nested loop and returns the response id of the button pressed, or a
    // negative id when the window is closed.
    return d.run();
}

// Above the window the user works in.
int Execute(Gtk::Dialog& d) {
    return Execute(d, Parent());
}

TModalResult Message(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                     TMsgDlgBtn defaultButton, Gtk::Window* parent) {
    Gtk::MessageDialog d(TexteAffichable(SautsDeLigneUnix(msg)), false, TypeGtk(type), Gtk::BUTTONS_NONE,
                         true);
    d.set_name("MessageDlg");
    d.set_title(TexteAffichable(Application.Title));
    for (TMsgDlgBtn b : buttons.InOrder())
        d.add_button(LibelleBouton(b), ResultatBouton(b) == mrNone ? 100 + b : ResultatBouton(b));
    if (buttons.Contains(defaultButton))
        d.set_default_response(ResultatBouton(defaultButton) == mrNone ? 100 + defaultButton
                                                                       : ResultatBouton(defaultButton));
    int r = Execute(d, parent);
    if (r > 0 && r < 100) return r;
    if (r >= 100) return mrNone;
    // Closed by Escape or the window's close box.
    if (buttons.Contains(mbCancel)) return mrCancel;
    if (buttons.Contains(mbNo)) return mrNo;
    return mrCancel;
}

// Asks, above the chooser, whether an existing file may be replaced.
bool Remplace(Gtk::FileChooserDialog& d, const std::string& chemin) {
    // The chooser is the parent, so the question stacks above it. No is the default, so Enter does
    // not overwrite.
    return Message(QuestionRemplacement(chemin), mtConfirmation, mbYesNo, mbNo, &d) == mrYes;
}

} // namespace

TModalResult TGtkWidgetSet::MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                                       TMsgDlgBtn defaultButton) {
    return Message(msg, type, buttons, defaultButton, Parent());
}

bool TGtkWidgetSet::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    Gtk::Dialog d(TexteAffichable(caption), true);
    d.set_name("InputQuery");
    d.set_resizable(false);
    d.set_default_size(300, -1);
    Gtk::VBox boite(false, 6);
    boite.set_border_width(8);
    Gtk::Label invite(TexteAffichable(prompt), Gtk::ALIGN_LEFT);
    Gtk::Entry saisie;
    saisie.set_text(TexteAffichable(value));
    // Enter in the field presses the default OK button.
    saisie.set_activates_default(true);
    boite.pack_start(invite, Gtk::PACK_SHRINK);
    boite.pack_start(saisie, Gtk::PACK_SHRINK);
    d.get_vbox()->pack_start(boite, Gtk::PACK_SHRINK);
    d.add_button("Annuler", Gtk::RESPONSE_CANCEL);
    d.add_button("OK", Gtk::RESPONSE_OK);
    d.set_default_response(Gtk::RESPONSE_OK);
    d.show_all_children();
    saisie.grab_focus();
    // The whole text starts selected, so typing replaces it.
    saisie.select_region(0, -1);
    if (Execute(d) != Gtk::RESPONSE_OK) return false;
    // value changes only on OK; any other response leaves it as it was.
    value = saisie.get_text();
    return true;
}

bool TGtkWidgetSet::ExecuteFileDialog(TFileDialog& dialog) {
    const bool enregistre = dialog.IsSaveDialog();
    std::string titre =
        dialog.Title.empty() ? (enregistre ? "Enregistrer le fichier" : "Ouvrir un fichier") : dialog.Title;
    Gtk::FileChooserDialog d(TexteAffichable(titre),
                             enregistre ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN);
    d.set_name(enregistre ? "SaveDialog" : "OpenDialog");
    d.add_button("Annuler", Gtk::RESPONSE_CANCEL);
    d.add_button(enregistre ? "Enregistrer" : "Ouvrir", Gtk::RESPONSE_ACCEPT);
    d.set_default_response(Gtk::RESPONSE_ACCEPT);
    // Multiple selection is only possible when opening.
    d.set_select_multiple(!enregistre && (dialog.Options & ofAllowMultiSelect));
    d.set_local_only(true);
    d.set_default_size(720, 480);
    if (!dialog.InitialDir.empty() && Glib::file_test(dialog.InitialDir, Glib::FILE_TEST_IS_DIR))
        d.set_current_folder(dialog.InitialDir);

    std::vector<Gtk::FileFilter*> filtres;
    for (const TFiltreFichier& f : dialog.Filtres()) {
        Gtk::FileFilter& ff = *Gtk::manage(new Gtk::FileFilter);
        ff.set_name(TexteAffichable(f.Texte));
        size_t debut = 0;
        // Motif is split at each ';' and spaces are trimmed: "*.gpx; *.kml" adds "*.gpx" and
        // "*.kml". Empty pieces, from ";;" or a trailing ';', are skipped.
        for (;;) {
            size_t pv = f.Motif.find(';', debut);
            std::string motif =
                f.Motif.substr(debut, pv == std::string::npos ? std::string::npos : pv - debut);
            while (!motif.empty() && motif.front() == ' ')
                motif.erase(motif.begin());
            while (!motif.empty() && motif.back() == ' ')
                motif.pop_back();
            if (!motif.empty()) ff.add_pattern(motif);
            if (pv == std::string::npos) break;
            debut = pv + 1;
        }
        d.add_filter(ff);
        filtres.push_back(&ff);
    }
    // FilterIndex counts from 1. A value out of range leaves the chooser's own default filter.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= static_cast<int>(filtres.size()))
        d.set_filter(*filtres[dialog.FilterIndex - 1]);

    if (!dialog.FileName.empty()) {
        std::string dossier = Glib::path_get_dirname(dialog.FileName);
        std::string nom = Glib::path_get_basename(dialog.FileName);
        // The folder is taken only from a name that has a slash, because the dirname of a bare
        // name is ".".
        if (dialog.FileName.find('/') != std::string::npos &&
            Glib::file_test(dossier, Glib::FILE_TEST_IS_DIR))
            d.set_current_folder(dossier);
        // When saving, only the base name goes into the entry. When opening, the file is
        // preselected only if it exists.
        if (enregistre)
            d.set_current_name(TexteAffichable(nom));
        else if (Existe(dialog.FileName))
            d.set_filename(dialog.FileName);
    }

    // The overwrite question comes inside the chooser: "Non" leaves the user in it to pick another name.
    // GTK asks about a typed name that exists, which is then kept as it is; a name that takes the default
    // extension (or a file that came since) is asked about once the chooser has answered, still on screen.
    const bool demande = enregistre && (dialog.Options & ofOverwritePrompt);
    std::string confirme;
    if (demande) {
        d.set_do_overwrite_confirmation(true);
        d.signal_confirm_overwrite().connect([&d, &dialog, &confirme] {
            const std::string tape = d.get_filename();
            // When NomAvecExtension would change the typed name, the chooser's name is not the
            // final one. This question is skipped, and the loop below asks about the final name
            // instead.
            if (dialog.NomAvecExtension(tape) != tape) return Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
            if (!Remplace(d, tape)) return Gtk::FILE_CHOOSER_CONFIRMATION_SELECT_AGAIN;
            // Remembered so that the loop below does not ask a second time about the same name.
            confirme = tape;
            return Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
        });
    }
    Gtk::Window* parent = Parent();
    std::vector<std::string> fichiers;
    for (;;) {
        // Reset on each run so that a confirmation from an earlier run cannot cover a new name.
        confirme.clear();
        if (Execute(d, parent) != Gtk::RESPONSE_ACCEPT) return false;
        fichiers = d.get_filenames();
        if (fichiers.empty()) return false;
        if (!enregistre) break;
        // Saving keeps a single name, with NomAvecExtension applied.
        fichiers = {dialog.NomAvecExtension(fichiers.front())};
        const std::string& nom = fichiers.front();
        // Stops when there is nothing to ask, the name was already confirmed, the file does not
        // exist, or the user agrees. Otherwise the chooser runs again with its current state.
        if (!demande || nom == confirme || !Existe(nom) || Remplace(d, nom)) break;
    }
    const Gtk::FileFilter* choisi = d.get_filter();
    for (size_t i = 0; i < filtres.size(); ++i)
        if (filtres[i] == choisi) dialog.FilterIndex = static_cast<int>(i) + 1;
    d.hide();
    // FileName is the first file chosen; Files holds every one.
    dialog.FileName = fichiers.front();
    dialog.Files = fichiers;
    return true;
}
