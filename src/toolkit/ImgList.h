#pragma once
// A list of small pictures shared by menus, tool bars, trees and lists. Each entry is a name that the
// widget set resolves: a picture the program registered under that name (below), else a stock icon id
// of the desktop. Button glyphs and menu bitmaps are such names too.
#include <string>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Controls.h"

// Pictures the program draws, by name, for the widget set to show.
void EnregistreImage(const std::string& name, const TBitmap& picture);
// The picture registered under name, or null.
const TBitmap* ImageEnregistree(const std::string& name);

class TImageList : public TComponent {
public:
    using TComponent::TComponent;

    int Width = 16;
    int Height = 16;

    int Count() const { return static_cast<int>(images_.size()); }
    // Adds an entry and gives its index.
    int Add(const std::string& name) {
        images_.push_back(name);
        return Count() - 1;
    }
    // The entry's name; empty for an index out of range (no picture).
    const std::string& Item(int index) const {
        static const std::string none;
        return index >= 0 && index < Count() ? images_[index] : none;
    }
    void Clear() { images_.clear(); }

private:
    std::vector<std::string> images_;
};
