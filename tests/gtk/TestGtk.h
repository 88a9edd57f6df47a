#pragma once
// In-process tests of the GTK widget set: the widget set is installed once, each test gets a fresh
// application; helpers run the main loop and act on widgets as the user would.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/gtk/GtkWidgetSet.h"

class TestGtk : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Runs the main loop until nothing is pending (after an X round trip).
    static void Pompe();
    // Runs the main loop until cond holds or ms milliseconds have passed; gives cond().
    static bool AttendQue(const std::function<bool()>& cond, int ms = 5000);
    // Creates a form of class T as the application does, shows it and waits until its window is mapped.
    template <class T> T& Cree(bool montre = true) {
        T* f = nullptr;
        Application.CreateForm(f);
        if (montre) Montre(*f);
        return *f;
    }
    static void Montre(TForm& f);

    // A press and release of a mouse button at (x, y) of a GDK window.
    static void Clic(GdkWindow* w, int x, int y, unsigned bouton = 1, unsigned modificateurs = 0);
    // A key pressed and released in the form's window.
    static void Touche(TForm& f, unsigned keyval, unsigned modificateurs = 0);
    // Runs f from the main loop as soon as the loop turns (e.g. to answer a modal dialog).
    static void Bientot(std::function<void()> f);
    // The visible top-level window whose widget name is nom, or null.
    static GtkWidget* FenetreNommee(const std::string& nom);
    // The first button below w whose label is libelle, or null.
    static GtkWidget* Bouton(GtkWidget* w, const std::string& libelle);
    // Runs a command through the shell without waiting; gives its process id.
    static int Lance(const std::string& commande);
    static bool Termine(int pid);

    // The colour of a pixel of a GDK window, as 0xRRGGBB.
    static unsigned Pixel(GdkWindow* w, int x, int y);

protected:
    // Messages of the exceptions that escaped event handlers during the test.
    std::vector<std::string> Erreurs;
};

// The warnings and criticals that GTK, GDK and GObject log while it lives, instead of printing them.
class AvertissementsGtk {
public:
    AvertissementsGtk();
    ~AvertissementsGtk();
    AvertissementsGtk(const AvertissementsGtk&) = delete;
    AvertissementsGtk& operator=(const AvertissementsGtk&) = delete;

    std::vector<std::string> Messages;

private:
    std::vector<std::pair<const char*, unsigned>> gestionnaires_;
};
