// The reference of the start-up benchmark: a bare GTK 2 window of the main window's size showing an empty
// tree, and nothing else.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(fenetre), "Fenêtre nue");
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 860, 526);
    GtkWidget* defil = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(defil), gtk_tree_view_new());
    gtk_container_add(GTK_CONTAINER(fenetre), defil);
    g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(fenetre);
    gtk_main();
    return 0;
}
