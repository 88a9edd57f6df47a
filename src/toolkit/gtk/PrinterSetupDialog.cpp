/*
 * Shows a modal GTK dialog filled from a TPrinter and writes the user's choices back into it only
 * when OK is pressed. The printer list is refreshed first. The combo box is preselected from the
 * printer's current index and the radio pair from its orientation. Every widget lives on the
 * stack, so its state is read after run returns and before the function ends.
 */
#include "toolkit/gtk/PrinterSetupDialog.h"

#include "toolkit/Printer.h"

#include <gtkmm/box.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/dialog.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/table.h>

namespace {

// The window the user was working in, so that the dialog stays above it.
Gtk::Window* FenetreActive() {
    // The first toplevel that is both visible and active. When there is none, the dialog gets no
    // parent and its centring has nothing to follow.
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_visible() && w->property_is_active().get_value()) return w;
    return nullptr;
}

} // namespace

bool ExecutePrinterSetupDialog(TPrinter& printer) {
    // The list is refreshed before it is read, so the rows shown and the index written back on OK
    // refer to the same printers.
    printer.Refresh();
    const std::vector<std::string>& names = printer.Printers();

    Gtk::Dialog dialog("Configuration de l'impression", true);
    dialog.set_name("ConfigurationImpression");
    dialog.set_resizable(false);
    dialog.set_default_size(340, -1);
    dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    if (Gtk::Window* parent = FenetreActive()) dialog.set_transient_for(*parent);

    // One row, two columns: the label in column 0, then the combo or the no-printer message in
    // column 1.
    Gtk::Table grid(1, 2);
    grid.set_border_width(8);
    grid.set_col_spacings(8);
    Gtk::Label label("Imprimante :", Gtk::ALIGN_LEFT);
    Gtk::ComboBoxText destinations;
    destinations.set_name("Imprimante");
    for (const std::string& name : names)
        destinations.append(TexteAffichable(name));
    // A negative index leaves the combo with no active row.
    if (printer.PrinterIndex() >= 0) destinations.set_active(printer.PrinterIndex());
    Gtk::Label none("Aucune imprimante n'est configurée.", Gtk::ALIGN_LEFT);
    grid.attach(label, 0, 1, 0, 1, Gtk::FILL, Gtk::FILL);
    // Only one of the two widgets is attached, so the combo never shows when there are no
    // printers.
    if (names.empty())
        grid.attach(none, 1, 2, 0, 1);
    else
        grid.attach(destinations, 1, 2, 0, 1);

    Gtk::Frame frame("Orientation");
    frame.set_border_width(8);
    Gtk::VBox radios(false, 2);
    radios.set_border_width(6);
    Gtk::RadioButton portrait("Portrait"), landscape("Paysage");
    portrait.set_name("Portrait");
    landscape.set_name("Paysage");
    Gtk::RadioButton::Group group = portrait.get_group();
    landscape.set_group(group);
    (printer.Orientation() == TPrinterOrientation::poLandscape ? landscape : portrait).set_active(true);
    radios.pack_start(portrait, Gtk::PACK_SHRINK);
    radios.pack_start(landscape, Gtk::PACK_SHRINK);
    frame.add(radios);

    dialog.get_vbox()->pack_start(grid, Gtk::PACK_SHRINK);
    dialog.get_vbox()->pack_start(frame, Gtk::PACK_SHRINK);
    dialog.add_button("Annuler", Gtk::RESPONSE_CANCEL);
    dialog.add_button("OK", Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    dialog.show_all_children();

    // Cancel, Escape and closing the window all return false and leave the printer untouched.
    if (dialog.run() != Gtk::RESPONSE_OK) return false;
    // This is -1 when no row is active, for example when the index was negative and the user
    // picked nothing; the printer's index is then kept.
    const int chosen = destinations.get_active_row_number();
    if (!names.empty() && chosen >= 0) printer.SetPrinterIndex(chosen);
    printer.SetOrientation(landscape.get_active() ? TPrinterOrientation::poLandscape
                                                  : TPrinterOrientation::poPortrait);
    return true;
}
