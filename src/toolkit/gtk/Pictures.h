#pragma once
// Pictures by name for the widgets: registered pictures, our own drawings, stock icons.
#include <gdkmm/pixbuf.h>

#include <string>

class TImageList;

// Null when unknown.
Glib::RefPtr<Gdk::Pixbuf> ImageNommee(const std::string& nom);
Glib::RefPtr<Gdk::Pixbuf> ImageDeListe(const TImageList* liste, int index);
