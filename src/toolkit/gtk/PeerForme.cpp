// A form: a top-level window with the main menu's bar above the client area.
#include <gtk/gtk.h>
#include <gtkmm/box.h>
#include <gtkmm/menubar.h>
#include <gtkmm/window.h>
#include <glibmm/main.h>

#include <algorithm>

#include "toolkit/Canvas.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/WidgetSet.h"
#include "toolkit/gtk/Conteneur.h"
#include "toolkit/gtk/MenusGtk.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeerForme.h"

// Builds the window, a vertical box and the client container, with the client packed at the box's
// end so a menu bar packed later at its start sits above it. Installe runs only after Externe,
// Principal and Interieur name the widgets it sets up; Bordure and Menu then complete the window.
TPeerForme::TPeerForme(TForm& f) : TPeer(f), forme_(f) {
    // Not managed: the peer owns the window and deletes it in its destructor, while the managed
    // box and container go with it.
    fenetre_ = new Gtk::Window;
    boite_ = Gtk::manage(new Gtk::VBox(false, 0));
    client_ = Gtk::manage(new TConteneur(f, *this, TConteneur::TGenre::Forme));
    boite_->pack_end(*client_, true, true);
    boite_->show();
    fenetre_->add(*boite_);
    Externe = fenetre_;
    Principal = Interieur = client_;
    Installe();
    Bordure();
    fenetre_->set_title(TexteAffichable(f.Caption()));
    Menu();

    // Returning true keeps GTK from destroying the window; the close box only runs the form's
    // Close as a model event.
    Connexions.push_back(fenetre_->signal_delete_event().connect(
        [this](GdkEventAny*) {
            TForm* f = &forme_;
            Evenement([f] { f->Close(); });
            return true;
        },
        false));
    // A window destroyed from outside (a window manager, xdotool windowclose) is unmapped first; GDK then
    // forgets it without a word to GTK. Taken as the close box; the widget stays, to be shown again.
    Connexions.push_back(fenetre_->signal_unmap_event().connect(
        [this](GdkEventAny*) {
            // One idle check at a time: further unmap events while a check is pending add nothing.
            if (verification_.connected()) return false;
            // Deferred to idle so GDK has handled the destruction; after an ordinary unmap the
            // GdkWindow is still alive and the check does nothing.
            verification_ = Glib::signal_idle().connect([this] {
                GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(fenetre_->gobj()));
                if (!w || !gdk_window_is_destroyed(w)) return false;
                // Hiding and unrealizing drops the dead GdkWindow, so GTK makes a new one when the
                // window is shown again.
                fenetre_->hide();
                gtk_widget_unrealize(GTK_WIDGET(fenetre_->gobj()));
                TForm* f = &forme_;
                Evenement([f] { f->Close(); });
                // If Close left the form visible, the window, now hidden, is shown again; Montre
                // sets its border, size and place anew.
                if (f->Visible()) Montre();
                // Returning false removes the idle source, which also ends verification_.
                return false;
            });
            return false;
        },
        false));
    Connexions.push_back(fenetre_->signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            // Keys the model does not know (code 0) go on to GTK untouched.
            TKey k = ToucheDe(e->keyval);
            if (!k) return false;
            // Only Shift, Ctrl and Alt reach the model; button bits and other modifiers in the GDK
            // state are dropped.
            TShiftState s = Decalage(e->state) & (ssShift | ssCtrl | ssAlt);
            bool prise = false;
            // Connected before the default handler, so returning true when the form takes the key
            // keeps GTK from giving it to the focused widget.
            Evenement([&] { prise = forme_.KeyDownFromWidget(k, s); });
            return prise;
        },
        false));
    Connexions.push_back(fenetre_->signal_set_focus().connect([](Gtk::Widget* w) {
        // Focus moving to a widget of the form is told to the model, unless that control already
        // has the focus, so a focus change the model made is not echoed back.
        TControl* c = w ? ControleDe(w->gobj()) : nullptr;
        if (c && c != FocusedControl()) Evenement([c] { FocusFromWidget(c); });
    }));
    Connexions.push_back(fenetre_->signal_configure_event().connect(
        [this](GdkEventConfigure*) {
            int x = 0, y = 0;
            fenetre_->get_position(x, y);
            // The flag marks these bounds as coming from the window, so the Bounds case of
            // Specifique does not resize or move the window in answer.
            DispositionEnCours = true;
            // Only the position comes from the window; width and height stay the form's own.
            forme_.SetBounds(x, y, forme_.Width(), forme_.Height());
            DispositionEnCours = false;
            return false;
        },
        false));
}

TPeerForme::~TPeerForme() {
    // Disconnected first: the idle check uses fenetre_, which is deleted below, and the other
    // handlers go before the window does.
    verification_.disconnect();
    Deconnecte();
    delete fenetre_;
}

void TPeerForme::Bordure() {
    using B = TFormBorderStyle;
    B b = forme_.BorderStyle;
    // Only sizeable styles let the user resize; otherwise the client keeps a fixed size, and
    // Dimensionne queues a resize instead of resizing the window.
    bool redimensionnable = b == B::bsSizeable || b == B::bsSizeToolWin;
    fenetre_->set_resizable(redimensionnable);
    client_->TailleFixe = !redimensionnable;
    fenetre_->set_decorated(b != B::bsNone);
    // Other styles leave the type hint unchanged.
    if (b == B::bsToolWindow || b == B::bsSizeToolWin || b == B::bsDialog)
        fenetre_->set_type_hint(b == B::bsDialog ? Gdk::WINDOW_TYPE_HINT_DIALOG
                                                 : Gdk::WINDOW_TYPE_HINT_UTILITY);
    fenetre_->set_deletable(forme_.BorderIcons & biSystemMenu);
    fenetre_->set_keep_above(forme_.FormStyle == TFormStyle::fsStayOnTop);
}

void TPeerForme::Menu() {
    // Nothing to do when the menu is unchanged and its bar exists or there is no menu; a menu with
    // no bar yet, as on the first call, still gets one.
    if (menu_ == forme_.Menu() && (barre_ || !menu_)) return;
    if (barre_) {
        boite_->remove(*barre_);
        barre_ = nullptr;
    }
    menu_ = forme_.Menu();
    if (!menu_) return;
    barre_ = CreeBarreMenu(*menu_);
    // Packed at the start, above the client packed at the end.
    boite_->pack_start(*barre_, false, false);
    barre_->show();
}

int TPeerForme::HauteurMenu() {
    // An absent or hidden bar adds no height.
    if (!barre_ || !barre_->is_visible()) return 0;
    return barre_->size_request().height;
}

void TPeerForme::Dimensionne() {
    // The window covers the form's height plus the bar, e.g. 300 + 25 = 325.
    int h = forme_.Height() + HauteurMenu();
    if (fenetre_->get_resizable()) {
        // At least 1×1, as GTK will not size a window to zero.
        fenetre_->resize(std::max(1, forme_.Width()), std::max(1, h));
    } else {
        // A fixed window takes its size from the client's request, so the client is asked to
        // measure again.
        client_->queue_resize();
    }
}

void TPeerForme::Montre() {
    // Border, size and place are set only on a hidden window; a visible one is just raised.
    if (!fenetre_->get_visible()) {
        Bordure();
        Dimensionne();
        int x = forme_.Left(), y = forme_.Top();
        int largeur = forme_.Width(), hauteur = forme_.Height() + HauteurMenu();
        TForm* principale = Application.MainForm();
        switch (forme_.Position) {
        case TPosition::poScreenCenter:
            // E.g. a 1920-pixel screen and a 400-pixel form give x = (1920 − 400) / 2 = 760.
            x = (Screen.Width() - largeur) / 2;
            y = (Screen.Height() - hauteur) / 2;
            break;
        case TPosition::poMainFormCenter:
        case TPosition::poOwnerFormCenter:
            // Both centring modes use the main form; a form that is the main form, or one with no
            // main form, is centred on the screen.
            if (principale && principale != &forme_) {
                x = principale->Left() + (principale->Width() - largeur) / 2;
                y = principale->Top() + (principale->Height() - hauteur) / 2;
            } else {
                x = (Screen.Width() - largeur) / 2;
                y = (Screen.Height() - hauteur) / 2;
            }
            break;
        case TPosition::poDesigned:
        case TPosition::poDefault:
            break;
        }
        // Negative positions become 0; poDefault leaves the position to the system.
        if (forme_.Position != TPosition::poDefault) fenetre_->move(std::max(0, x), std::max(0, y));
        // Kept transient for the main form only while that form's window is visible.
        if (principale && principale != &forme_)
            if (Gtk::Window* w = FenetreForme(*principale); w && w->get_visible())
                fenetre_->set_transient_for(*w);
    }
    fenetre_->show();
    fenetre_->present();
}

void TPeerForme::Cache() {
    fenetre_->hide();
}

void TPeerForme::Specifique(TChange c) {
    switch (c) {
    case TChange::Caption:
        fenetre_->set_title(TexteAffichable(forme_.Caption()));
        break;
    case TChange::Bounds:
        // Bounds written back by the configure handler are not applied again.
        if (DispositionEnCours) break;
        Dimensionne();
        // A hidden window is placed by Montre when shown.
        if (fenetre_->get_visible()) fenetre_->move(forme_.Left(), forme_.Top());
        break;
    case TChange::Other:
        // The main menu may have changed; Menu rebuilds the bar only if it did.
        Menu();
        client_->queue_draw();
        break;
    case TChange::Enabled:
        fenetre_->set_sensitive(forme_.Enabled());
        break;
    default:
        break;
    }
}

std::unique_ptr<TControlPeer> CreePeerForme(TForm& f) {
    return std::make_unique<TPeerForme>(f);
}

Gtk::Window* FenetreForme(const TForm& f) {
    // Null for a form with no peer or a peer of another kind.
    auto* p = dynamic_cast<TPeerForme*>(f.Peer());
    return p ? p->Fenetre() : nullptr;
}
