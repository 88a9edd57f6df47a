// GTK, GDK and CUPS stay inside the GTK widget set and the program's entry point, so that the
// program logic builds and runs without an X display.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(Layering, NoToolkitHeaderOutsideTheGtkWidgetSet) {
    const fs::path src = fs::path(RANDOSAC_SOURCE_DIR) / "src";
    // The header named by an #include line, or "" (plain parsing: no regex, it trips GCC's warnings).
    auto inclus = [](const std::string& line) -> std::string {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') return "";
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
        i = line.find_first_of("<\"", i + 7);
        return i == std::string::npos ? "" : line.substr(i + 1);
    };
    auto interdit = [](const std::string& h) {
        for (const char* p : {"gtk", "gdk", "gtkmm", "gdkmm", "glibmm", "cups"}) {
            size_t n = std::strlen(p);
            if (h.compare(0, n, p) == 0 && h.size() > n && (h[n] == '/' || h[n] == '.')) return true;
        }
        return false;
    };
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        auto rel = fs::relative(entry.path(), src).generic_string();
        ++files;
        if (rel.rfind("toolkit/gtk/", 0) == 0 || rel == "main.cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            EXPECT_FALSE(interdit(inclus(line))) << rel << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}
