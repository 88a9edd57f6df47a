#pragma once
// The container of a control's children: it has a window of its own (so that it clips and takes the
// pointer's events) and places each child widget where the layout of the models says.
#include <gdkmm/window.h>
#include <gtkmm/container.h>

#include <vector>

#include "toolkit/Controls.h"

class TPeerCommun;

class TConteneur : public Gtk::Container {
public:
    enum class TGenre {
        Libre,      // a panel or any control holding others: the parent gives the size
        Forme,      // a form's client area: asks the form's smallest size (or its size when fixed)
        Defilement, // inside a scroll box: asks the extent of its children
    };
    TConteneur(TWinControl& c, TPeerCommun& peer, TGenre genre);
    ~TConteneur() override;

    void Place(Gtk::Widget& w, TControl& c);
    // A panel draws its bevels and caption.
    bool Panneau = false;
    // For a form that the user cannot resize: it asks its whole size.
    bool TailleFixe = false;

protected:
    void on_size_request(Gtk::Requisition* r) override;
    void on_size_allocate(Gtk::Allocation& a) override;
    void on_realize() override;
    void on_unrealize() override;
    bool on_expose_event(GdkEventExpose* e) override;
    void on_style_changed(const Glib::RefPtr<Gtk::Style>& ancien) override;
    void on_add(Gtk::Widget* w) override;
    void on_remove(Gtk::Widget* w) override;
    void forall_vfunc(gboolean internes, GtkCallback appel, gpointer donnees) override;
    GType child_type_vfunc() const override;

private:
    struct TEnfant {
        Gtk::Widget* Widget;
        TControl* Controle;
    };
    void DessinePanneau();

    TWinControl& controle_;
    TPeerCommun& peer_;
    TGenre genre_;
    std::vector<TEnfant> enfants_;
    Glib::RefPtr<Gdk::Window> fenetre_;
};
