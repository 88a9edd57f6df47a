// Drag and drop inside the program, with the model's rules: the drag-over handler of the control under the
// pointer accepts or refuses at every motion, the drop reaches it only when it accepted.
#include <gtk/gtk.h>

#include "toolkit/Controls.h"
#include "toolkit/gtk/GlisserDeposer.h"
#include "toolkit/gtk/PeerCommun.h"

namespace {

TControl* Source = nullptr;

// A private target: our drags stay inside the program and nothing else is dropped on our controls.
GtkTargetEntry Cible = {const_cast<gchar*>("application/x-randosac-control"), GTK_TARGET_SAME_APP, 0};

gboolean SurMouvement(GtkWidget*, GdkDragContext* ctx, gint x, gint y, guint temps, gpointer p) {
    auto* peer = static_cast<TPeerCommun*>(p);
    TControl* source = Source;
    if (!source || !gtk_drag_get_source_widget(ctx)) {
        gdk_drag_status(ctx, GdkDragAction(0), temps);
        return TRUE;
    }
    TDragState etat = peer->GlisseDedans ? TDragState::dsDragMove : TDragState::dsDragEnter;
    peer->GlisseDedans = true;
    bool accepte = false;
    TControl* cible = &peer->Controle;
    Evenement([&] { accepte = cible->DragOver(source, x, y, etat); });
    peer->GlisseAccepte = accepte;
    gdk_drag_status(ctx, accepte ? GDK_ACTION_MOVE : GdkDragAction(0), temps);
    return TRUE;
}

void SurSortie(GtkWidget*, GdkDragContext*, guint, gpointer p) {
    static_cast<TPeerCommun*>(p)->GlisseDedans = false;
}

gboolean SurDepot(GtkWidget*, GdkDragContext* ctx, gint x, gint y, guint temps, gpointer p) {
    auto* peer = static_cast<TPeerCommun*>(p);
    TControl* source = Source;
    bool accepte = source && peer->GlisseAccepte;
    peer->GlisseAccepte = false;
    peer->GlisseDedans = false;
    TControl* cible = &peer->Controle;
    if (accepte) Evenement([&] { cible->DragDrop(source, x, y); });
    gtk_drag_finish(ctx, accepte, FALSE, temps);
    return TRUE;
}

void SurDebut(GtkWidget*, GdkDragContext*, gpointer p) {
    Source = &static_cast<TPeerCommun*>(p)->Controle;
}

void SurFin(GtkWidget*, GdkDragContext*, gpointer p) {
    if (Source == &static_cast<TPeerCommun*>(p)->Controle) Source = nullptr;
}

// A control whose drag is automatic becomes a source once shown (its drag mode may be set after the form's
// creation).
void SourcePrete(TPeerCommun& p) {
    GtkWidget* w = p.Principal->gobj();
    if (p.Controle.DragMode != TDragMode::dmAutomatic || g_object_get_data(G_OBJECT(w), "randosac-source"))
        return;
    g_object_set_data(G_OBJECT(w), "randosac-source", w);
    gtk_drag_source_set(w, GDK_BUTTON1_MASK, &Cible, 1, GDK_ACTION_MOVE);
    gtk_drag_source_set_icon_stock(w, GTK_STOCK_DND);
    p.SignalC(w, "drag-begin", G_CALLBACK(SurDebut), &p);
    p.SignalC(w, "drag-end", G_CALLBACK(SurFin), &p);
}

} // namespace

TControl* SourceGlissee() {
    return Source;
}

void InstalleGlisser(TPeerCommun& p) {
    if (!p.Principal) return;
    GtkWidget* w = p.Principal->gobj();
    gtk_drag_dest_set(w, GtkDestDefaults(0), &Cible, 1, GDK_ACTION_MOVE);
    p.SignalC(w, "drag-motion", G_CALLBACK(SurMouvement), &p);
    p.SignalC(w, "drag-leave", G_CALLBACK(SurSortie), &p);
    p.SignalC(w, "drag-drop", G_CALLBACK(SurDepot), &p);
    SourcePrete(p);
    p.Connexions.push_back(p.Principal->signal_realize().connect([&p] { SourcePrete(p); }));
}
