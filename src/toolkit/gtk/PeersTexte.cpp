// The peers of the text controls: labels, one-line edit boxes and memos.
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>
#include <glibmm/main.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/Canvas.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeersTexte.h"

namespace {

// The label shows the caption with its mnemonic, and takes its alignment, wrapping and
// justification from the model.
class TPeerEtiquette : public TPeer<TControlPeer> {
public:
    explicit TPeerEtiquette(TLabel& c) : TPeer(c), etiquette_(c) {
        w_ = Gtk::manage(new Gtk::Label);
        Externe = Principal = w_;
        Installe();
        Specifique(TChange::Other);
        Specifique(TChange::Caption);
    }
    void Specifique(TChange c) override {
        if (c == TChange::Caption) {
            w_->set_text_with_mnemonic(Mnemonique(etiquette_.Caption()));
            // The parent is asked to lay out again, because a new caption can change how much room
            // the label needs.
            if (Gtk::Widget* p = w_->get_parent()) p->queue_resize();
        } else if (c == TChange::Other) {
            // Horizontal alignment is left 0, centre 0.5, right 1. The vertical value follows the
            // same rule from Layout: top 0, centre 0.5, bottom 1.
            float x = etiquette_.Alignment == TAlignment::taCenter         ? 0.5f
                      : etiquette_.Alignment == TAlignment::taRightJustify ? 1.0f
                                                                           : 0.0f;
            float y = etiquette_.Layout == TTextLayout::tlCenter   ? 0.5f
                      : etiquette_.Layout == TTextLayout::tlBottom ? 1.0f
                                                                   : 0.0f;
            w_->set_alignment(x, y);
            w_->set_line_wrap(etiquette_.WordWrap);
            // Justification follows the horizontal alignment, so wrapped lines line up the same
            // way the text block does.
            w_->set_justify(x == 1.0f   ? Gtk::JUSTIFY_RIGHT
                            : x == 0.5f ? Gtk::JUSTIFY_CENTER
                                        : Gtk::JUSTIFY_LEFT);
        }
    }
    // Left empty, so the label takes no background or text colour from the common handling.
    void AppliqueCouleur() override {}

private:
    TLabel& etiquette_;
    Gtk::Label* w_;
};

// What the user types reaches the model through UserEdit, and the model's text and selection come
// back through Applique. synchro_, saisie_ and attente_ keep each direction from echoing into the
// other.
class TPeerEdition : public TPeer<TEditPeer> {
public:
    explicit TPeerEdition(TCustomEdit& c) : TPeer(c), edit_(c) {
        w_ = Gtk::manage(new Gtk::Entry);
        Externe = Principal = w_;
        Installe();
        Applique();
        Specifique(TChange::ReadOnly);
        Specifique(TChange::Other);
        // A MaxLength of 0 or less leaves the entry unlimited.
        if (c.MaxLength > 0) w_->set_max_length(c.MaxLength);
        // Both handlers run after GTK's default one, so get_text already holds the change. After
        // typing "b" behind "a", the text is "ab" and *position is 2; after a delete, the caret
        // sits at the start of the removed range.
        Connexions.push_back(w_->signal_insert_text().connect(
            [this](const Glib::ustring&, int* position) { Saisie(*position); }, true));
        Connexions.push_back(
            w_->signal_delete_text().connect([this](int debut, int) { Saisie(debut); }, true));
        auto selection = [this] {
            // While the model's text waits to be shown, GTK's own caret moves do not count.
            if (synchro_ || saisie_ || attente_.connected()) return;
            // With no selection, both ends are the caret, so the model gets a length of 0.
            int a = 0, b = 0;
            if (!w_->get_selection_bounds(a, b)) a = b = w_->get_position();
            // The bounds can come in either order. min and abs turn 7 and 3 into start 3 and
            // length 4.
            edit_.SelectionFromWidget(std::min(a, b), std::abs(b - a));
        };
        Connexions.push_back(w_->property_cursor_position().signal_changed().connect(selection));
        Connexions.push_back(w_->property_selection_bound().signal_changed().connect(selection));
        Connexions.push_back(w_->signal_key_press_event().connect(
            [this](GdkEventKey* e) {
                // Only single printable bytes go to OnKeyPress; control characters below 32 and
                // multi-byte keys pass straight to GTK.
                if (!edit_.OnKeyPress || e->length != 1 || static_cast<unsigned char>(e->string[0]) < 32)
                    return false;
                char k = e->string[0];
                // k is captured by reference, so a handler that changes it is seen. Setting it to
                // 0 returns true and swallows the key before GTK's own handler, which this handler
                // runs ahead of.
                Evenement([&] { edit_.OnKeyPress(&edit_, k); });
                return k == 0;
            },
            false));
    }
    // A pending idle callback is disconnected, so it cannot run on a destroyed peer.
    ~TPeerEdition() override { attente_.disconnect(); }

    void TextChanged() override { Synchronise(); }
    void SelectionChanged() override { Synchronise(); }
    void Specifique(TChange c) override {
        if (c == TChange::ReadOnly) w_->set_editable(!edit_.ReadOnly());
        if (c == TChange::Other)
            w_->set_alignment(edit_.Alignment() == TAlignment::taRightJustify ? 1.0f
                              : edit_.Alignment() == TAlignment::taCenter     ? 0.5f
                                                                              : 0.0f);
    }
    void AppliqueCouleur() override { AppliqueFond(*w_, edit_); }

private:
    // The user changed the text: the model takes it, caret included.
    void Saisie(int caret) {
        // Applique's own changes fire these same signals; synchro_ stops them from reaching the
        // model again.
        if (synchro_) return;
        // saisie_ marks that UserEdit runs inside GTK's change, so a Synchronise it causes is put
        // off until later.
        saisie_ = true;
        std::string texte = w_->get_text();
        Evenement([&] { edit_.UserEdit(texte, caret); });
        saisie_ = false;
    }
    // The model's text and caret go to the entry; while GTK is still inside the user's change, once
    // it has finished (it would otherwise put its own caret back).
    void Synchronise() {
        if (!saisie_) {
            Applique();
            return;
        }
        // Only one idle callback waits at a time; several changes during one edit share it.
        if (attente_.connected()) return;
        // The callback runs at high priority, so the model's text and caret are shown before the
        // entry redraws.
        attente_ = Glib::signal_idle().connect(
            [this] {
                Applique();
                return false;
            },
            Glib::PRIORITY_HIGH);
    }
    void Applique() {
        synchro_ = true;
        std::string t = TexteAffichable(edit_.Text());
        // The text is set only when it differs, so an unchanged text fires none of the entry's
        // change signals.
        if (w_->get_text() != t) w_->set_text(t);
        if (edit_.SelLength() > 0)
            w_->select_region(edit_.SelStart(), edit_.SelStart() + edit_.SelLength());
        else
            w_->set_position(edit_.SelStart());
        synchro_ = false;
    }

    TCustomEdit& edit_;
    Gtk::Entry* w_;
    bool synchro_ = false, saisie_ = false;
    sigc::connection attente_;
};

// A TextView sits in a ScrolledWindow. Buffer changes reach the model with the caret's character
// offset, and the model's text and selection are written back under synchro_.
class TPeerMemo : public TPeer<TEditPeer> {
public:
    explicit TPeerMemo(TMemo& c) : TPeer(c), memo_(c) {
        defil_ = Gtk::manage(new Gtk::ScrolledWindow);
        vue_ = Gtk::manage(new Gtk::TextView);
        defil_->add(*vue_);
        defil_->set_shadow_type(Gtk::SHADOW_IN);
        auto politique = [&](bool h) {
            // ssBoth always shows both bars, and ssHorizontal or ssVertical always shows that one
            // bar. The Auto styles show their bars only on overflow, and ssNone hides both.
            switch (c.ScrollBars) {
            case TScrollStyle::ssBoth:
                return Gtk::POLICY_ALWAYS;
            case TScrollStyle::ssHorizontal:
                return h ? Gtk::POLICY_ALWAYS : Gtk::POLICY_NEVER;
            case TScrollStyle::ssVertical:
                return h ? Gtk::POLICY_NEVER : Gtk::POLICY_ALWAYS;
            case TScrollStyle::ssAutoBoth:
                return Gtk::POLICY_AUTOMATIC;
            case TScrollStyle::ssAutoHorizontal:
                return h ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER;
            case TScrollStyle::ssAutoVertical:
                return h ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC;
            case TScrollStyle::ssNone:
                break;
            }
            return Gtk::POLICY_NEVER;
        };
        defil_->set_policy(politique(true), politique(false));
        vue_->set_wrap_mode(c.WordWrap ? Gtk::WRAP_WORD : Gtk::WRAP_NONE);
        Externe = defil_;
        Principal = vue_;
        Installe();
        TextChanged();
        Specifique(TChange::ReadOnly);
        Connexions.push_back(vue_->get_buffer()->signal_changed().connect([this] {
            if (synchro_) return;
            auto b = vue_->get_buffer();
            std::string texte = b->get_text();
            // The caret is the insert mark's offset in characters, taken after the buffer has
            // changed.
            int caret = b->get_insert()->get_iter().get_offset();
            Evenement([&] { memo_.UserEdit(texte, caret); });
        }));
    }
    void TextChanged() override {
        synchro_ = true;
        vue_->get_buffer()->set_text(TexteAffichable(memo_.Text()));
        synchro_ = false;
        // set_text moves the cursor, so the model's selection is applied again afterwards.
        SelectionChanged();
    }
    void SelectionChanged() override {
        synchro_ = true;
        auto b = vue_->get_buffer();
        // The insert mark goes to the end of the selection and the bound to its start. SelStart 2
        // with SelLength 3 gives insert at 5 and bound at 2; with no selection, both land on
        // SelStart.
        b->select_range(b->get_iter_at_offset(memo_.SelStart() + memo_.SelLength()),
                        b->get_iter_at_offset(memo_.SelStart()));
        synchro_ = false;
    }
    void Specifique(TChange c) override {
        if (c == TChange::ReadOnly) vue_->set_editable(!memo_.ReadOnly());
    }
    void AppliqueCouleur() override { AppliqueFond(*vue_, memo_); }

private:
    TMemo& memo_;
    Gtk::ScrolledWindow* defil_;
    Gtk::TextView* vue_;
    bool synchro_ = false;
};

} // namespace

// The memo test comes before the generic edit test, so a control that is both gets the multi-line
// view.
std::unique_ptr<TControlPeer> CreePeerTexte(TControl& c) {
    if (auto* m = dynamic_cast<TMemo*>(&c)) return std::make_unique<TPeerMemo>(*m);
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) return std::make_unique<TPeerEdition>(*e);
    if (auto* l = dynamic_cast<TLabel*>(&c)) return std::make_unique<TPeerEtiquette>(*l);
    return nullptr;
}
