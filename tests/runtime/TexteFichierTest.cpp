#include "runtime/TexteFichier.h"

#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace {

using Lignes = std::vector<std::string>;

class TextFile : public testing::Test {
protected:
    TDossierTemporaire dossier_;

    // Every line of a file through LecteurTexte.
    static Lignes LitLignes(const std::string& chemin) {
        LecteurTexte f;
        EXPECT_TRUE(f.Ouvre(chemin));
        Lignes r;
        std::string ligne = "reste";
        while (f.LitLigne(ligne))
            r.push_back(ligne);
        EXPECT_EQ(ligne, "");
        EXPECT_TRUE(f.Fin());
        EXPECT_FALSE(f.Erreur());
        return r;
    }
};

// The rule written out plainly, to check the buffered reader against.
Lignes Decoupe(const std::string& s) {
    Lignes r;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' || s[i] == '\r') {
            r.push_back(cur);
            cur.clear();
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            cur += s[i];
        }
    }
    if (!cur.empty()) r.push_back(cur);
    return r;
}

TEST_F(TextFile, EveryKindOfLineEndIsRead) {
    using namespace std::string_literals;
    struct Cas {
        std::string contenu;
        Lignes lignes;
    };
    const Cas cas[] = {
        {"a\nbc\n", {"a", "bc"}},
        {"a\rbc\r", {"a", "bc"}},
        {"a\r\nbc\r\n", {"a", "bc"}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\nbc", {"a", "bc"}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"", {}},
        {"\n\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"a\tb\0c\x01\n"s, {"a\tb\0c\x01"s}},
        {"\0"s, {"\0"s}},
        {"\xC3\xA9t\xC3\xA9 \xFF\n", {"\xC3\xA9t\xC3\xA9 \xFF"}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        std::string chemin = dossier_.Chemin("f" + std::to_string(n++));
        EcritFichier(chemin, c.contenu);
        EXPECT_EQ(LitLignes(chemin), c.lignes) << testing::PrintToString(c.contenu);
    }
}

// Long lines, and line ends split across reads of the buffer.
TEST_F(TextFile, ALargeRandomFileReadsBackLineByLine) {
    std::mt19937 g(7);
    std::string contenu;
    const char* fins[] = {"\n", "\r", "\r\n"};
    while (contenu.size() < 600000) {
        size_t longueur = g() % 8 == 0 ? g() % 100000 : g() % 120;
        for (size_t i = 0; i < longueur; ++i)
            contenu += static_cast<char>('a' + g() % 26);
        if (g() % 4 == 0) contenu += '\0';
        contenu += fins[g() % 3];
    }
    // A CR as the last byte of the first read, its LF in the next one.
    contenu[65535] = '\r';
    contenu[65536] = '\n';
    EcritFichier(dossier_.Chemin("grand"), contenu);
    EXPECT_EQ(LitLignes(dossier_.Chemin("grand")), Decoupe(contenu));
}

TEST_F(TextFile, EndOfFileFollowsEachOpening) {
    EcritFichier(dossier_.Chemin("vide"), "");
    EcritFichier(dossier_.Chemin("une"), "x");
    LecteurTexte f;
    EXPECT_TRUE(f.Fin());
    ASSERT_TRUE(f.Ouvre(dossier_.Chemin("vide")));
    EXPECT_TRUE(f.Fin());
    ASSERT_TRUE(f.Ouvre(dossier_.Chemin("une")));
    EXPECT_FALSE(f.Fin());
    std::string ligne;
    EXPECT_TRUE(f.LitLigne(ligne));
    EXPECT_EQ(ligne, "x");
    EXPECT_TRUE(f.Fin());
    EXPECT_FALSE(f.LitLigne(ligne));
    f.Ferme();
    EXPECT_TRUE(f.Fin());
    EXPECT_FALSE(f.LitLigne(ligne));

    EXPECT_FALSE(f.Ouvre(dossier_.Chemin("absent")));
    EXPECT_FALSE(f.Ouvre(dossier_.Chemin()));
    EXPECT_TRUE(f.Fin());
}

TEST_F(TextFile, AReadErrorIsReported) {
    // Reading this process's memory at address 0 fails with EIO.
    LecteurTexte f;
    ASSERT_TRUE(f.Ouvre("/proc/self/mem"));
    std::string ligne = "x";
    EXPECT_FALSE(f.LitLigne(ligne));
    EXPECT_EQ(ligne, "");
    EXPECT_TRUE(f.Erreur());
    EXPECT_TRUE(f.Fin());
    std::string tout;
    EXPECT_FALSE(LitFichier("/proc/self/mem", tout));
}

TEST_F(TextFile, OnlyRegularFilesAreReadAndNothingWaits) {
    // A FIFO with no writer would hold open(2) for good, /dev/zero would never end, a folder reads nothing.
    const std::string fifo = dossier_.Chemin("tube.xpl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& chemin : {fifo, std::string("/dev/zero"), dossier_.Chemin()}) {
        SCOPED_TRACE(chemin);
        LecteurTexte f;
        EXPECT_FALSE(f.Ouvre(chemin));
        std::string tout;
        EXPECT_FALSE(LitFichier(chemin, tout));
        EXPECT_EQ(CompteLignes(chemin), 0u);
    }
    // A link to a regular file is read as the file.
    EcritFichier(dossier_.Chemin("vrai"), "a\n");
    ASSERT_EQ(::symlink("vrai", dossier_.Chemin("lien").c_str()), 0);
    EXPECT_EQ(LitLignes(dossier_.Chemin("lien")), Lignes{"a"});
}

TEST_F(TextFile, WrittenTextReadsBackByteForByte) {
    std::string attendu;
    EcrivainTexte f;
    ASSERT_TRUE(f.Cree(dossier_.Chemin("sortie")));
    std::mt19937 g(3);
    for (int i = 0; i < 2000; ++i) {
        // Pieces smaller and larger than the buffer, every byte value.
        std::string piece(i % 500 == 0 ? 70000 + g() % 70000 : g() % 300, ' ');
        for (char& c : piece)
            c = static_cast<char>(g());
        attendu += piece;
        ASSERT_TRUE(f.Ecrit(piece));
    }
    ASSERT_TRUE(f.Ecrit(""));
    EXPECT_TRUE(f.Ferme());
    std::string lu;
    ASSERT_TRUE(LitFichier(dossier_.Chemin("sortie"), lu));
    EXPECT_EQ(lu, attendu);
}

TEST_F(TextFile, CreatingEmptiesAnExistingFile) {
    EcritFichier(dossier_.Chemin("f"), "ancien contenu\n");
    {
        EcrivainTexte f;
        ASSERT_TRUE(f.Cree(dossier_.Chemin("f")));
        ASSERT_TRUE(f.Ecrit("neuf"));
    } // the destructor closes
    EXPECT_EQ(ContenuFichier(dossier_.Chemin("f")), "neuf");
}

TEST_F(TextFile, WriteErrorsAreReported) {
    EcrivainTexte f;
    EXPECT_FALSE(f.Cree(dossier_.Chemin("absent/f")));
    EXPECT_FALSE(f.Ecrit("x"));
    EXPECT_FALSE(f.Ferme());
    EXPECT_FALSE(f.Cree(dossier_.Chemin()));

    // A full disk: the buffered bytes fail when written out, at the latest on closing.
    ASSERT_TRUE(f.Cree("/dev/full"));
    EXPECT_TRUE(f.Ecrit("quelques octets\n"));
    EXPECT_FALSE(f.Ferme());

    ASSERT_TRUE(f.Cree("/dev/full"));
    EXPECT_FALSE(f.Ecrit(std::string(200000, 'x')));
    EXPECT_FALSE(f.Ecrit("x")); // the error sticks
    EXPECT_FALSE(f.Ferme());

    // A new file after a failure starts clean.
    ASSERT_TRUE(f.Cree(dossier_.Chemin("ok")));
    EXPECT_TRUE(f.Ecrit("x"));
    EXPECT_TRUE(f.Ferme());
}

TEST_F(TextFile, ReadsAWholeFile) {
    using namespace std::string_literals;
    std::string contenu = "a\0b\r\nc"s;
    EcritFichier(dossier_.Chemin("f"), contenu);
    std::string lu = "avant";
    ASSERT_TRUE(LitFichier(dossier_.Chemin("f"), lu));
    EXPECT_EQ(lu, contenu);
    EXPECT_FALSE(LitFichier(dossier_.Chemin("absent"), lu));
    EXPECT_FALSE(LitFichier(dossier_.Chemin(), lu));
    EXPECT_EQ(lu, "");
}

} // namespace
