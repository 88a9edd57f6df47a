// The report printed for real: the program's print command through the local CUPS server's PDF queue,
// read back with pdftotext.
#include "printing/FixtureImpression.h"

#include "toolkit/gtk/CupsPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool EnCI() {
    return std::getenv("CI") != nullptr;
}

// pdftotext gives the typographic ligatures that the fonts draw (ff, fi, fl) as single characters.
std::string SansLigatures(std::string t) {
    for (const auto& [lig, lettres] :
         {std::pair<std::string, std::string>{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}})
        for (size_t p; (p = t.find(lig)) != std::string::npos;)
            t.replace(p, lig.size(), lettres);
    return t;
}

class ImpressionCups : public FixtureImpression {};

TEST_F(ImpressionCups, TheReportOfTwoPagesComesOutOfThePdfQueue) {
    // Printing needs the local print server; outside CI its absence only skips.
    if (!ServeurCupsJoignable()) {
        if (EnCI()) FAIL() << "no CUPS server answers";
        GTEST_SKIP() << "no CUPS server answers";
    }
    const char* dossier = std::getenv("RANDOSAC_PDF_DIR");
    if (!dossier) {
        if (EnCI()) FAIL() << "RANDOSAC_PDF_DIR is not set";
        GTEST_SKIP() << "RANDOSAC_PDF_DIR is not set";
    }
    InstalleImprimantesCups();
    ASSERT_EQ(Printer().PrinterName(), "PDF");
    TCupsPrinterBackend cups;

    // Other tests may print at the same time: ours is the PDF whose title holds the token.
    const std::string jeton =
        "Rando" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    NomConf = "Traversée " + jeton;
    TElements entrees;
    for (int k = 1; k <= 66; ++k)
        entrees.push_back(Affaire("Affaire " + std::to_string(k), 100, 500));
    entrees.push_back(Aliment("Semoule", 250, 400, 360, 72, 2, 12));
    entrees.push_back(Affaire("Chaussures", 1100.5, 6000));
    Catalogue(std::move(entrees));
    EnTete(Sac(), "Couchage");
    for (int k = 0; k < 66; ++k)
        Article(Sac(), Elements[size_t(k)], "1");
    Article(Sac(), Elements[66], "2");
    Article(SurSoi(), Elements[67], "1");

    const auto debut = fs::file_time_type::clock::now();
    F().ActionImprimer->SetEnabled(true);
    ChoisitMenu(*F().MenuImprimer);
    ASSERT_GT(Printer().LastJobId(), 0);
    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(HauteurMm, 297);

    for (int i = 0; i < 600 && cups.ActiveJobs("PDF") != 0; ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(cups.ActiveJobs("PDF"), 0) << "the queue did not empty";

    fs::path pdf;
    std::string texte;
    for (int i = 0; i < 100 && pdf.empty(); ++i) {
        for (const auto& e : fs::recursive_directory_iterator(dossier)) {
            if (!e.is_regular_file() || e.path().extension() != ".pdf" || e.last_write_time() < debut - 1s)
                continue;
            texte = SortieCommande("pdftotext -layout '" + e.path().string() + "' - 2>/dev/null");
            if (texte.find(jeton) != std::string::npos) {
                pdf = e.path();
                break;
            }
        }
        if (pdf.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF with " << jeton << " in " << dossier;
    texte = SansLigatures(texte);

    EXPECT_NE(SortieCommande("pdfinfo '" + pdf.string() + "'").find("Pages:           2"), std::string::npos);
    for (const std::string& attendu :
         {"CONFIGURATION : Traversée " + jeton, std::string("Page : 1"), std::string("Page : 2"),
          std::string("Affaires dans le sac"), std::string("Couchage"), std::string("Affaire 66"),
          std::string("Total des affaires dans le sac"), std::string("6600"), std::string("33.00"),
          std::string("Total de la nourriture dans le sac"), std::string("Semoule"),
          std::string("Total des affaires et de la nourriture dans le sac"), std::string("7100"),
          std::string("33.80"), std::string("Total des affaires sur soi"), std::string("1100.5"),
          std::string("6.00")})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << " missing in:\n" << texte;
    // The title stands on both pages.
    const size_t saut = texte.find('\f');
    ASSERT_NE(saut, std::string::npos);
    EXPECT_NE(texte.find(jeton, saut), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Page : 2"), texte.find("Page : 2", saut));
}

} // namespace
