// Dependencies point down only: each folder of src/ includes its own headers and those of the layers
// below it. GTK, GDK, gdk-pixbuf and CUPS stay inside the GTK widget set and the program's entry point,
// so that the program logic builds and runs without an X display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/DossierTemporaire.h"

namespace fs = std::filesystem;

namespace {

// A folder of src/ (or the entry point's file), the folders whose headers it may include besides its own,
// and whether it may see the toolkit's system headers.
struct TCouche {
    const char* Dossier;
    std::vector<std::string> Permis;
    bool Graphique;
};

const std::vector<TCouche> Couches = {
    {"runtime/", {}, false},
    {"toolkit/", {"runtime/"}, false},
    {"inventory/", {"toolkit/", "runtime/"}, false},
    {"printing/", {"inventory/", "toolkit/", "runtime/"}, false},
    {"ui/", {"printing/", "inventory/", "toolkit/", "runtime/"}, false},
    {"toolkit/gtk/", {"toolkit/", "runtime/"}, true},
    {"main.cpp", {"ui/", "printing/", "inventory/", "toolkit/", "runtime/", "toolkit/gtk/"}, true},
};

void PrintTo(const TCouche& c, std::ostream* os) {
    *os << c.Dossier;
}

// The commands of a CMake file, each with its arguments: comments dropped, a quoted argument kept whole
// with its quotes (enough for the build's own files).
struct TCommande {
    std::string Nom;
    std::vector<std::string> Arguments;
};

std::vector<TCommande> CommandesCMake(const std::string& texte) {
    std::vector<std::string> jetons;
    std::string mot;
    const auto coupe = [&] {
        if (!mot.empty()) jetons.push_back(mot);
        mot.clear();
    };
    for (size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '#') {
            coupe();
            i = texte.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '"') {
            coupe();
            size_t j = i + 1;
            while (j < texte.size() && texte[j] != '"')
                j += texte[j] == '\\' ? 2 : 1;
            jetons.push_back(texte.substr(i, j + 1 - i));
            i = j;
        } else if (c == '(' || c == ')') {
            coupe();
            jetons.push_back(std::string(1, c));
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            coupe();
        } else {
            mot += c;
        }
    }
    coupe();
    std::vector<TCommande> r;
    for (size_t k = 0; k + 1 < jetons.size(); ++k) {
        if (jetons[k + 1] != "(") continue;
        TCommande commande{jetons[k], {}};
        int profondeur = 1;
        for (k += 2; k < jetons.size(); ++k) {
            profondeur += jetons[k] == "(" ? 1 : jetons[k] == ")" ? -1 : 0;
            if (profondeur == 0) break;
            commande.Arguments.push_back(jetons[k]);
        }
        r.push_back(std::move(commande));
    }
    return r;
}

// The folder of the table that a path under src/ (a file, or a header as an #include names it) belongs
// to: the longest that starts it, or "" for none.
std::string DossierDe(const std::string& chemin) {
    std::string meilleur;
    for (const TCouche& c : Couches)
        if (chemin.rfind(c.Dossier, 0) == 0 && std::strlen(c.Dossier) > meilleur.size()) meilleur = c.Dossier;
    return meilleur;
}

const TCouche& Couche(const std::string& dossier) {
    return *std::find_if(Couches.begin(), Couches.end(),
                         [&](const TCouche& c) { return dossier == c.Dossier; });
}

bool EnTeteGraphique(const std::string& h) {
    for (const char* p : {"gtk", "gtkmm", "gdk", "gdkmm", "gdk-pixbuf", "glibmm", "cups"}) {
        size_t n = std::strlen(p);
        if (h.compare(0, n, p) == 0 && h.size() > n && (h[n] == '/' || h[n] == '.')) return true;
    }
    return false;
}

// Why an #include line of a file of the folder breaks the layering, or "" when it may stand.
// (Plain parsing: no regex, it trips GCC's warnings.)
std::string FauteInclusion(const std::string& dossier, const std::string& ligne) {
    size_t i = ligne.find_first_not_of(" \t");
    if (i == std::string::npos || ligne[i] != '#') return "";
    i = ligne.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || ligne.compare(i, 7, "include") != 0) return "";
    i = ligne.find_first_of("<\"", i + 7);
    if (i == std::string::npos) return "";
    const char fin = ligne[i] == '<' ? '>' : '"';
    const std::string h = ligne.substr(i + 1, ligne.find(fin, i + 1) - i - 1);
    const TCouche& c = Couche(dossier);
    if (EnTeteGraphique(h)) return c.Graphique ? "" : "GTK or CUPS header outside the widget set";
    // A header of ours is named from src/, between quotes or angle brackets alike (src/ is on the include
    // path); one without a folder is the file's neighbour or the system's.
    const std::string cible = DossierDe(h);
    if (cible.empty() || cible == dossier) return "";
    if (std::find(c.Permis.begin(), c.Permis.end(), cible) != c.Permis.end()) return "";
    return "includes " + cible + " from " + dossier;
}

} // namespace

class Layering : public testing::TestWithParam<TCouche> {};

TEST_P(Layering, EveryIncludeOfTheFolderIsItsOwnOrFromALayerBelow) {
    const fs::path src = fs::path(RANDOSAC_SOURCE_DIR) / "src";
    const std::string dossier = GetParam().Dossier;
    int fichiers = 0;
    for (auto& entree : fs::recursive_directory_iterator(src)) {
        if (!entree.is_regular_file()) continue;
        auto ext = entree.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entree.path(), src).generic_string();
        if (DossierDe(rel) != dossier) continue;
        ++fichiers;
        std::ifstream in(entree.path());
        std::string ligne;
        for (int n = 1; std::getline(in, ligne); ++n)
            EXPECT_EQ(FauteInclusion(dossier, ligne), "") << rel << ":" << n << ": " << ligne;
    }
    EXPECT_GT(fichiers, 0);
}

INSTANTIATE_TEST_SUITE_P(Src, Layering, testing::ValuesIn(Couches), [](const auto& info) {
    // "toolkit/gtk/" gives toolkit_gtk, "main.cpp" main_cpp.
    std::string nom = info.param.Dossier;
    std::replace_if(
        nom.begin(), nom.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    if (nom.back() == '_') nom.pop_back();
    return nom;
});

TEST(Layering, EverySourceFileLiesInAFolderTheRulesName) {
    const fs::path src = fs::path(RANDOSAC_SOURCE_DIR) / "src";
    for (auto& entree : fs::recursive_directory_iterator(src)) {
        auto ext = entree.path().extension();
        if (!entree.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(entree.path(), src).generic_string();
        EXPECT_NE(DossierDe(rel), "") << rel;
    }
}

// The table and the build say the same: each folder's library (or the program) links, directly or through
// another, exactly the layers whose headers the folder may include.
TEST(Layering, TheBuildLinksEachFolderToExactlyTheLayersItMayInclude) {
    const std::string cmake = ContenuFichier(std::string(RANDOSAC_SOURCE_DIR) + "/src/CMakeLists.txt");
    ASSERT_FALSE(cmake.empty());
    std::map<std::string, std::string> dossierDe; // target -> folder of its sources
    std::map<std::string, std::vector<std::string>> liens;
    for (const TCommande& c : CommandesCMake(cmake)) {
        if ((c.Nom == "randosac_layer" || c.Nom == "add_executable") && c.Arguments.size() > 1)
            dossierDe[c.Arguments[0]] = DossierDe(c.Arguments[1]);
        else if (c.Nom == "target_link_libraries" && !c.Arguments.empty())
            liens[c.Arguments[0]].insert(liens[c.Arguments[0]].end(), c.Arguments.begin() + 1,
                                         c.Arguments.end());
    }
    for (const TCouche& couche : Couches) {
        auto cible = std::find_if(dossierDe.begin(), dossierDe.end(),
                                  [&](const auto& d) { return d.second == couche.Dossier; });
        ASSERT_NE(cible, dossierDe.end()) << "no library builds " << couche.Dossier;
        std::set<std::string> atteints;
        std::vector<std::string> aVoir = liens[cible->first];
        while (!aVoir.empty()) {
            const std::string t = aVoir.back();
            aVoir.pop_back();
            if (dossierDe.count(t) && atteints.insert(dossierDe[t]).second)
                aVoir.insert(aVoir.end(), liens[t].begin(), liens[t].end());
        }
        EXPECT_EQ(atteints, std::set<std::string>(couche.Permis.begin(), couche.Permis.end()))
            << couche.Dossier << " (" << cible->first << ")";
    }
}

TEST(Layering, UpwardAndGraphicalIncludesAreRefused) {
    struct Cas {
        const char* Dossier;
        const char* Ligne;
        bool Refuse;
    };
    const Cas cas[] = {
        {"printing/", "#include \"ui/FntrBase.h\"", true},
        {"inventory/", "#  include \"printing/Impression.h\"", true},
        {"runtime/", "#include \"toolkit/Canvas.h\"", true},
        {"runtime/", "#include <ui/FntrBase.h>", true},
        {"inventory/", "#include <printing/Impression.h>", true},
        {"toolkit/", "#include \"toolkit/gtk/PeerCommun.h\"", true},
        {"ui/", "#include <gtkmm/window.h>", true},
        {"toolkit/", "#include <gdk-pixbuf/gdk-pixbuf.h>", true},
        {"inventory/", "#include <cups/cups.h>", true},
        {"ui/", "#include \"printing/Impression.h\"", false},
        {"ui/", "#include <printing/Impression.h>", false},
        {"ui/", "#include <string>", false},
        {"toolkit/gtk/", "#include \"toolkit/Canvas.h\"", false},
        {"toolkit/gtk/", "#include <gtk/gtk.h>", false},
        {"main.cpp", "#include \"toolkit/gtk/GtkWidgetSet.h\"", false},
        {"toolkit/", "#include <cairo.h>", false},
        {"ui/", "// #include \"ui/x.h\" is not a directive here", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FauteInclusion(c.Dossier, c.Ligne).empty(), !c.Refuse) << c.Dossier << " " << c.Ligne;
}
