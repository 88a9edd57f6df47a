/*
 * Base fixture for in-process GTK tests. SetUp installs one shared widget set and resets
 * Application, collecting every exception that escapes a handler into Erreurs. TearDown resets
 * again, pumps the loop and fails the test if anything was collected. Helpers turn the main loop
 * by hand, fake input through gdk_test, find windows and buttons, and start shell commands.
 * AvertissementsGtk diverts GTK, GDK and GObject log messages into a vector while it lives.
 */
#include "TestGtk.h"

#include <glibmm/main.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

TGtkWidgetSet* WidgetSetGtk() {
    // Created once and never deleted, so every test of the process shares it.
    static TGtkWidgetSet* ws = new TGtkWidgetSet();
    return ws;
}

} // namespace

void TestGtk::SetUp() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    SetWidgetSet(WidgetSetGtk());
    Application.Reset();
    Application.OnException = [this](const std::exception& e) { Erreurs.push_back(e.what()); };
}

void TestGtk::TearDown() {
    // No widget set means no test ever got past the DISPLAY check, so there is nothing to reset.
    if (!WidgetSet()) return;
    Application.Reset();
    Pompe();
    // The streamed message is built only when the check fails, so front() is read only when
    // Erreurs has entries.
    EXPECT_TRUE(Erreurs.empty()) << Erreurs.front();
}

void TestGtk::Pompe() {
    // Syncing first gets replies to requests already sent; three rounds are needed because
    // handling events can send new requests whose replies come after a sync.
    gdk_display_sync(gdk_display_get_default());
    for (int i = 0; i < 3; ++i) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        gdk_display_sync(gdk_display_get_default());
    }
}

bool TestGtk::AttendQue(const std::function<bool()>& cond, int ms) {
    auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is checked before the deadline, so a cond already true gives true even with ms
    // 0; one event per turn, 2 ms sleep when idle.
    while (!cond()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(2000);
    }
    return true;
}

void TestGtk::Montre(TForm& f) {
    f.Show();
    GtkWidget* w = FenetreDe(f);
    ASSERT_TRUE(w);
    ASSERT_TRUE(AttendQue([w] { return gtk_widget_get_mapped(w); }));
    Pompe();
}

void TestGtk::Clic(GdkWindow* w, int x, int y, unsigned bouton, unsigned modificateurs) {
    gdk_test_simulate_button(w, x, y, bouton, GdkModifierType(modificateurs), GDK_BUTTON_PRESS);
    Pompe();
    // The release carries the held button's mask, as X reports it: button 3 gives GDK_BUTTON1_MASK
    // << 2, which is GDK_BUTTON3_MASK.
    gdk_test_simulate_button(w, x, y, bouton,
                             GdkModifierType(modificateurs | (GDK_BUTTON1_MASK << (bouton - 1))),
                             GDK_BUTTON_RELEASE);
    Pompe();
}

void TestGtk::Touche(TForm& f, unsigned keyval, unsigned modificateurs) {
    GdkWindow* w = gtk_widget_get_window(FenetreDe(f));
    gdk_test_simulate_key(w, -1, -1, keyval, GdkModifierType(modificateurs), GDK_KEY_PRESS);
    gdk_test_simulate_key(w, -1, -1, keyval, GdkModifierType(modificateurs), GDK_KEY_RELEASE);
    Pompe();
}

void TestGtk::Bientot(std::function<void()> f) {
    Glib::signal_timeout().connect_once(std::move(f), 50);
}

GtkWidget* TestGtk::FenetreNommee(const std::string& nom) {
    GList* l = gtk_window_list_toplevels();
    GtkWidget* r = nullptr;
    for (GList* i = l; i; i = i->next) {
        GtkWidget* w = GTK_WIDGET(i->data);
        // No break, so the last visible match in GTK's list is the one returned.
        if (gtk_widget_get_visible(w) && nom == gtk_widget_get_name(w)) r = w;
    }
    g_list_free(l);
    return r;
}

GtkWidget* TestGtk::Bouton(GtkWidget* w, const std::string& libelle) {
    // Depth-first search: the widget's own label is checked first, then its children in order,
    // stopping at the first match.
    if (GTK_IS_BUTTON(w)) {
        const char* l = gtk_button_get_label(GTK_BUTTON(w));
        if (l && libelle == l) return w;
    }
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    GList* enfants = gtk_container_get_children(GTK_CONTAINER(w));
    GtkWidget* r = nullptr;
    for (GList* i = enfants; i && !r; i = i->next)
        r = Bouton(GTK_WIDGET(i->data), libelle);
    g_list_free(enfants);
    return r;
}

int TestGtk::Lance(const std::string& commande) {
    pid_t pid = fork();
    if (pid == 0) {
        // If exec fails, the child ends with 127 through _exit and does not run the parent's exit
        // handlers; a failed fork gives -1 to the caller.
        execl("/bin/sh", "sh", "-c", commande.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool TestGtk::Termine(int pid) {
    // This reaps the child, so a later call for the same pid gives false.
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

unsigned TestGtk::Pixel(GdkWindow* w, int x, int y) {
    GdkPixbuf* p = gdk_pixbuf_get_from_drawable(nullptr, w, nullptr, x, y, 0, 0, 1, 1);
    // 0xFFFFFFFF cannot be a 0xRRGGBB value, so it marks an unreadable pixel.
    if (!p) return 0xFFFFFFFF;
    const guchar* o = gdk_pixbuf_get_pixels(p);
    // Bytes 0x12, 0x34, 0x56 give 0x123456.
    const unsigned c = unsigned(o[0]) << 16 | unsigned(o[1]) << 8 | o[2];
    g_object_unref(p);
    return c;
}

AvertissementsGtk::AvertissementsGtk() {
    const auto niveaux =
        GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    for (const char* domaine : {"Gtk", "Gdk", "GLib-GObject"})
        gestionnaires_.push_back(
            {domaine, g_log_set_handler(
                          domaine, niveaux,
                          [](const gchar* d, GLogLevelFlags, const gchar* m, gpointer p) {
                              static_cast<AvertissementsGtk*>(p)->Messages.push_back(std::string(d) + ": " +
                                                                                     m);
                          },
                          this)});
}

AvertissementsGtk::~AvertissementsGtk() {
    // Each handler is removed from its own domain, so no message logged after destruction reaches
    // this object.
    for (auto& [domaine, id] : gestionnaires_)
        g_log_remove_handler(domaine, id);
}
