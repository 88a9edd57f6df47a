// Main menus and popup menus: one GTK menu item per item of the model, following it.
#include <gtk/gtk.h>
#include <gtkmm/accelgroup.h>
#include <gtkmm/image.h>
#include <gtkmm/imagemenuitem.h>
#include <gtkmm/menu.h>
#include <gtkmm/menubar.h>
#include <gtkmm/separatormenuitem.h>

#include <map>
#include <memory>

#include "toolkit/Forms.h"
#include "toolkit/ImgList.h"
#include "toolkit/Menus.h"
#include "toolkit/gtk/GtkWidgetSet.h"
#include "toolkit/gtk/MenusGtk.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/Pictures.h"
#include "toolkit/gtk/Souris.h"

namespace {

// Shortcuts are only shown in the menus: the form routes the keys itself (the first action that has a
// key takes it), so this group is attached to no window.
Glib::RefPtr<Gtk::AccelGroup> GroupeRaccourcis() {
    // Created on first use and shared by every menu item for the whole run.
    static Glib::RefPtr<Gtk::AccelGroup> g = Gtk::AccelGroup::create();
    return g;
}

// Puts the items of parent in shell, a menu bar or a menu.
void RemplitMenu(Gtk::MenuShell& shell, TMenuItem& parent, TImageList* images);

// Links one TMenuItem to its GTK menu item, passing GTK's activate, select and deselect signals to
// the model and applying the model's changes through Changed. w_ becomes null once GTK destroys
// the widget; from then on Changed does nothing and the destructor leaves the widget alone.
class TPeerMenu : public TControlPeer {
public:
    // menu: the menu the item is put in, null in a menu bar.
    TPeerMenu(TMenuItem& item, Gtk::MenuItem& w, Gtk::Menu* menu, TImageList* images)
        : item_(item), w_(&w), images_(images), barre_(!menu) {
        // The handler id is kept so the destructor can disconnect it while the widget still lives;
        // otherwise a later destroy would write into a freed peer.
        detruit_ = g_signal_connect(
            w.gobj(), "destroy",
            G_CALLBACK(+[](GtkWidget*, gpointer p) { static_cast<TPeerMenu*>(p)->w_ = nullptr; }), this);
        // Separators get only the destroy hook: no image, click, hint or shortcut.
        if (item.IsLine()) return;
        // Loading the pictures (the desktop's icon theme the first time) waits until the menu is about to
        // show: no menu is open at start-up.
        if (menu && !menu->get_visible())
            connexions_.push_back(menu->signal_show().connect([this] {
                // The show signal fires at every opening; the flag makes the pictures load at the
                // first one only.
                if (imageDue_) return;
                imageDue_ = true;
                Changed(TChange::Image);
            }));
        else
            imageDue_ = true;
        connexions_.push_back(w.signal_activate().connect([this] {
            // An item with children opens its submenu instead of clicking; the lambda given to
            // Evenement captures the item, not this peer.
            if (item_.Count() > 0) return;
            TMenuItem* i = &item_;
            Evenement([i] { i->Click(); });
        }));
        connexions_.push_back(w.signal_select().connect([this] {
            // A hint is shown only when the item's owner is a TForm.
            if (auto* f = dynamic_cast<TForm*>(item_.Owner)) AfficheIndication(f, item_.Hint());
        }));
        connexions_.push_back(w.signal_deselect().connect([this] {
            if (auto* f = dynamic_cast<TForm*>(item_.Owner)) RetireIndication(f, item_.Hint());
        }));
        // Sets the picture, if already due, then the shortcut and the submenu.
        Changed(TChange::Image);
        Changed(TChange::Other);
    }
    ~TPeerMenu() override {
        for (auto& c : connexions_)
            c.disconnect();
        if (w_) {
            g_signal_handler_disconnect(w_->gobj(), detruit_);
            if (raccourci_)
                gtk_widget_remove_accelerator(GTK_WIDGET(w_->gobj()), GroupeRaccourcis()->gobj(), raccourci_,
                                              GdkModifierType(modificateurs_));
        }
    }

    GtkWidget* Widget() const { return w_ ? GTK_WIDGET(w_->gobj()) : nullptr; }

    void Changed(TChange c) override {
        if (!w_) return;
        switch (c) {
        case TChange::Caption:
            if (!item_.IsLine()) {
                w_->set_label(Mnemonique(item_.Caption()));
                w_->set_use_underline(true);
            }
            break;
        case TChange::Enabled:
            w_->set_sensitive(item_.Enabled());
            break;
        case TChange::Visible:
            w_->set_visible(item_.Visible());
            break;
        case TChange::Image:
            if (!imageDue_) break;
            // Pictures go only into image items outside the menu bar; a named bitmap takes
            // precedence over the image list index.
            if (auto* im = dynamic_cast<Gtk::ImageMenuItem*>(w_); im && !barre_) {
                Glib::RefPtr<Gdk::Pixbuf> p = !item_.Bitmap().empty()
                                                  ? ImageNommee(item_.Bitmap())
                                                  : ImageDeListe(images_, item_.ImageIndex());
                if (p) {
                    auto* i = Gtk::manage(new Gtk::Image(p));
                    im->set_image(*i);
                    im->set_always_show_image(true);
                } else {
                    // Clears any picture set before when the item no longer has one.
                    gtk_image_menu_item_set_image(im->gobj(), nullptr);
                }
            }
            break;
        case TChange::Other:
            Raccourci();
            Sousmenu();
            break;
        default:
            break;
        }
    }

private:
    // The previous accelerator is removed first, with the key and modifiers saved when it was
    // added, so a changed shortcut leaves nothing stale.
    void Raccourci() {
        if (item_.IsLine()) return;
        GtkWidget* w = GTK_WIDGET(w_->gobj());
        if (raccourci_)
            gtk_widget_remove_accelerator(w, GroupeRaccourcis()->gobj(), raccourci_,
                                          GdkModifierType(modificateurs_));
        raccourci_ = 0;
        TShortCut sc = item_.ShortCut();
        if (sc == scNone || barre_) return;
        // The low 16 bits hold the key and the bits above hold the shift state: a shortcut with
        // ssCtrl set above the key gets that key's keyval and GDK_CONTROL_MASK.
        unsigned keyval = KeyvalDe(TKey(sc & 0xFFFF));
        if (!keyval) return;
        TShiftState s = sc >> 16;
        modificateurs_ = (s & ssShift ? GDK_SHIFT_MASK : 0) | (s & ssCtrl ? GDK_CONTROL_MASK : 0) |
                         (s & ssAlt ? GDK_MOD1_MASK : 0);
        raccourci_ = keyval;
        // GTK_ACCEL_VISIBLE makes the key show beside the label; since the group belongs to no
        // window, it never fires.
        gtk_widget_add_accelerator(w, "activate", GroupeRaccourcis()->gobj(), keyval,
                                   GdkModifierType(modificateurs_), GTK_ACCEL_VISIBLE);
    }
    void Sousmenu() {
        if (item_.IsLine()) return;
        Gtk::Menu* sous = w_->get_submenu();
        int n = sous ? static_cast<int>(sous->get_children().size()) : 0;
        // Only the counts are compared: the submenu is rebuilt when the model's number of children
        // differs from the GTK submenu's.
        if (n == item_.Count()) return;
        if (item_.Count() == 0) {
            w_->unset_submenu();
            return;
        }
        // The new submenu gets a fresh item and peer per child and replaces the old one.
        sous = Gtk::manage(new Gtk::Menu);
        RemplitMenu(*sous, item_, images_);
        w_->set_submenu(*sous);
    }

    TMenuItem& item_;
    Gtk::MenuItem* w_;
    TImageList* images_;
    bool barre_;
    bool imageDue_ = false;
    gulong detruit_ = 0;
    unsigned raccourci_ = 0, modificateurs_ = 0;
    std::vector<sigc::connection> connexions_;
};

Gtk::MenuItem* CreeElement(TMenuItem& it, Gtk::Menu* menu, TImageList* images) {
    const bool barre = !menu;
    Gtk::MenuItem* w;
    // Separators for lines, plain items in the bar, where no pictures are shown, and image items
    // in menus; all are managed, so their container owns them.
    if (it.IsLine())
        w = Gtk::manage(new Gtk::SeparatorMenuItem);
    else if (barre)
        w = Gtk::manage(new Gtk::MenuItem(Mnemonique(it.Caption()), true));
    else {
        auto* im = Gtk::manage(new Gtk::ImageMenuItem);
        im->set_label(Mnemonique(it.Caption()));
        im->set_use_underline(true);
        w = im;
    }
    w->set_sensitive(it.Enabled());
    w->set_visible(it.Visible());
    // The peer is created after the widget exists, since it connects to the widget's signals at
    // once.
    it.SetPeer(std::make_unique<TPeerMenu>(it, *w, menu, images));
    return w;
}

void RemplitMenu(Gtk::MenuShell& shell, TMenuItem& parent, TImageList* images) {
    // Null when the shell is a menu bar, which tells each item it sits in the bar.
    auto* menu = dynamic_cast<Gtk::Menu*>(&shell);
    for (int i = 0; i < parent.Count(); ++i)
        shell.append(*CreeElement(*parent.Item(i), menu, images));
}

// The GTK menu of each popup menu, built afresh at every opening.
std::map<const TPopupMenu*, std::unique_ptr<Gtk::Menu>>& MenusPopup() {
    // Keyed by the popup menu's address; an entry stays after the menu closes.
    static std::map<const TPopupMenu*, std::unique_ptr<Gtk::Menu>> m;
    return m;
}

} // namespace

Gtk::MenuBar* CreeBarreMenu(TMainMenu& menu) {
    // The bar is managed, so the container it is put in owns it.
    auto* barre = Gtk::manage(new Gtk::MenuBar);
    RemplitMenu(*barre, menu.Items(), menu.Images);
    return barre;
}

void MontrePopup(TPopupMenu& menu, int x, int y) {
    // OnPopup runs before the GTK menu is built, so the menu shows the items as they stand after
    // it.
    menu.DoPopup();
    auto nouveau = std::make_unique<Gtk::Menu>();
    RemplitMenu(*nouveau, menu.Items(), menu.Images);
    auto& ancien = MenusPopup()[&menu];
    // The menu from the previous opening is hidden and then freed when the new one replaces it.
    if (ancien) ancien->hide();
    ancien = std::move(nouveau);
    Gtk::Menu& m = *ancien;
    TPopupMenu* pm = &menu;
    // Deactivate fires when the menu closes, whether or not an item was chosen; DoClose runs
    // through Evenement.
    m.signal_deactivate().connect([pm] { Evenement([pm] { pm->DoClose(); }); });
    // The position callback puts the menu at the given screen point, and a true push-in lets GTK
    // move it to stay on screen; button 0 with the current event time.
    m.popup(
        [x, y](int& px, int& py, bool& dedans) {
            px = x;
            py = y;
            dedans = true;
        },
        0, gtk_get_current_event_time());
}

GtkWidget* MenuPopupGtk(const TPopupMenu& menu) {
    auto it = MenusPopup().find(&menu);
    // Null for a popup menu that has never been opened.
    return it == MenusPopup().end() || !it->second ? nullptr : GTK_WIDGET(it->second->gobj());
}

GtkWidget* ElementMenuDe(const TMenuItem& item) {
    auto* p = dynamic_cast<TPeerMenu*>(item.Peer());
    // Null when the item has no GTK peer or its widget was destroyed.
    return p ? p->Widget() : nullptr;
}
