/*
 * Tests TTexte, a text value that can be built directly, with DansArene or with Partage, the last
 * two used both with and without an open TArene. The size test checks that every construction,
 * copy and move gives the same bytes followed by a byte 0, even after the arena they came from is
 * gone. The arena tests check that kept texts survive when their neighbours are dropped, and that
 * equal Partage texts share one copy. The last test checks that TTexte compares, joins, searches
 * and streams like std::string.
 */
#include "runtime/Texte.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/NomDuCas.h"

namespace {

// Nom becomes the generated test's name through NomDuCas; Valeur is the text every construction
// must reproduce.
struct CasTexte {
    const char* Nom;
    std::string Valeur;
};
// gtest prints a parameter through this overload, which hands the case to ImprimeNom.
void PrintTo(const CasTexte& c, std::ostream* os) {
    ImprimeNom(c, os);
}

// Around the sizes where the representation changes: in the word, in a page of the arena, a block alone.
const CasTexte CasTextes[] = {
    {"Empty", ""},
    {"OneByte", "a"},
    {"SixBytesHeldInTheWord", "Tente!"},
    {"SevenBytes", "Sac 40L"},
    {"ByteZeroInside", std::string("ab\0cd\0ef", 8)},
    {"ShortWithByteZero", std::string("\0", 1)},
    {"Utf8", "Réchaud à gaz été"},
    {"LargestInAPage", std::string(4096, 'x')},
    {"OneByteOverTheLargestInAPage", std::string(4097, 'y')},
    {"LongerThanAPage", std::string(300000, 'z')},
};

class TexteTailleTest : public testing::TestWithParam<CasTexte> {};

// Every way of making the text gives the same bytes, ended by a byte 0, in copies that outlive the arena.
TEST_P(TexteTailleTest, HoldsTheSameBytesHoweverMadeAndAfterTheArenaCloses) {
    const std::string& v = GetParam().Valeur;
    // The first three texts are made inside the arena's scope, so they must stay valid after it
    // closes.
    std::vector<TTexte> textes;
    {
        TArene arene;
        textes.push_back(TTexte::DansArene(v));
        textes.push_back(TTexte::Partage(v));
        textes.push_back(TTexte::Partage(v));
    }
    textes.push_back(TTexte(v));
    // DansArene must still give a usable text when no arena is open.
    textes.push_back(TTexte::DansArene(v)); // no arena open
    // The copy and the move act on texts whose arena has already closed.
    TTexte copie = textes[0];
    TTexte deplace = std::move(textes[1]);
    textes.push_back(copie);
    textes.push_back(deplace);
    // This removes the moved-from element at index 1, leaving six texts that should all equal v:
    // DansArene, Partage, direct, DansArene with no arena, the copy and the moved value.
    textes.erase(textes.begin() + 1);
    for (const TTexte& t : textes) {
        EXPECT_EQ(t.size(), v.size());
        EXPECT_EQ(t.empty(), v.empty());
        EXPECT_EQ(std::string(t), v);
        // The terminator sits at size(), past any embedded byte 0, as in the ByteZeroInside case.
        EXPECT_EQ(t.c_str()[t.size()], '\0');
        EXPECT_TRUE(t == v);
        EXPECT_TRUE(t == textes[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TexteTailleTest, testing::ValuesIn(CasTextes), NomDuCas());

TEST(TexteArenaTest, TextsKeepTheirBytesWhileOthersOfTheirPageGoAndArenasComeAndGo) {
    // More texts than one page holds, most of them dropped: the pages of the kept ones must stay mapped.
    std::map<int, TTexte> gardes;
    // There are three rounds, each with its own arena, so texts kept from an earlier round must
    // outlive later arenas.
    for (int tour = 0; tour < 3; ++tour) {
        TArene arene;
        std::vector<TTexte> tous;
        for (int i = 0; i < 30000; ++i)
            tous.push_back(TTexte::DansArene("texte " + std::to_string(tour) + "/" + std::to_string(i)));
        // Every 997th index from 0 to 29910 is kept, which gives 31 texts per round and 93 in all.
        for (int i = 0; i < 30000; i += 997)
            gardes[tour * 100000 + i] = tous[static_cast<size_t>(i)];
    }
    // The key holds the round and the index, so 200997 checks "texte 2/997".
    for (auto& [cle, t] : gardes)
        EXPECT_EQ(t, "texte " + std::to_string(cle / 100000) + "/" + std::to_string(cle % 100000));
}

// One text comes from a literal and one from a concatenation, so only equal content, not the same
// source, can explain a shared data pointer.
TEST(TexteArenaTest, EqualTextsPlacedWhileTheArenaIsOpenShareOneCopy) {
    TArene arene;
    TTexte a = TTexte::Partage("Portage/Sacs/Grands");
    TTexte b = TTexte::Partage(std::string("Portage/Sacs/") + "Grands");
    TTexte c = TTexte::Partage("Portage/Sacs/Petits");
    EXPECT_EQ(a.data(), b.data());
    EXPECT_NE(a.data(), c.data());
}

// The comparisons mix TTexte, std::string and string literals on either side.
TEST(TexteTest, ComparesAndJoinsLikeAString) {
    TTexte a = "Cuisine", b = "Couchage";
    std::string s = "Cuisine";
    EXPECT_TRUE(a == s && s == a && a == "Cuisine" && a != b);
    // "Couchage" < "Cuisine" because 'o' < 'u' at the second byte.
    EXPECT_TRUE(b < a && b < s && "Abri" < a);
    EXPECT_EQ(a + "/" + b, "Cuisine/Couchage");
    EXPECT_EQ(s + b, "CuisineCouchage");
    // In "Cuisine" the first 's' is at index 3, and substr(1, 3) takes "uis".
    EXPECT_EQ(a.find('s'), 3u);
    EXPECT_EQ(a.substr(1, 3), "uis");
    a += "/Réchaud";
    EXPECT_EQ(a, "Cuisine/Réchaud");
    a = s;
    EXPECT_EQ(a, "Cuisine");
    a.clear();
    EXPECT_TRUE(a.empty());
    std::ostringstream o;
    o << b;
    EXPECT_EQ(o.str(), "Couchage");
}

} // namespace
