/*
 * Keeps program-drawn pictures by name in a map made on first use. Registering a name again
 * replaces its picture, and an unknown name gives null.
 */
#include "toolkit/ImgList.h"

#include <map>

namespace {
std::map<std::string, TBitmap>& Registre() {
    static std::map<std::string, TBitmap> r;
    return r;
}
} // namespace

void EnregistreImage(const std::string& name, const TBitmap& picture) {
    Registre()[name] = picture;
}

const TBitmap* ImageEnregistree(const std::string& name) {
    auto it = Registre().find(name);
    return it == Registre().end() ? nullptr : &it->second;
}
