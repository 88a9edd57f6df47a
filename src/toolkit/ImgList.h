#pragma once
// A list of small pictures shared by menus, tool bars, trees and lists. Each entry is a name that the
// widget set resolves: a stock icon id of the desktop, or the id of a picture the program draws.
#include <string>
#include <vector>

#include "toolkit/Controls.h"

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
