#pragma once

// Finding what was painted in a part of a bitmap.

#include "toolkit/Bitmap.h"

#include <algorithm>
#include <functional>
#include <ostream>

inline bool Fonce(TColor c) {
    return RougeDe(c) * 299 + VertDe(c) * 587 + BleuDe(c) * 114 < 128 * 1000;
}

// The bounding box of the pixels of r that pass the test; Found false when none does.
struct TEncre {
    bool Found = false;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; // inclusive
};

inline TEncre Encre(const TBitmap& b, const TRect& r, const std::function<bool(TColor)>& test = Fonce) {
    TEncre e;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        for (int32_t x = r.Left; x < r.Right; ++x)
            if (test(b.Pixel(x, y))) {
                if (!e.Found) e = {true, x, y, x, y};
                e.Left = std::min(e.Left, x), e.Right = std::max(e.Right, x);
                e.Top = std::min(e.Top, y), e.Bottom = std::max(e.Bottom, y);
            }
    return e;
}

// The same box as a rectangle with exclusive right and bottom.
inline TRect Boite(const TEncre& e) {
    return e.Found ? TRect{e.Left, e.Top, e.Right + 1, e.Bottom + 1} : TRect{};
}

inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}

inline TRect Tout(const TBitmap& b) {
    return {0, 0, b.Width(), b.Height()};
}

// Whether two bitmaps have the same size and the same colour at every pixel.
inline bool MemeImage(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}
