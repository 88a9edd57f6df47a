#pragma once
// The tree view widget of our tree and list views: the peer sees the mouse events around GTK's own
// handling of them.
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/treeview.h>

#include <functional>

class TVueGtk : public Gtk::TreeView {
public:
    std::function<bool(GdkEventButton*)> Presse, Relache;
    std::function<void(GdkEventMotion*)> Mouvement;
    std::function<void()> Sortie;
    // Draws over the rows once GTK has drawn them.
    std::function<void(GdkEventExpose*)> Dessin;

    bool PresseGtk(GdkEventButton* e) { return Gtk::TreeView::on_button_press_event(e); }
    bool RelacheGtk(GdkEventButton* e) { return Gtk::TreeView::on_button_release_event(e); }

protected:
    bool on_button_press_event(GdkEventButton* e) override { return Presse ? Presse(e) : PresseGtk(e); }
    bool on_button_release_event(GdkEventButton* e) override { return Relache ? Relache(e) : RelacheGtk(e); }
    bool on_motion_notify_event(GdkEventMotion* e) override {
        bool r = Gtk::TreeView::on_motion_notify_event(e);
        if (Mouvement) Mouvement(e);
        return r;
    }
    bool on_expose_event(GdkEventExpose* e) override {
        bool r = Gtk::TreeView::on_expose_event(e);
        if (Dessin && e->window == gtk_tree_view_get_bin_window(gobj())) Dessin(e);
        return r;
    }
    bool on_leave_notify_event(GdkEventCrossing* e) override {
        bool r = Gtk::TreeView::on_leave_notify_event(e);
        if (Sortie) Sortie();
        return r;
    }
};

// A view in a scrolled window of its own, without GTK's own search and reordering (the program has its
// own drag and drop).
inline TVueGtk* NouvelleVue(Gtk::ScrolledWindow*& defil) {
    defil = Gtk::manage(new Gtk::ScrolledWindow);
    auto* vue = Gtk::manage(new TVueGtk);
    defil->add(*vue);
    defil->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    defil->set_shadow_type(Gtk::SHADOW_IN);
    vue->set_enable_search(false);
    vue->set_reorderable(false);
    return vue;
}
