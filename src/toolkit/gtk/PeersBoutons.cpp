// The peers of the buttons: push buttons, flat speed and tool buttons, tool bar separators, check boxes
// and radio buttons.
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/image.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/separator.h>

#include <type_traits>

#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeersBoutons.h"
#include "toolkit/gtk/Pictures.h"

namespace {

// A null pixbuf gives a null widget, which lets callers keep their current image or fall back to
// the caption.
Gtk::Image* ImageWidget(const Glib::RefPtr<Gdk::Pixbuf>& p) {
    if (!p) return nullptr;
    auto* i = Gtk::manage(new Gtk::Image(p));
    i->show();
    return i;
}

// Maps a bit button's kind to a stock icon name. bkCustom gives null, meaning there is no stock
// picture.
const char* StockGenre(TBitBtnKind k) {
    switch (k) {
    case TBitBtnKind::bkOK:
        return "gtk-ok";
    case TBitBtnKind::bkCancel:
        return "gtk-cancel";
    case TBitBtnKind::bkHelp:
        return "gtk-help";
    case TBitBtnKind::bkYes:
        return "gtk-yes";
    case TBitBtnKind::bkNo:
        return "gtk-no";
    case TBitBtnKind::bkClose:
        return "gtk-close";
    case TBitBtnKind::bkAbort:
        return "gtk-stop";
    case TBitBtnKind::bkRetry:
        return "gtk-refresh";
    case TBitBtnKind::bkIgnore:
        return "gtk-dialog-warning";
    case TBitBtnKind::bkAll:
        return "gtk-apply";
    case TBitBtnKind::bkCustom:
        break;
    }
    return nullptr;
}

// The GTK button's click reaches the model through Evenement. Focus moves first, so the model's
// Click handler runs with the button focused.
class TPeerBouton : public TPeer<TControlPeer> {
public:
    explicit TPeerBouton(TButton& c) : TPeer(c), bouton_(c) {
        w_ = Gtk::manage(new Gtk::Button);
        w_->set_use_underline(true);
        Externe = Principal = w_;
        Installe();
        // The caption and the picture are set at construction through the same path that later
        // changes take.
        Specifique(TChange::Caption);
        Specifique(TChange::Image);
        Connexions.push_back(w_->signal_clicked().connect([this] {
            Evenement([this] {
                FocusFromWidget(&bouton_);
                bouton_.Click();
            });
        }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) {
            w_->set_label(Mnemonique(Controle.Caption()));
            w_->set_use_underline(true);
            // The new label takes the control's font like the one it replaces.
            AppliquePolice();
        }
        if (c == TChange::Image) {
            // Only a TBitBtn has a picture, so a plain button stops here.
            auto* b = dynamic_cast<TBitBtn*>(&bouton_);
            if (!b) return;
            Glib::RefPtr<Gdk::Pixbuf> p;
            // A glyph name wins over the kind's stock icon. For example, a bkOK button with no
            // glyph shows "gtk-ok".
            if (!b->Glyph().empty())
                p = ImageNommee(b->Glyph());
            else if (const char* s = StockGenre(b->Kind()))
                p = ImageNommee(s);
            // When neither source gives a picture, the button's current image is left as it was.
            if (Gtk::Image* i = ImageWidget(p)) w_->set_image(*i);
            // blGlyphRight, blGlyphTop and blGlyphBottom map to their GTK positions; any other
            // layout places the picture on the left.
            w_->set_image_position(b->Layout == TButtonLayout::blGlyphRight    ? Gtk::POS_RIGHT
                                   : b->Layout == TButtonLayout::blGlyphTop    ? Gtk::POS_TOP
                                   : b->Layout == TButtonLayout::blGlyphBottom ? Gtk::POS_BOTTOM
                                                                               : Gtk::POS_LEFT);
            // The font is applied again after the picture change, taken from the control's own
            // font or from its parent's while it follows it.
            PoliceSpecifique(PoliceGdk(PoliceEffective(Controle)));
        }
    }

private:
    TButton& bouton_;
    Gtk::Button* w_;
};

// The picture comes from a callback, so each image change asks the model again. plat chooses a
// button drawn without relief.
class TPeerBoutonPlat : public TPeer<TControlPeer> {
public:
    // A speed button or a tool button: flat, outside the focus chain, a picture and maybe a caption.
    TPeerBoutonPlat(TControl& c, std::function<Glib::RefPtr<Gdk::Pixbuf>()> image, bool plat)
        : TPeer(c), image_(std::move(image)) {
        w_ = Gtk::manage(new Gtk::Button);
        w_->set_name("randosac-outil");
        if (plat) w_->set_relief(Gtk::RELIEF_NONE);
        // The button is neither focusable nor takes focus on click, so clicking it leaves the
        // keyboard focus where it was.
        w_->set_can_focus(false);
        w_->set_focus_on_click(false);
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Image);
        Connexions.push_back(
            w_->signal_clicked().connect([this] { Evenement([this] { Controle.Click(); }); }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Image) {
            // When the callback gives no picture, the caption, with its mnemonic, is shown
            // instead.
            Glib::RefPtr<Gdk::Pixbuf> p = image_();
            if (Gtk::Image* i = ImageWidget(p))
                w_->set_image(*i);
            else
                w_->set_label(Mnemonique(Controle.Caption()));
        }
    }

private:
    std::function<Glib::RefPtr<Gdk::Pixbuf>()> image_;
    Gtk::Button* w_;
};

// A tool bar separator is a vertical line that is not a button.
class TPeerSeparateur : public TPeer<TControlPeer> {
public:
    explicit TPeerSeparateur(TControl& c) : TPeer(c) {
        auto* s = Gtk::manage(new Gtk::VSeparator);
        Externe = Principal = s;
        Installe();
    }
    // False keeps the common mouse handling from forwarding this control's button events to the
    // model.
    bool GereSouris() const override { return false; }
};

// A radio button or a check box: the model checks and unchecks, the widget follows; the user's click
// reaches the model as a click.
template <class M, class W> class TPeerCoche : public TPeer<TControlPeer> {
public:
    // Radio is known at compile time, so the grouping code and the unchecking test vanish for
    // check boxes.
    static constexpr bool Radio = std::is_same_v<M, TRadioButton>;

    explicit TPeerCoche(M& c) : TPeer(c), modele_(c) {
        // The true argument makes GTK read '_' as a mnemonic, which is the form Mnemonique
        // produces.
        w_ = Gtk::manage(new W(Mnemonique(c.Caption()), true));
        // One group of radio buttons per parent, as the model unchecks the siblings.
        if constexpr (Radio)
            if (TWinControl* p = c.Parent())
                for (auto& e : p->Controls())
                    if (auto* sp = dynamic_cast<TPeerCoche*>(e->Peer()); sp && e.get() != &c) {
                        // The button joins the group of the first sibling that already has a peer
                        // of this same type. A radio button without a parent, or the first one
                        // among its siblings, starts its own group.
                        Gtk::RadioButton::Group g = sp->w_->get_group();
                        w_->set_group(g);
                        break;
                    }
        Externe = Principal = w_;
        Installe();
        // Other brings the widget's checked state in line with the model's before any signal is
        // connected.
        Specifique(TChange::Other);
        Connexions.push_back(w_->signal_toggled().connect([this] {
            // Toggles made by Specifique (synchro_), or that already match the model, are dropped,
            // so the model's own changes do not come back as clicks.
            if (synchro_ || w_->get_active() == modele_.Checked()) return;
            // A radio button that GTK unchecks for its neighbour: the model does the same itself.
            if (Radio && !w_->get_active()) return;
            Evenement([this] {
                FocusFromWidget(&modele_);
                modele_.Click();
            });
        }));
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) w_->set_label(Mnemonique(Controle.Caption()));
        // synchro_ is held around set_active, so the toggled signal it fires does not reach the
        // model.
        if (c == TChange::Other && w_->get_active() != modele_.Checked()) {
            synchro_ = true;
            w_->set_active(modele_.Checked());
            synchro_ = false;
        }
    }

private:
    M& modele_;
    W* w_;
    bool synchro_ = false;
};

} // namespace

// Each test is a dynamic_cast, tried in this order. Any other control gives null, so CreePeer can
// try its next factory.
std::unique_ptr<TControlPeer> CreePeerBouton(TControl& c) {
    if (auto* b = dynamic_cast<TButton*>(&c)) return std::make_unique<TPeerBouton>(*b);
    if (auto* r = dynamic_cast<TRadioButton*>(&c))
        return std::make_unique<TPeerCoche<TRadioButton, Gtk::RadioButton>>(*r);
    if (auto* k = dynamic_cast<TCheckBox*>(&c))
        return std::make_unique<TPeerCoche<TCheckBox, Gtk::CheckButton>>(*k);
    if (auto* s = dynamic_cast<TSpeedButton*>(&c))
        return std::make_unique<TPeerBoutonPlat>(
            c, [s] { return s->Glyph().empty() ? Glib::RefPtr<Gdk::Pixbuf>() : ImageNommee(s->Glyph()); },
            s->Flat);
    if (auto* t = dynamic_cast<TToolButton*>(&c)) {
        if (t->IsSeparator()) return std::make_unique<TPeerSeparateur>(c);
        return std::make_unique<TPeerBoutonPlat>(
            c,
            [t] {
                // A tool button outside a tool bar passes a null image list to ImageDeListe.
                auto* barre = dynamic_cast<TToolBar*>(t->Parent());
                return ImageDeListe(barre ? barre->Images : nullptr, t->ImageIndex());
            },
            true);
    }
    return nullptr;
}
