#pragma once
// The headless widget set: shows nothing, answers every dialog from a script that the test states
// beforehand, and lets the test fire the user's events. A dialog the script does not expect, or one that
// differs from the expected one, fails the test; so do expected dialogs that never came.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "support/DossierTemporaire.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/ListView.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"
#include "toolkit/WidgetSet.h"
#include "support/ImagesFactices.h"

// An expected open or save dialog, e.g. TFichierAttendu::Choisi(path).Dans(folder).Filtre(1).
struct TFichierAttendu {
    // The user picks or types name (DefaultExt is added to a saved name without extension that does not
    // exist, as the widget set's chooser does).
    static TFichierAttendu Choisi(const std::string& name) {
        TFichierAttendu f;
        f.Reponse = name;
        return f;
    }
    // The user cancels the dialog.
    static TFichierAttendu Annule() { return {}; }
    // Checks the dialog's starting folder and selected filter (1 for the first) when it opens.
    TFichierAttendu& Dans(const std::string& dir) { return InitialDir = dir, *this; }
    TFichierAttendu& Filtre(int index) { return FilterIndex = index, *this; }
    // The user leaves this filter selected.
    TFichierAttendu& ChoisitFiltre(int index) { return FiltreChoisi = index, *this; }
    // The overwrite question must come (a save over an existing file with ofOverwritePrompt), answered so;
    // false: the user says No, is back in the chooser and cancels it. Without it, the question must not
    // come.
    TFichierAttendu& Ecrasement(bool answer) { return Ecrase = answer, *this; }

    std::optional<std::string> Reponse;
    std::optional<std::string> InitialDir;
    std::optional<int> FilterIndex;
    std::optional<int> FiltreChoisi;
    std::optional<bool> Ecrase;
};

class THeadless : public TWidgetSet {
public:
    using Ou = std::source_location;

    THeadless() = default;
    THeadless(const THeadless&) = delete;
    THeadless& operator=(const THeadless&) = delete;
    ~THeadless() override;

    // ---- The script, in the order the dialogs will come.
    // A message dialog with exactly this text, type and buttons; the button pressed gives reponse.
    void AttendMessage(const std::string& texte, TMsgDlgType type, TMsgDlgButtons boutons,
                       TModalResult reponse, Ou ou = Ou::current());
    // An error message with an OK button (as shown for an exception escaping a handler).
    void AttendErreur(const std::string& texte, Ou ou = Ou::current());
    // The one-line input dialog, checked against its caption, prompt and initial text; reponse none: Cancel.
    void AttendSaisie(const std::string& titre, const std::string& invite, const std::string& texteInitial,
                      std::optional<std::string> reponse, Ou ou = Ou::current());
    void AttendOuverture(TFichierAttendu attente, Ou ou = Ou::current());
    void AttendEnregistrement(TFichierAttendu attente, Ou ou = Ou::current());
    // A form shown modally (by its Name, or the form itself); pendant runs while it shows and acts as the
    // user (typing, clicks); it must leave a modal result set (else the test fails and the form is
    // cancelled).
    void AttendFenetre(const std::string& nom, std::function<void(TForm&)> pendant, Ou ou = Ou::current());
    void AttendFenetre(TForm& fenetre, std::function<void(TForm&)> pendant, Ou ou = Ou::current());
    // The printer set-up dialog; pendant may change the printer's settings as the user would.
    void AttendReglageImprimante(bool ok, std::function<void()> pendant = {}, Ou ou = Ou::current());

    // Fails the test for every expected dialog that has not come, and empties the script.
    void VerifieFin();
    size_t EnAttente() const { return attentes_.size(); }

    // ---- What happened.
    // One line per dialog shown, in order, e.g. "message mtWarning «…»".
    std::vector<std::string> Journal;
    // The files the save dialogs asked about before replacing them, in order.
    std::vector<std::string> Ecrasements;
    // The last popup menu opened, at which screen point, and how many opened.
    TPopupMenu* DernierPopup = nullptr;
    TPoint PositionPopup;
    int NombrePopups = 0;
    // Forms shown without waiting, in order (a form shown twice appears twice).
    std::vector<TForm*> FormesMontrees;
    bool Termine = false;
    // Run by Run(), as the user's session, when set; Run returns at once otherwise.
    std::function<void()> Session;

    // ---- TWidgetSet
    void FormCreated(TForm&) override {}
    void ShowForm(TForm& form) override { FormesMontrees.push_back(&form); }
    void HideForm(TForm&) override {}
    TModalResult ShowModal(TForm& form) override;
    void Run() override;
    void Terminate() override { Termine = true; }
    // Collects, of the processes handed to RecueilleAuTerme, those that have ended.
    void ProcessMessages() override;
    // Keeps the pid for ProcessMessages, as the GTK set's loop watches it.
    void RecueilleAuTerme(int pid) override { enfants_.push_back(pid); }
    TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool ExecuteFileDialog(TFileDialog& dialog) override;
    bool ExecutePrinterSetup(TPrinterSetupDialog& dialog) override;
    void Popup(TPopupMenu& menu, int screenX, int screenY) override;

private:
    enum class Genre { Message, Saisie, Ouverture, Enregistrement, Fenetre, Imprimante };
    struct Attente {
        Attente(Genre g, Ou o) : genre(g), ou(o) {}
        Genre genre;
        Ou ou;
        std::string texte, titre, invite;
        TMsgDlgType type = mtCustom;
        TMsgDlgButtons boutons;
        TModalResult reponse = mrNone;
        std::optional<std::string> saisie;
        TFichierAttendu fichier;
        TForm* fenetre = nullptr;
        std::function<void(TForm&)> pendant;
        std::function<void()> pendantImprimante;
        bool ok = false;
        std::string Decrit() const;
    };
    // The next expectation when it is of the genre; else a failure naming what came (described by quoi).
    std::optional<Attente> Prend(Genre genre, const std::string& quoi);
    void Ajoute(Attente a) { attentes_.push_back(std::move(a)); }

    std::deque<Attente> attentes_;
    std::vector<int> enfants_;
};

// ---- The user's actions. Each event reaches the program through Application.Dispatch, as from the GTK
// widget set. Acting on a control the user cannot reach (hidden or disabled, itself or a parent) fails.

// A click: the focus moves to a button first, as a mouse click does.
void Clique(TControl& c);
void DoubleClique(TControl& c, int x, int y);
// Chooses a menu item (its parents must be visible and enabled).
void ChoisitMenu(TMenuItem& item);
// Mouse button pressed at a client point: OnMouseDown, then, with the left button (or the right one on a
// tree that selects on right clicks), the row under the point becomes the selected one (tree view, list
// view), as the widget does; Ctrl toggles a node of a multiple-selection tree.
void SourisBas(TControl& c, TMouseButton b, int x, int y, TShiftState shift = 0);
// Mouse button released: OnMouseUp, then after the right button the control's popup menu, if it has one,
// opens at the point.
void SourisHaut(TControl& c, TMouseButton b, int x, int y, TShiftState shift = 0);
// Press and release, then OnClick for the left button.
void ClicSouris(TControl& c, TMouseButton b, int x, int y, TShiftState shift = 0);
// A drag from source dropped at the client point of target: target's drag-over, and when it accepts, its
// drop. Gives whether the drop was accepted.
bool Glisse(TControl& source, TControl& cible, int x, int y);
// Keyboard focus moves to c (OnExit, OnEnter).
void Focus(TControl& c);
// A key pressed in the form of the focused control (or in form): as the GTK set routes it: key preview,
// the control's OnKeyDown, the control's own editing keys, shortcuts, Enter and Escape; then an edit box
// handles Backspace, Delete, Left, Right, Home and End.
void Touche(TForm& form, TKey key, TShiftState shift = 0);
// Types text at the caret of the edit box, one character at a time (OnKeyPress may discard a character,
// each kept character is one change of the text).
void Tape(TCustomEdit& edit, const std::string& text);
// Pastes text at the caret (replacing the selection) in one change.
void Colle(TCustomEdit& edit, const std::string& text);
// Replaces the whole text in one change, caret at the end (as selecting all and pasting).
void Remplace(TCustomEdit& edit, const std::string& text);
// Ends the in-place edit of the tree's node with the text typed (or cancels it).
void FinEditionNoeud(TTreeView& tree, const std::string& text, bool annule = false);
// Whether the user can reach the control: it and its parents visible and enabled.
bool Accessible(const TControl& c);

// Installs a fresh headless widget set and a fresh application for each test; checks at the end that
// every expected dialog came. Folder() is a temporary folder of the test, removed afterwards.
class TestFenetres : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The test's temporary folder, ending with '/', created on first use.
    const std::string& Dossier();
    std::string Chemin(const std::string& nom) { return Dossier() + nom; }

    THeadless ws;
    // Installed as the picture codec for the test.
    TImagesFactices images;

private:
    std::unique_ptr<TDossierTemporaire> dossier_;
};
