#pragma once
// The whole program run in the test process, in its own event loop, on a catalogue of the test's, and
// driven by real input (xdotool): the session of the user runs inside that loop; the modal windows that
// come inside a command are answered by a timer of the loop; the screen is photographed under the build
// folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestGtk.h"

#include "inventory/Elements.h"
#include "support/DossierTemporaire.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

class TFntrPrinc;

class SessionProgramme : public TestGtk {
protected:
    void TearDown() override;

    // Whether xdotool and ImageMagick are there.
    static bool OutilsPresents();

    // A fresh program folder whose Data/Elements.txt holds the entries; the executable lies there.
    void Installe(const std::vector<TElement>& catalogue);
    // The data folder, ending with '/'.
    std::string Donnees() const;

    // Runs the program body; session runs inside its event loop once the main window is mapped. The
    // program is ended afterwards if the session did not end it. Gives whether the session ran to its end
    // before the loop ended.
    bool Execute(const std::function<void(TFntrPrinc&)>& session);

    // Lets the main loop run for a while.
    static void Laisse(int ms);
    // xdotool with fixed arguments of our own, while the main loop turns (a non-ASCII character is typed
    // through a key mapping that xdotool undoes afterwards, so the program must read the key before).
    static void Xdotool(const std::string& arguments);
    static void Clic(TPoint p, int bouton = 1);
    // A drag with the left button, in steps that the main loop handles one by one.
    static void Glisse(TPoint de, TPoint a);
    // Types text in the window (the pointer moves into it first), then presses the keys (e.g. "Return").
    static void Tape(GtkWidget* fenetre, const std::string& texte, const std::string& touches = {});

    // Screen points: the centre of a widget; a row of a list, or below its rows; a node shown in a tree.
    static TPoint Centre(GtkWidget* w);
    static TPoint SurLigne(const TListView& l, int i);
    static TPoint SousLignes(const TListView& l);
    static TPoint SurNoeud(const TTreeView& t, const std::string& texte);

    // The whole screen once the program has drawn, as captures/<Prefixe><nom>.png under the build folder.
    std::string Capture(const std::string& nom);
    std::string Prefixe;
    std::vector<std::string> captures;

    // A modal window that will come inside a command: once it is mapped and drawn, the timer acts in it.
    void Attend(std::function<GtkWidget*()> fenetre, std::function<void(GtkWidget*)> action);
    // The same for a dialog of the widget set, by its widget name ("InputQuery", "OpenDialog"...).
    void Attend(const std::string& nomWidget, std::function<void(GtkWidget*)> action);
    // A message dialog with this text: photographed as capture, then answered by the button of that label.
    void AttendMessage(const std::string& texte, const std::string& capture, const std::string& bouton);
    // Runs the main loop until every expected window has come and been answered, and cond holds.
    bool Fini(const std::function<bool()>& cond = [] { return true; });
    size_t EnAttente() const { return attentes_.size(); }

private:
    struct Attente {
        std::function<GtkWidget*()> fenetre;
        std::function<void(GtkWidget*)> action;
    };
    std::vector<Attente> attentes_;
    bool enCours_ = false;
    unsigned surveillance_ = 0;
    std::unique_ptr<TDossierTemporaire> dossier_;
};
