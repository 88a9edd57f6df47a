#include "toolkit/gtk/GtkWidgetSet.h"

#include <gtk/gtk.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Printer.h"
#include "toolkit/gtk/MenusGtk.h"
#include "toolkit/gtk/PeerCommun.h"
#include "toolkit/gtk/PeerForme.h"
#include "toolkit/gtk/Peers.h"
#include "toolkit/gtk/PrinterSetupDialog.h"

namespace {

// Rows of 16 pixels in the trees and lists, flat tool buttons that fit 23 x 22 around a 16-pixel picture.
constexpr const char* Styles = R"(
style "randosac-vue" {
  GtkTreeView::vertical-separator = 0
}
widget_class "*GtkTreeView" style "randosac-vue"
style "randosac-outil" {
  xthickness = 1
  ythickness = 1
  GtkWidget::focus-line-width = 0
  GtkWidget::focus-padding = 0
  GtkButton::inner-border = {0, 0, 0, 0}
  GtkButton::default-border = {0, 0, 0, 0}
}
widget "*.randosac-outil" style "randosac-outil"
)";

TPeerForme* PeerFormeDe(const TForm& f) {
    return dynamic_cast<TPeerForme*>(f.Peer());
}

// Modal runs under way.
int modales = 0;

} // namespace

TGtkWidgetSet::TGtkWidgetSet(int* argc, char*** argv) {
    static bool pret = false;
    if (pret) return;
    // GTK sets the user's locale: the program's numbers never go through it, GTK's own texts follow it.
    if (!gtk_init_check(argc, argv)) throw std::runtime_error("Impossible d'ouvrir l'affichage X.");
    Gtk::Main::init_gtkmm_internals();
    gtk_rc_parse_string(Styles);
    g_object_set(gtk_settings_get_default(), "gtk-button-images", TRUE, "gtk-menu-images", TRUE, nullptr);
    pret = true;
}

TGtkWidgetSet::~TGtkWidgetSet() = default;

void TGtkWidgetSet::FormCreated(TForm& form) {
    CreePeers(form);
    DisposeModeles(form, form.Width(), form.Height());
    if (TPeerCommun* p = PeerDe(form)) p->AppliquePolice(true);
}

void TGtkWidgetSet::ShowForm(TForm& form) {
    TPeerForme* p = PeerFormeDe(form);
    if (!p) return;
    // A window shown beside a modal one (the photo beside the entry editor) stays usable: the modal grab
    // holds only the windows of its own group.
    if (modales > 0 && !p->Fenetre()->get_modal()) {
        GtkWindowGroup* groupe = gtk_window_group_new();
        gtk_window_group_add_window(groupe, p->Fenetre()->gobj());
        g_object_unref(groupe);
    }
    p->Montre();
}

void TGtkWidgetSet::HideForm(TForm& form) {
    if (TPeerForme* p = PeerFormeDe(form)) p->Cache();
}

TModalResult TGtkWidgetSet::ShowModal(TForm& form) {
    TPeerForme* p = PeerFormeDe(form);
    if (!p) {
        FormCreated(form);
        p = PeerFormeDe(form);
    }
    Gtk::Window& w = *p->Fenetre();
    w.set_modal(true);
    ++modales;
    struct Fin {
        ~Fin() { --modales; }
    } fin;
    p->Montre();
    // The events of the other windows still come (they are insensitive to the user), those of this one
    // run its handlers; after each, a result set asks the form whether it may close.
    for (;;) {
        if (Application.Terminated()) {
            if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
            break;
        }
        if (form.ModalResult() != mrNone) {
            bool ferme = false;
            Evenement([&] { ferme = form.CloseModal(); });
            if (ferme) break;
        }
        gtk_main_iteration_do(TRUE);
    }
    w.set_modal(false);
    return form.ModalResult();
}

void TGtkWidgetSet::EndModal(TForm&) {
    // The modal loop looks at the result after every event; wake it in case none follows.
    g_main_context_wakeup(nullptr);
}

void TGtkWidgetSet::Run() {
    if (Application.Terminated()) return;
    quitte_ = false;
    gtk_main();
}

void TGtkWidgetSet::Terminate() {
    if (gtk_main_level() > 0 && !quitte_) {
        quitte_ = true;
        gtk_main_quit();
    }
}

void TGtkWidgetSet::ProcessMessages() {
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

void TGtkWidgetSet::RecueilleAuTerme(int pid) {
    // GLib waits for this pid alone, from the main loop, when it ends; nobody needs its status.
    g_child_watch_add(
        pid, [](GPid p, gint, gpointer) { g_spawn_close_pid(p); }, nullptr);
}

bool TGtkWidgetSet::ExecutePrinterSetup(TPrinterSetupDialog&) {
    return ExecutePrinterSetupDialog(Printer());
}

void TGtkWidgetSet::Popup(TPopupMenu& menu, int screenX, int screenY) {
    MontrePopup(menu, screenX, screenY);
}

int TGtkWidgetSet::ScreenPixelsPerInch() {
    double r = gdk_screen_get_resolution(gdk_screen_get_default());
    return r > 0 ? static_cast<int>(std::lround(r)) : 96;
}

int TGtkWidgetSet::ScreenWidth() {
    return gdk_screen_get_width(gdk_screen_get_default());
}

int TGtkWidgetSet::ScreenHeight() {
    return gdk_screen_get_height(gdk_screen_get_default());
}

GtkWidget* WidgetDe(const TControl& c) {
    TPeerCommun* p = PeerDe(c);
    return p && p->Principal ? p->Principal->gobj() : nullptr;
}

GtkWidget* FenetreDe(const TForm& f) {
    Gtk::Window* w = FenetreForme(f);
    return w ? GTK_WIDGET(w->gobj()) : nullptr;
}
