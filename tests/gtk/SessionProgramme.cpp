/*
 * Runs the whole program inside the test process and drives it. Installe writes a catalogue into a
 * temporary folder and points the executable path there. Execute starts a 50 ms timer and runs the
 * program body, with the session scheduled on that body's loop. The timer answers windows queued
 * by Attend strictly in queue order, and Fini waits until that queue and every dialog are gone.
 * TearDown stops the timer and undoes the path and the loaded elements.
 */
#include "SessionProgramme.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"

namespace fs = std::filesystem;

// The timer holds this as its data, so it must go before the fixture does; the test on zero covers
// a test that never called Execute.
void SessionProgramme::TearDown() {
    if (surveillance_) g_source_remove(surveillance_);
    surveillance_ = 0;
    TestGtk::TearDown();
    SimuleCheminExecutable("");
    Elements.clear();
}

bool SessionProgramme::OutilsPresents() {
    return std::system("command -v xdotool >/dev/null && command -v import >/dev/null") == 0;
}

void SessionProgramme::Installe(const std::vector<TElement>& catalogue) {
    dossier_ = std::make_unique<TDossierTemporaire>();
    fs::create_directories(Donnees());
    std::ofstream f(Donnees() + "Elements.txt", std::ios::binary);
    // Written as the program writes it, whatever separator the test runs under.
    const char sep = SepDecimal();
    // The previous separator comes back only after every line is written, so the whole file uses
    // '.'.
    FixeSepDecimal('.');
    for (const TElement& e : catalogue)
        f << LigneElement(e) << "\n";
    FixeSepDecimal(sep);
    // The program then looks for Data/ beside a fake executable in the folder root, which is where
    // Installe just wrote it.
    SimuleCheminExecutable(dossier_->Chemin() + "randosac");
}

std::string SessionProgramme::Donnees() const {
    // Empty before any Installe, so no path under a folder that does not exist is given.
    return dossier_ ? dossier_->Chemin() + "Data/" : std::string();
}

bool SessionProgramme::Execute(const std::function<void(TFntrPrinc&)>& session) {
    // The callback always returns TRUE, so it fires every 50 ms until TearDown removes it.
    surveillance_ = g_timeout_add(
        50,
        [](gpointer p) -> gboolean {
            auto& s = *static_cast<SessionProgramme*>(p);
            // Laisse and the action turn the main loop, which can fire this timer again; enCours_
            // keeps a second action from starting inside the first.
            if (s.attentes_.empty() || s.enCours_) return TRUE;
            GtkWidget* w = s.attentes_.front().fenetre();
            // A window not yet created or mapped keeps its entry at the front, and every later
            // entry waits behind it.
            if (!w || !gtk_widget_get_mapped(w)) return TRUE;
            // Moved out and erased before acting, so an action that queues more Attend calls
            // cannot invalidate what it runs from.
            Attente a = std::move(s.attentes_.front());
            s.attentes_.erase(s.attentes_.begin());
            s.enCours_ = true;
            Laisse(300); // drawn by now
            a.action(w);
            s.enCours_ = false;
            return TRUE;
        },
        this);
    // finie turns true when the lambda is left by any path, a failed ASSERT included; it stays
    // false if the program's loop returns first.
    bool finie = false;
    Bientot([&] {
        struct Fin {
            bool& finie;
            ~Fin() {
                finie = true;
                // Terminate is skipped when the session already ended the program.
                if (!Application.Terminated()) Application.Terminate();
            }
        } fin{finie};
        TFntrPrinc& f = *FntrPrinc;
        ASSERT_TRUE(AttendQue([&] { return gtk_widget_get_mapped(FenetreDe(f)); }));
        Pompe();
        session(f);
    });
    EXPECT_EQ(CorpsProgramme(), 0);
    return finie;
}

void SessionProgramme::Laisse(int ms) {
    AttendQue([] { return false; }, ms);
}

void SessionProgramme::Xdotool(const std::string& arguments) {
    const int pid = Lance("LC_ALL=C.UTF-8 xdotool " + arguments);
    // Waited with AttendQue rather than a blocking wait, so the main loop keeps handling the
    // events xdotool generates.
    EXPECT_TRUE(AttendQue([pid] { return Termine(pid); }, 20000)) << "xdotool " << arguments;
}

namespace {
std::string Point(TPoint p) {
    return std::to_string(p.X) + " " + std::to_string(p.Y);
}
} // namespace

void SessionProgramme::Clic(TPoint p, int bouton) {
    Xdotool("mousemove " + Point(p) + " click " + std::to_string(bouton));
    Laisse(150);
}

void SessionProgramme::Glisse(TPoint de, TPoint a) {
    Xdotool("mousemove " + Point(de) + " mousedown 1");
    Laisse(100);
    // The product is divided last, so step 8 lands exactly on a: from (0,0) to (80,40), step 1
    // gives (10,5) and step 8 gives (80,40).
    for (int i = 1; i <= 8; ++i) {
        Xdotool("mousemove " + Point({de.X + (a.X - de.X) * i / 8, de.Y + (a.Y - de.Y) * i / 8}));
        Laisse(50);
    }
    Xdotool("mouseup 1");
    Laisse(200);
}

void SessionProgramme::Tape(GtkWidget* fenetre, const std::string& texte, const std::string& touches) {
    Xdotool("mousemove " + Point(Centre(fenetre)));
    if (!texte.empty()) Xdotool("type --delay 20 '" + texte + "'");
    if (!touches.empty()) Xdotool("key --delay 50 " + touches);
}

TPoint SessionProgramme::Centre(GtkWidget* w) {
    // Screen point = window origin + widget offset in its toplevel + half its size: origin
    // (100,200), offset (10,20), size 80x30 give (150,235).
    GtkWidget* haut = gtk_widget_get_toplevel(w);
    int x = 0, y = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(w, haut, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(haut), &ox, &oy);
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    return {ox + x + a.width / 2, oy + y + a.height / 2};
}

TPoint SessionProgramme::SurLigne(const TListView& l, int i) {
    const TRect r = l.Items().Item(i)->DisplayRect();
    return l.ClientToScreen({40, (r.Top + r.Bottom) / 2});
}

TPoint SessionProgramme::SousLignes(const TListView& l) {
    return l.ClientToScreen({40, l.Height() - 25});
}

TPoint SessionProgramme::SurNoeud(const TTreeView& t, const std::string& texte) {
    // Scans every 2 pixels down and 4 across the first 200 pixels; the first hit in that order
    // wins, and the point is moved 15 right and 6 down onto the node.
    for (int y = 0; y < t.Height(); y += 2)
        for (int x = 0; x < 200; x += 4)
            if (const TTreeNode* n = t.GetNodeAt(x, y); n && n->Text() == texte)
                return t.ClientToScreen({x + 15, y + 6});
    ADD_FAILURE() << "node " << texte << " not shown";
    // The failure is recorded and the test carries on with (0,0).
    return {0, 0};
}

std::string SessionProgramme::Capture(const std::string& nom) {
    Laisse(300);
    const std::string dossier = std::string(RANDOSAC_BINARY_DIR) + "/captures";
    fs::create_directories(dossier);
    const std::string chemin = dossier + "/" + Prefixe + nom + ".png";
    // The path is added to captures even when import fails.
    if (std::system(("import -window root '" + chemin + "'").c_str()) != 0) ADD_FAILURE() << chemin;
    captures.push_back(chemin);
    return chemin;
}

void SessionProgramme::Attend(std::function<GtkWidget*()> fenetre, std::function<void(GtkWidget*)> action) {
    attentes_.push_back({std::move(fenetre), std::move(action)});
}

void SessionProgramme::Attend(const std::string& nomWidget, std::function<void(GtkWidget*)> action) {
    // The name is looked up again at each tick, so a dialog created later is still found.
    Attend([nomWidget] { return FenetreNommee(nomWidget); }, std::move(action));
}

void SessionProgramme::AttendMessage(const std::string& texte, const std::string& capture,
                                     const std::string& bouton) {
    Attend("MessageDlg", [=, this](GtkWidget* w) {
        gchar* s = nullptr;
        g_object_get(G_OBJECT(w), "text", &s, nullptr);
        EXPECT_EQ(std::string(s ? s : ""), texte);
        g_free(s);
        Capture(capture);
        GtkWidget* b = Bouton(w, bouton);
        // A failed ASSERT leaves only this lambda; the dialog then stays unanswered.
        ASSERT_TRUE(b) << bouton;
        Clic(Centre(b));
    });
}

bool SessionProgramme::Fini(const std::function<bool()>& cond) {
    return AttendQue(
        [&] {
            // cond is called last, only once no action is pending and no dialog is shown; gives
            // false after 15 seconds.
            return attentes_.empty() && !enCours_ && !FenetreNommee("InputQuery") &&
                   !FenetreNommee("SaveDialog") && !FenetreNommee("OpenDialog") &&
                   !FenetreNommee("MessageDlg") && cond();
        },
        15000);
}
