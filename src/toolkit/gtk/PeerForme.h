#pragma once
// The peer of a form: its top-level window.
#include <gtkmm/box.h>
#include <gtkmm/menubar.h>
#include <gtkmm/window.h>

#include <memory>

#include "toolkit/gtk/PeerCommun.h"

class TForm;
class TMainMenu;

class TPeerForme : public TPeer<TControlPeer> {
public:
    explicit TPeerForme(TForm& f);
    ~TPeerForme() override;

    void Specifique(TChange c) override;
    // Shows the window, placed as the form says the first time; brings it to the front.
    void Montre();
    void Cache();
    Gtk::Window* Fenetre() const { return fenetre_; }

private:
    void Bordure();
    void Menu();
    void Dimensionne();
    int HauteurMenu();

    TForm& forme_;
    Gtk::Window* fenetre_;
    Gtk::VBox* boite_;
    Gtk::MenuBar* barre_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TConteneur* client_;
    sigc::connection verification_;
};

std::unique_ptr<TControlPeer> CreePeerForme(TForm& f);
// The form's window.
Gtk::Window* FenetreForme(const TForm& f);
