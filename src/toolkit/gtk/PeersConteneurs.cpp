// The peers of the controls that hold others: panels and plain containers, scroll boxes, group boxes, and
// the status bar.
#include <gtkmm/adjustment.h>
#include <gtkmm/frame.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/statusbar.h>
#include <gtkmm/viewport.h>

#include "toolkit/Canvas.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/gtk/Conteneur.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeersConteneurs.h"

namespace {

// One TConteneur serves at once as the outer widget, the event widget and the children's
// container. A left-button release on it becomes the model's Click.
class TPeerConteneur : public TPeer<TControlPeer> {
public:
    explicit TPeerConteneur(TWinControl& c) : TPeer(c) {
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Libre));
        // Set only for a TPanel, so the container can tell a panel from a plain holder.
        ct->Panneau = dynamic_cast<TPanel*>(&c) != nullptr;
        Externe = Principal = Interieur = ct;
        Installe();
        Connexions.push_back(ct->signal_button_release_event().connect(
            [this](GdkEventButton* e) {
                // Only a release of button 1 counts. Returning false lets other handlers still see
                // the event, and true connects the handler after GTK's default one.
                if (e->button == 1 && e->type == GDK_BUTTON_RELEASE) Evenement([this] { Controle.Click(); });
                return false;
            },
            true));
    }
    void Specifique(TChange c) override {
        // A caption or other change only queues a redraw of the container.
        if (c == TChange::Caption || c == TChange::Other) Interieur->queue_draw();
    }
};

// The scroll box is a ScrolledWindow around a Viewport around the children's container. The scroll
// position is kept in step with the model's scroll bars in both directions.
class TPeerDefilement : public TPeer<TControlPeer> {
public:
    explicit TPeerDefilement(TScrollBox& c) : TPeer(c) {
        auto* defil = Gtk::manage(new Gtk::ScrolledWindow);
        // The viewport uses the scrolled window's own adjustments, so moving a bar scrolls the
        // view.
        auto* vue = Gtk::manage(new Gtk::Viewport(*defil->get_hadjustment(), *defil->get_vadjustment()));
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Defilement));
        vue->set_shadow_type(Gtk::SHADOW_NONE);
        vue->add(*ct);
        vue->show();
        defil->add(*vue);
        auto politique = [&](const TControlScrollBar& b) {
            // A scroll bar the model hides is never shown; a visible one appears only when the
            // content overflows.
            return !b.Visible ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC;
        };
        defil->set_policy(politique(c.HorzScrollBar), politique(c.VertScrollBar));
        defil->set_shadow_type(Gtk::SHADOW_NONE);
        Externe = defil;
        Principal = Interieur = ct;
        Installe();
        // The model keeps where the user scrolled to.
        for (auto [reglage, barre] : {std::pair{defil->get_hadjustment(), &c.HorzScrollBar},
                                      std::pair{defil->get_vadjustment(), &c.VertScrollBar}})
            Connexions.push_back(reglage->signal_value_changed().connect(
                [reglage, barre] { barre->Position = static_cast<int>(reglage->get_value()); }));
        defil_ = defil;
    }
    void Specifique(TChange c) override {
        // Only an Other change moves the view, to the model's positions. Setting a value fires
        // value_changed, which writes the same position back to the model.
        if (c != TChange::Other) return;
        auto& boite = static_cast<TScrollBox&>(Controle);
        defil_->get_hadjustment()->set_value(boite.HorzScrollBar.Position);
        defil_->get_vadjustment()->set_value(boite.VertScrollBar.Position);
    }

private:
    Gtk::ScrolledWindow* defil_;
};

class TPeerGroupe : public TPeer<TControlPeer> {
public:
    explicit TPeerGroupe(TGroupBox& c) : TPeer(c) {
        // The frame's label is the caption passed through TexteAffichable, not through Mnemonique.
        cadre_ = Gtk::manage(new Gtk::Frame(TexteAffichable(c.Caption())));
        auto* ct = Gtk::manage(new TConteneur(c, *this, TConteneur::TGenre::Libre));
        cadre_->add(*ct);
        Externe = cadre_;
        Principal = Interieur = ct;
        Installe();
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) cadre_->set_label(TexteAffichable(Controle.Caption()));
    }

private:
    Gtk::Frame* cadre_;
};

// The GTK status bar shows a single message built from the model's simple text or its panels.
class TPeerBarreEtat : public TPeer<TControlPeer> {
public:
    explicit TPeerBarreEtat(TStatusBar& c) : TPeer(c), barre_(c) {
        w_ = Gtk::manage(new Gtk::Statusbar);
        w_->set_has_resize_grip(false);
        Externe = Principal = w_;
        Installe();
        Montre();
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption || c == TChange::Other) Montre();
    }

private:
    void Montre() {
        std::string t = barre_.SimplePanel() ? barre_.SimpleText() : std::string();
        if (!barre_.SimplePanel())
            for (auto& p : barre_.Panels)
                t += (t.empty() ? "" : "  ") + p.Text;
        // The previous message is popped before the new one is pushed, so the stack never holds
        // more than one.
        w_->pop();
        w_->push(TexteAffichable(t));
    }
    TStatusBar& barre_;
    Gtk::Statusbar* w_;
};

} // namespace

// The specific kinds are tested first. Any other TWinControl gets the plain container, and a
// control that holds no others gets null.
std::unique_ptr<TControlPeer> CreePeerConteneur(TControl& c) {
    if (auto* s = dynamic_cast<TStatusBar*>(&c)) return std::make_unique<TPeerBarreEtat>(*s);
    if (auto* s = dynamic_cast<TScrollBox*>(&c)) return std::make_unique<TPeerDefilement>(*s);
    if (auto* g = dynamic_cast<TGroupBox*>(&c)) return std::make_unique<TPeerGroupe>(*g);
    if (auto* w = dynamic_cast<TWinControl*>(&c)) return std::make_unique<TPeerConteneur>(*w);
    return nullptr;
}
