#pragma once
// Inside the GTK widget set: the base of the peers that keep each control and its widgets in step, and the
// helpers they share. Every event a peer feeds to the model goes through Application.Dispatch.
#include <gdkmm/color.h>
#include <gtkmm/container.h>
#include <pangomm/fontdescription.h>
#include <sigc++/connection.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Disposition.h"

class TConteneur;

// ---------------------------------------------------------------- helpers

// Runs an event of the model: an exception becomes the application's error dialog.
void Evenement(const std::function<void()>& f);
// A caption with '&' mnemonics in GTK's form ('_'), literal underscores doubled.
std::string Mnemonique(const std::string& legende);
Gdk::Color CouleurGdk(TColor c);
// The text area of an edit or a memo in the control's own colour, or the theme's when it follows its parent.
void AppliqueFond(Gtk::Widget& w, const TControl& c);
Pango::FontDescription PoliceGdk(const TFont& f);
// Whether the control shows its hint as a tooltip (its own ShowHint or one of its parents').
bool MontreBulle(const TControl& c);
// The modifier keys and buttons of a GDK event state.
TShiftState Decalage(unsigned etatGdk);
// The key code of a GDK key value; 0 for keys the model does not know.
TKey ToucheDe(unsigned keyval);
unsigned KeyvalDe(TKey key);
// Whether the layout is writing the bounds back into the models (peers then do not take them as new
// bounds given by the program).
extern bool DispositionEnCours;

// ---------------------------------------------------------------- peers

class TPeerCommun {
public:
    explicit TPeerCommun(TControl& c) : Controle(c) {}
    TPeerCommun(const TPeerCommun&) = delete;
    TPeerCommun& operator=(const TPeerCommun&) = delete;
    virtual ~TPeerCommun();

    TControl& Controle;
    // The widget placed in the parent's container, the one that takes events and focus, and the container
    // of the children (for controls that hold others).
    Gtk::Widget* Externe = nullptr;
    Gtk::Widget* Principal = nullptr;
    TConteneur* Interieur = nullptr;
    // Bounds given by the program and the parent's client size then; the client size laid out last.
    TAncrage Ancrage;
    int LargeurClient = 0, HauteurClient = 0;
    std::vector<sigc::connection> Connexions;
    // Handlers connected through the C API, disconnected with the peer.
    std::vector<std::pair<void*, unsigned long>> SignauxC;
    void SignalC(void* objet, const char* nom, void (*f)(), void* donnees);
    // A drag over the control: the pointer is inside, the last drag-over accepted.
    bool GlisseDedans = false, GlisseAccepte = false;

    // Disconnects every handler of the peer (before its widgets go).
    void Deconnecte();
    void Changement(TChange c);
    void Focus();
    TPoint VersEcran(TPoint p) const;
    // Sets the widgets up once created: control lookup, visibility, sensitivity, tooltip, events.
    void Installe();
    // The form and its fonts, colours and cursor. The font goes down to the controls that follow this one's;
    // with tous, to every control below, each in its own font (a form's first showing).
    void AppliquePolice(bool tous = false);
    virtual void AppliqueCouleur();
    void AppliqueBulle();
    void AppliqueCurseur();
    // Takes the bounds the program gave as the new anchoring.
    void NouvelAncrage();

    // What each kind adds to the common handling of a change.
    virtual void Specifique(TChange) {}
    virtual void PoliceSpecifique(const Pango::FontDescription& p);
    // Client point of an event received on w at (x, y) of w's window.
    virtual TPoint PointClient(Gtk::Widget& w, GdkWindow* fenetre, double x, double y);
    // Mouse events: the tree and list views forward their own.
    virtual bool GereSouris() const { return true; }
};

template <class I> class TPeer : public I, public TPeerCommun {
public:
    explicit TPeer(TControl& c) : TPeerCommun(c) {}
    void Changed(TChange c) override { Changement(c); }
    void SetFocus() override { Focus(); }
    TPoint ClientToScreen(TPoint p) const override { return VersEcran(p); }
};

TPeerCommun* PeerDe(const TControl& c);
// The control a widget shows, or the nearest one above it.
TControl* ControleDe(GtkWidget* w);
// Marks w as showing c.
void AssocieControle(Gtk::Widget& w, TControl& c);
