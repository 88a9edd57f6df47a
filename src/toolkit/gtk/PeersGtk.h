#pragma once
// Inside the GTK widget set: the peers that keep each control and its widgets in step, and the helpers
// they share. Every event a peer feeds to the model goes through Application.Dispatch.
#include <gdkmm/color.h>
#include <gdkmm/pixbuf.h>
#include <gtkmm/container.h>
#include <pangomm/fontdescription.h>
#include <sigc++/connection.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/gtk/Disposition.h"

class TForm;
class TImageList;
class TConteneur;

// ---------------------------------------------------------------- helpers

// Runs an event of the model: an exception becomes the application's error dialog.
void Evenement(const std::function<void()>& f);
// A caption with '&' mnemonics in GTK's form ('_'), literal underscores doubled.
std::string Mnemonique(const std::string& legende);
Gdk::Color CouleurGdk(TColor c);
Pango::FontDescription PoliceGdk(const TFont& f);
// The font a control shows: its own, or its parent's while it follows it.
const TFont& PoliceEffective(const TControl& c);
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
    // The form and its fonts, colours and cursor.
    void AppliquePolice();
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

// Builds the peers of a control and its children (the form's own peer comes from CreePeerForme).
void CreePeers(TControl& c);
std::unique_ptr<TControlPeer> CreePeerForme(TForm& f);
std::unique_ptr<TControlPeer> CreePeerArbre(TControl& c);
std::unique_ptr<TControlPeer> CreePeerListe(TControl& c);
// The form's window.
Gtk::Window* FenetreForme(const TForm& f);
// The layout computed from the models before the window shows, so that the models hold real bounds
// from the start.
void DisposeModeles(TWinControl& w, int largeur, int hauteur);

// Mouse forwarding shared by every peer: button press and release on the control (with the popup menu
// after a right release), double click.
void SourisBasWidget(TPeerCommun& p, GdkEventButton* e, TPoint client);
void SourisHautWidget(TPeerCommun& p, GdkEventButton* e, TPoint client);
void OuvrePopupControle(TControl& c, TPoint client);

// Drag and drop: a control with automatic drag is a source, every control a possible target.
void InstalleGlisser(TPeerCommun& p);
// The control being dragged, or null.
TControl* SourceGlissee();

// Status bar hints: the hint of the control under the pointer goes to the form's status bars that show
// hints.
void MontreIndication(TControl& c);
void EffaceIndication(TControl& c);
void AfficheIndication(TForm* f, const std::string& texte);

// Pictures by name (registered pictures, our own drawings, stock icons); null when unknown.
Glib::RefPtr<Gdk::Pixbuf> ImageNommee(const std::string& nom);
Glib::RefPtr<Gdk::Pixbuf> ImageDeListe(const TImageList* liste, int index);
