// GTK, GDK and CUPS stay inside the GTK widget set and the program's entry point, so that the
// program logic builds and runs without an X display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(Layering, NoToolkitHeaderOutsideTheGtkWidgetSet) {
    const fs::path src = fs::path(RANDOSAC_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*[<"](gtk|gdk|gtkmm|gdkmm|glibmm|cups)[/.])");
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
            EXPECT_FALSE(std::regex_search(line, include)) << rel << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}
