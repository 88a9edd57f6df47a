// Which peer each control gets, built with those of its children, and the first layout of the models.
#include "toolkit/gtk/Peers.h"

#include <gtkmm/drawingarea.h>

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/ListView.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TreeView.h"
#include "toolkit/gtk/Conteneur.h"
#include "toolkit/gtk/PeerArbre.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeerForme.h"
#include "toolkit/gtk/PeerListe.h"
#include "toolkit/gtk/PeersBoutons.h"
#include "toolkit/gtk/PeersConteneurs.h"
#include "toolkit/gtk/PeersDessin.h"
#include "toolkit/gtk/PeersTexte.h"

namespace {

// A peer for a control that no factory takes: an empty drawing area, so the control still has a
// widget to place, size, show and hide.
class TPeerVide : public TPeer<TControlPeer> {
public:
    explicit TPeerVide(TControl& c) : TPeer(c) {
        auto* z = Gtk::manage(new Gtk::DrawingArea);
        Externe = Principal = z;
        Installe();
    }
};

// Each factory returns null for a control it does not take, so the first non-null result wins. A
// tree or list view is tested before the generic factories, and any control nobody takes gets the
// empty peer.
std::unique_ptr<TControlPeer> CreePeer(TControl& c) {
    if (dynamic_cast<TTreeView*>(&c)) return CreePeerArbre(c);
    if (dynamic_cast<TListView*>(&c)) return CreePeerListe(c);
    // The containers come last: they take any control that holds others.
    for (auto cree : {CreePeerTexte, CreePeerBouton, CreePeerDessin, CreePeerConteneur})
        if (auto p = cree(c)) return p;
    return std::make_unique<TPeerVide>(c);
}

} // namespace

void CreePeers(TControl& c) {
    // A peer that is already set is kept, so a second call on the same tree only builds the peers
    // still missing.
    if (!c.Peer()) c.SetPeer(dynamic_cast<TForm*>(&c) ? CreePeerForme(static_cast<TForm&>(c)) : CreePeer(c));
    TPeerCommun* p = PeerDe(c);
    auto* w = dynamic_cast<TWinControl*>(&c);
    // A control that holds no others, or whose peer is not a common one, ends the recursion here.
    if (!w || !p) return;
    for (auto& e : w->Controls()) {
        CreePeers(*e);
        TPeerCommun* pe = PeerDe(*e);
        // A child's outer widget is placed in this control's container only while it has no GTK
        // parent, so calling this again does not add it twice.
        if (p->Interieur && pe && pe->Externe && !pe->Externe->get_parent())
            p->Interieur->Place(*pe->Externe, *e);
    }
}

void DisposeModeles(TWinControl& w, int largeur, int hauteur) {
    TPeerCommun* p = PeerDe(w);
    if (!p) return;
    p->LargeurClient = largeur;
    p->HauteurClient = hauteur;
    for (auto& e : w.Controls())
        if (TPeerCommun* pe = PeerDe(*e)) {
            // The model's current bounds become the anchoring, recorded against this client size
            // so later resizes can move or stretch the child from it.
            pe->Ancrage.Conception = {e->Left(), e->Top(), e->Left() + e->Width(), e->Top() + e->Height()};
            pe->Ancrage.LargeurParent = largeur;
            pe->Ancrage.HauteurParent = hauteur;
        }
    auto placements = Dispose(
        w, largeur, hauteur, [](const TControl& c) { return PeerDe(c)->Ancrage; },
        [](const TControl& c) { return PeerDe(c) != nullptr; });
    // The flag is raised only around these calls, so the peers see the bounds as the layout's
    // result and not as new bounds given by the program.
    DispositionEnCours = true;
    for (auto& pl : placements)
        pl.Controle->SetBounds(pl.Rect.Left, pl.Rect.Top, pl.Rect.Width(), pl.Rect.Height());
    DispositionEnCours = false;
    for (auto& pl : placements)
        if (auto* cw = dynamic_cast<TWinControl*>(pl.Controle)) {
            // A group box's frame and caption take a little of its area.
            bool groupe = dynamic_cast<TGroupBox*>(cw) != nullptr;
            // For example, a group box laid out at 200×100 gives its children 196×80. std::max
            // stops a box smaller than 4×20 from giving its children a negative size.
            DisposeModeles(*cw, std::max(0, pl.Rect.Width() - (groupe ? 4 : 0)),
                           std::max(0, pl.Rect.Height() - (groupe ? 20 : 0)));
        }
}
