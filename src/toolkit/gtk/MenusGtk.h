#pragma once
// Menus of the GTK widget set.
#include <gtkmm/menubar.h>

class TMainMenu;
class TPopupMenu;

// The menu bar of a form's main menu; its items follow the model's items.
Gtk::MenuBar* CreeBarreMenu(TMainMenu& menu);
// Runs the menu's OnPopup, then opens it at the screen point.
void MontrePopup(TPopupMenu& menu, int x, int y);
