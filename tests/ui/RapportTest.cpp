// The configuration report and its page breaks, read back from a canvas that writes down every text.
#include "ui/CanvasJournal.h"
#include "ui/FixtureImpression.h"

#include "support/ZonePixels.h"

#include <functional>
#include <stdexcept>

namespace {

using L = std::vector<std::string>;

// The expected journal line for the bag's equipment heading when it opens the report: page 1 at Y
// 25, then colour, style mark, one letter per cell and the ten cell texts joined by '|'. Two tests
// share it.
const char* const EnTeteAffairesSac = "1/25 E0FFFF B CCCCCCCCCC Affaires dans le sac|P. Unit.|(g)|V. Unit.|"
                                      "(dm³)|Nombre|P. Tot.|(g)|V. Tot.|(dm³)";

// Draws the configuration report into a canvas that records each fill, cell and text. The report
// therefore reads back as lines, cell borders and positions, with no pixels to inspect.
class Report : public FixtureImpression {
protected:
    // 10 pixels per millimetre: every millimetre position reads back exactly.
    TCanvasJournal Journal{254};

    // Scale, page height and page number are set before every drawing, because the report's
    // positions and its page breaks depend on them.
    void SetUp() override {
        FixtureImpression::SetUp();
        // The report's scale must match the journal's so that millimetre positions come back as
        // whole numbers.
        PxMmX = PxMmY = 10;
        // With 287 mm and the 30 mm margin shown in PageBreaks, a break comes once Y passes 257.
        HauteurMm = 287;
        // The first heading reads "Page : 1" because of this value.
        I().NumPage = 1;
        // In printer mode a break turns the printer's page: the journal notes the page from it.
        Printer().BeginDoc();
    }

    // 'I' is the printer mode, as opposed to the 'P' preview used further down.
    void Dessine() { I().ImprimeConfig(Journal, 'I'); }
};

// With no rows only the page title and its number are written. The single fill is all that is
// painted, and no cell is drawn.
TEST_F(Report, BothListsEmptyGiveTheHeadingOnly) {
    Dessine();
    EXPECT_EQ(Journal.FillRects, 1);
    EXPECT_TRUE(Journal.Cellules.empty());
    ASSERT_EQ(Journal.Ecrits.size(), 2u);
    const auto& titre = Journal.Ecrits[0];
    EXPECT_EQ(titre.Texte, "CONFIGURATION : Essai");
    EXPECT_EQ(titre.X, 20);
    EXPECT_EQ(titre.Y, 10);
    EXPECT_EQ(titre.Font.Size, 12);
    EXPECT_EQ(titre.Font.Style, fsBold);
    const auto& page = Journal.Ecrits[1];
    EXPECT_EQ(page.Texte, "Page : 1");
    EXPECT_EQ(page.X, 180);
    EXPECT_EQ(page.Y, 10);
    EXPECT_EQ(page.Font.Size, 9);
    EXPECT_EQ(page.Font.Style, 0u);
    EXPECT_EQ(Printer().PageNumber(), 1);
}

// Header rows in both tables, an entry of neither genre left out, the unit and row values, the sums, the
// grand total; then a section of equipment only.
TEST_F(Report, SectionsTablesTotalsAndAdvances) {
    // The tests below refer to the entries by their index in Elements, in this order.
    Catalogue({TElement{.Genre = 1, .Designation = "Tente", .Poids = 1200, .Volume = 4000},
               TElement{.Genre = 1, .Designation = "Réchaud", .Poids = 120, .Volume = 1500},
               TElement{.Genre = 0,
                        .Designation = "Riz",
                        .Energie = 350,
                        .Glucides = 78,
                        .Lipides = 1,
                        .Proteines = 7,
                        .Poids = 500,
                        .Volume = 600},
               TElement{.Genre = 1, .Designation = "Bizarre", .Poids = 999, .Volume = 999},
               TElement{.Genre = 1, .Designation = "Veste", .Poids = 450.5, .Volume = 2000}});
    // Genre 2 is neither food (0) nor equipment (1), so "Bizarre" appears in no table.
    Elements[3].Genre = 2;
    // The headings come back in the bag's food table as well (Y 70 and 74), even though no food
    // sits under "Couchage".
    EnTete(Sac(), "Couchage");
    Article(Sac(), Elements[0], "1");
    Article(Sac(), Elements[3], "1");
    EnTete(Sac(), "Cuisine");
    // 120 g × 2.5 = 300 and 1.50 dm³ × 2.5 = 3.75. With the tent this gives 1500 g and 7.75 dm³.
    Article(Sac(), Elements[1], "2.5");
    // 500 g × 2 = 1000 and 0.60 × 2 = 1.20 dm³. The grand total is 1500 + 1000 = 2500 g and 7.75 +
    // 1.20 = 8.95 dm³.
    Article(Sac(), Elements[2], "2");
    // The leading space still reads as 1. The worn list has no food and no heading, so it gets
    // neither a food table nor a grand total.
    Article(SurSoi(), Elements[4], " 1");

    Dessine();
    EXPECT_EQ(Journal.Lignes(),
              (L{EnTeteAffairesSac, "1/33 E0E0E0 - G Couchage",
                 "1/37 FFFFFF - GDDDDD Tente|1200.0|4.00|1.0|1200|4.00", "1/41 E0E0E0 - G Cuisine",
                 "1/45 FFFFFF - GDDDDD Réchaud|120.0|1.50|2.5|300|3.75",
                 "1/54 FFE0FF B DDD Total des affaires dans le sac|1500|7.75",
                 "1/62 E0FFFF B CCCCCCCCCCCCC Nourriture dans le sac|Energie|(kCal)|Glucides|(%)|Lipides|(%)|"
                 "Protéines|(%)|P. Tot.|(g)|V. Tot.|(dm³)",
                 "1/70 E0E0E0 - G Couchage", "1/74 E0E0E0 - G Cuisine",
                 "1/78 FFFFFF - GDDDDDD Riz|350|78|1|7|1000|1.20",
                 "1/87 FFE0FF B DDD Total de la nourriture dans le sac|1000|1.20",
                 "1/94 FFFFE0 B DDD Total des affaires et de la nourriture dans le sac|2500|8.95",
                 "1/109 E0FFFF B CCCCCCCCCC Affaires sur soi|P. Unit.|(g)|V. Unit.|(dm³)|Nombre|P. Tot.|(g)|"
                 "V. Tot.|(dm³)",
                 // 450.5 g rounds to the even neighbour.
                 "1/117 FFFFFF - GDDDDD Veste|450.5|2.00|1.0|450|2.00",
                 "1/126 FFE0FF B DDD Total des affaires sur soi|450|2.00"}));

    using B = std::vector<std::pair<long double, long double>>;
    // Borders are in millimetres. Equipment tables have a 60 mm name column followed by five 20 mm
    // columns, and header rows use the same borders. The food table narrows its four nutrient
    // columns to 15 mm.
    EXPECT_EQ(Journal.Bords("Affaires dans le sac"),
              (B{{10, 70}, {70, 90}, {90, 110}, {110, 130}, {130, 150}, {150, 170}}));
    EXPECT_EQ(Journal.Bords("Tente"), (B{{10, 70}, {70, 90}, {90, 110}, {110, 130}, {130, 150}, {150, 170}}));
    EXPECT_EQ(Journal.Bords("Nourriture dans le sac"),
              (B{{10, 70}, {70, 85}, {85, 100}, {100, 115}, {115, 130}, {130, 150}, {150, 170}}));
    EXPECT_EQ(Journal.Bords("Riz"),
              (B{{10, 70}, {70, 85}, {85, 100}, {100, 115}, {115, 130}, {130, 150}, {150, 170}}));
    // A heading is one cell across the whole 10–170 width.
    EXPECT_EQ(Journal.Bords("Couchage"), (B{{10, 170}}));
    // The total's label spans the unit columns, so its two values line up under the weight and
    // volume totals.
    EXPECT_EQ(Journal.Bords("Total des affaires dans le sac"), (B{{10, 130}, {130, 150}, {150, 170}}));
    // Heading cells are 8 mm high, item and header rows 4, totals 5.
    auto hauteur = [&](const std::string& texte) {
        // Bottom is the cell's last pixel row, hence the + 1: an 8 mm cell covers Top to Top + 79.
        for (const auto& c : Journal.Cellules)
            if (c.Texte == texte) return (c.R.Bottom - c.R.Top + 1) / PxMmY;
        // A text that no cell shows gives 0, which fails the check.
        return 0.0L;
    };
    EXPECT_EQ(hauteur("Affaires dans le sac"), 8);
    EXPECT_EQ(hauteur("Tente"), 4);
    EXPECT_EQ(hauteur("Cuisine"), 4);
    EXPECT_EQ(hauteur("Total des affaires et de la nourriture dans le sac"), 5);
    // Every cell uses the same 9-point black font, headings and totals included.
    for (const auto& c : Journal.Cellules) {
        EXPECT_EQ(c.Font.Size, 9) << c.Texte;
        EXPECT_EQ(c.Font.Color, clBlack) << c.Texte;
    }
    // Everything fits on page 1, so the printer turned no page.
    EXPECT_EQ(Printer().PageNumber(), 1);
}

// A list holding only headings still draws both of its tables, each with zero totals, followed by
// the grand total.
TEST_F(Report, HeaderRowsAloneDrawBothTablesWithZeroTotalsAndTheGrandTotal) {
    EnTete(SurSoi(), "Vêtements");
    // An empty heading is still a row, drawn with empty text.
    EnTete(SurSoi(), "");
    Dessine();
    // The bag's section draws nothing, the worn one starts 10 mm lower.
    EXPECT_EQ(Journal.Lignes(),
              (L{"1/35 E0FFFF B CCCCCCCCCC Affaires sur soi|P. Unit.|(g)|V. Unit.|(dm³)|Nombre|P. Tot.|"
                 "(g)|V. Tot.|(dm³)",
                 "1/43 E0E0E0 - G Vêtements", "1/47 E0E0E0 - G ",
                 "1/56 FFE0FF B DDD Total des affaires sur soi|0|0.00",
                 "1/64 E0FFFF B CCCCCCCCCCCCC Nourriture sur soi|Energie|(kCal)|Glucides|(%)|Lipides|(%)|"
                 "Protéines|(%)|P. Tot.|(g)|V. Tot.|(dm³)",
                 "1/72 E0E0E0 - G Vêtements", "1/76 E0E0E0 - G ",
                 "1/85 FFE0FF B DDD Total de la nourriture sur soi|0|0.00",
                 "1/92 FFFFE0 B DDD Total des affaires et de la nourriture sur soi|0|0.00"}));
}

// The bag holds only food, so its equipment table is left out and no grand total is drawn.
TEST_F(Report, FoodOnlyDrawsTheFoodTableWithoutGrandTotal) {
    Catalogue({TElement{.Genre = 0,
                        .Designation = "Chocolat",
                        .Energie = 540,
                        .Glucides = 60,
                        .Lipides = 30,
                        .Proteines = 6,
                        .Poids = 100,
                        .Volume = 80}});
    // 100 g × 3 = 300 and 80 cm³ × 3 = 240, which prints as 0.24 dm³. The nutrient columns keep
    // the entry's own values, with no multiplication.
    Article(Sac(), Elements[0], "3");
    Dessine();
    EXPECT_EQ(Journal.Lignes(),
              (L{"1/25 E0FFFF B CCCCCCCCCCCCC Nourriture dans le sac|Energie|(kCal)|Glucides|(%)|Lipides|"
                 "(%)|Protéines|(%)|P. Tot.|(g)|V. Tot.|(dm³)",
                 "1/33 FFFFFF - GDDDDDD Chocolat|540|60|30|6|300|0.24",
                 "1/42 FFE0FF B DDD Total de la nourriture dans le sac|300|0.24"}));
}

// Breaks after a heading row and after the last row: no heading again on the new page, and the total row
// opens its page at 30 mm. Each following page has its own smaller title and its number.
TEST_F(Report, PageBreaksFallBetweenHeadingAndRowsAndBeforeTheTotal) {
    HauteurMm = 62; // a break as soon as Y passes 32
    Catalogue({TElement{.Genre = 1, .Designation = "A", .Poids = 100, .Volume = 1000},
               TElement{.Genre = 1, .Designation = "B", .Poids = 100, .Volume = 1000},
               TElement{.Genre = 1, .Designation = "C", .Poids = 100, .Volume = 1000},
               TElement{.Genre = 1, .Designation = "D", .Poids = 100, .Volume = 1000}});
    // Each entry is a 1 mm-per-unit-free row of quantity one: 100 g and 1.00 dm³ each, 400 g and
    // 4.00 dm³ in all.
    for (TElement& e : Elements)
        Article(Sac(), e, "1");
    Dessine();
    // Trace: the heading ends at 25 + 8 = 33 > 32, so A starts page 2 at 25. After B, Y is 33
    // again and C starts page 3. After D the total goes to page 4.
    EXPECT_EQ(Journal.Lignes(), (L{EnTeteAffairesSac, "2/25 FFFFFF - GDDDDD A|100.0|1.00|1.0|100|1.00",
                                   "2/29 FFFFFF - GDDDDD B|100.0|1.00|1.0|100|1.00",
                                   "3/25 FFFFFF - GDDDDD C|100.0|1.00|1.0|100|1.00",
                                   "3/29 FFFFFF - GDDDDD D|100.0|1.00|1.0|100|1.00",
                                   "4/30 FFE0FF B DDD Total des affaires dans le sac|400|4.00"}));
    // Three breaks, so both the printer's page and the report's count reach 4.
    EXPECT_EQ(Printer().PageNumber(), 4);
    EXPECT_EQ(I().NumPage, 4);
    // Each page gets a pair of texts, title then number, so page p's pair sits at indexes 2p − 2
    // and 2p − 1.
    ASSERT_EQ(Journal.Ecrits.size(), 8u);
    for (int32_t p = 2; p <= 4; ++p) {
        const auto& titre = Journal.Ecrits[size_t(2 * p - 2)];
        const auto& numero = Journal.Ecrits[size_t(2 * p - 1)];
        EXPECT_EQ(titre.Page, p);
        EXPECT_EQ(titre.Texte, "CONFIGURATION : Essai");
        EXPECT_EQ(titre.X, 20);
        // Following pages use a smaller title, 10 points at Y 12 instead of 12 points at Y 10. The
        // number keeps its place.
        EXPECT_EQ(titre.Y, 12);
        EXPECT_EQ(titre.Font.Size, 10);
        EXPECT_EQ(titre.Font.Style, fsBold);
        EXPECT_EQ(numero.Page, p);
        EXPECT_EQ(numero.Texte, "Page : " + std::to_string(p));
        EXPECT_EQ(numero.X, 180);
        EXPECT_EQ(numero.Y, 10);
        EXPECT_EQ(numero.Font.Size, 9);
        EXPECT_EQ(numero.Font.Style, 0u);
    }
}

// The message of the error that f raises.
std::string ErreurDe(const std::function<void()>& f) {
    // Only std::exception is caught. A call that throws nothing returns "(aucune erreur)", which
    // shows up as a mismatch rather than a pass.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(aucune erreur)";
}

TEST_F(Report, AQuantityThatDoesNotReadStopsTheReportAfterWhatWasDrawn) {
    Catalogue({TElement{.Genre = 1, .Designation = "Tente", .Poids = 1200, .Volume = 4000},
               TElement{.Genre = 0,
                        .Designation = "Riz",
                        .Energie = 350,
                        .Glucides = 78,
                        .Lipides = 1,
                        .Proteines = 7,
                        .Poids = 500,
                        .Volume = 600}});
    Article(Sac(), Elements[0], "1");
    // The comma does not read as a number.
    Article(Sac(), Elements[1], "2,5");
    EXPECT_EQ(ErreurDe([&] { Dessine(); }), "\"2,5\" n'est pas une valeur numérique correcte");
    // The equipment table and its total were already drawn before the food table reached the bad
    // quantity. The tent's total row is therefore the last one written.
    EXPECT_EQ(Journal.Lignes().back(), "1/42 FFE0FF B DDD Total des affaires dans le sac|1200|4.00");

    Sac().Items().Clear();
    // This row has no sub-items, so its quantity reads as the empty text and raises the same
    // error.
    TListItem* sansQuantite = Sac().Items().Add();
    sansQuantite->SetCaption("Tente");
    sansQuantite->Data = &Elements[0];
    EXPECT_EQ(ErreurDe([&] { Dessine(); }), "\"\" n'est pas une valeur numérique correcte");
}

// ---- The page break on its own.

class PageBreaks : public Report {};

// NouvellePage is called directly. It moves y and cv by reference and may turn a page.
TEST_F(PageBreaks, BreaksWhenLessThan30MillimetresAreLeft) {
    TCanvas* cv = &Journal;
    int32_t y = 257; // 287 - 257 = 30: room enough
    I().NouvellePage(cv, y, 'I');
    EXPECT_EQ(y, 257);
    EXPECT_EQ(cv, &Journal);
    EXPECT_EQ(I().NumPage, 1);
    EXPECT_EQ(Printer().PageNumber(), 1);
    EXPECT_TRUE(Journal.Ecrits.empty());
    // PageSuiv stays disabled until a break has taken place.
    EXPECT_FALSE(I().PageSuiv->Enabled());

    // 287 − 258 = 29 < 30, so the page breaks and y goes back to 25.
    y = 258;
    I().NouvellePage(cv, y, 'I');
    EXPECT_EQ(y, 25);
    EXPECT_EQ(cv, &Journal); // the printer's canvas goes on
    EXPECT_EQ(I().NumPage, 2);
    EXPECT_EQ(Printer().PageNumber(), 2); // one new page
    ASSERT_EQ(Journal.Ecrits.size(), 2u);
    EXPECT_EQ(Journal.Ecrits[1].Texte, "Page : 2");
    EXPECT_TRUE(I().PageSuiv->Enabled());

    y = 1000; // far past the end: still one page at a time
    I().NouvellePage(cv, y, 'I');
    EXPECT_EQ(y, 25);
    EXPECT_EQ(Printer().PageNumber(), 3);
    EXPECT_EQ(Journal.Ecrits.back().Texte, "Page : 3");
}

// In preview mode each break appends a bitmap of the first page's size and sends cv to it. The
// printer is not touched.
TEST_F(PageBreaks, InPreviewEachBreakAddsOnePageThatTheNextDrawingLandsOn) {
    // This is 96 pixels per inch, with 25.4 mm to the inch.
    PxMmX = PxMmY = 96 / 25.4L;
    // The test supplies the first preview page itself.
    I().PagesPrevisu.push_back(std::make_unique<TBitmap>(765, 1097));
    TCanvas* cv = &I().PagesPrevisu[0]->Canvas();
    int32_t y = 257;
    // 257 leaves exactly 30 mm, so there is no break and cv stays on page 1.
    I().NouvellePage(cv, y, 'P');
    EXPECT_EQ(I().PagesPrevisu.size(), 1u);
    EXPECT_EQ(cv, &I().PagesPrevisu[0]->Canvas());

    for (int32_t page = 2; page <= 3; ++page) {
        y = 270;
        // 287 − 270 = 17 < 30, so each call adds one page.
        I().NouvellePage(cv, y, 'P');
        ASSERT_EQ(I().PagesPrevisu.size(), size_t(page));
        const TBitmap& nouvelle = *I().PagesPrevisu.back();
        EXPECT_EQ(nouvelle.Width(), 765);
        EXPECT_EQ(nouvelle.Height(), 1097);
        EXPECT_EQ(cv, &I().PagesPrevisu.back()->Canvas());
        EXPECT_EQ(y, 25);
        EXPECT_EQ(I().NumPage, page);
        EXPECT_EQ(Printer().PageNumber(), 1); // the printer is left alone
        // The page's heading, as the two lines written on a blank page of the same size.
        TBitmap attendue(765, 1097);
        EcritTexte(attendue.Canvas(), 20, 12, "CONFIGURATION : Essai", 10, fsBold);
        EcritTexte(attendue.Canvas(), 180, 10, "Page : " + std::to_string(page), 9, 0);
        // The ink's bounding box is compared over the whole page and again over the top strip.
        // Together they pin the heading to the same place as the expected page.
        EXPECT_EQ(Boite(Encre(nouvelle, Tout(nouvelle))), Boite(Encre(attendue, Tout(attendue))));
        EXPECT_EQ(Boite(Encre(nouvelle, {0, 0, 600, 100})), Boite(Encre(attendue, {0, 0, 600, 100})));
    }
    // The cell is drawn at y = 25 mm after the last break, on whatever page cv points to.
    CaseTexte(*cv, 'T', 1, 10, y, 60, 4, clBlack, 0x0000FF, "", 9, clBlack, 'G', 0);
    auto rouge = [](TColor c) { return c == 0x0000FF; };
    // At 25 mm × 96 / 25.4 ≈ 94.5 px, the cell falls inside rows 90–115 of the third page.
    EXPECT_TRUE(Encre(*I().PagesPrevisu[2], {0, 90, 765, 115}, rouge).Found);
    // The test never drew on the first page, so it stays blank.
    EXPECT_FALSE(Encre(*I().PagesPrevisu[0], Tout(*I().PagesPrevisu[0])).Found); // nothing drawn there
    // The cell drawn through cv did not reach the second page.
    EXPECT_FALSE(Encre(*I().PagesPrevisu[1], Tout(*I().PagesPrevisu[1]), rouge).Found);
}

} // namespace
