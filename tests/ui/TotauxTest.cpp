// The weight and volume totals of a list, the food totals and the modified mark.
#include "FenetreListes.h"

#include "ui/Bouffe.h"
#include "ui/FntrElement.h"

namespace {

using namespace listes;

// A list with its two total fields, outside any window.
class ListTotals : public testing::Test {
protected:
    TListItem* Ligne(TElement& e, const std::string& quantite, const std::string& poids = "?",
                     const std::string& volume = "?") {
        TListItem* r = liste.Items().Add();
        r->SetCaption(e.Designation);
        r->Data = &e;
        r->SubItems().Add(quantite);
        r->SubItems().Add(poids);
        r->SubItems().Add(volume);
        return r;
    }
    void EnTete(const std::string& titre) {
        TListItem* r = liste.Items().Add();
        r->SetCaption(titre);
        r->SetImageIndex(ImgEnTete);
    }
    Textes Totaux() {
        CalculeTotaux(liste, poids, volume);
        return {poids.Text(), volume.Text()};
    }

    TListView liste;
    TEdit poids, volume;
};

TEST_F(ListTotals, AnEmptyListTotalsZero) {
    EXPECT_EQ(Totaux(), (Textes{"0", "0.00"}));
}

// The running totals are rounded after every row, halves to even.
TEST_F(ListTotals, RoundsAfterEveryRow) {
    TElement a{.Genre = 1, .Id = 1, .Designation = "A", .Poids = 0.6L};
    Ligne(a, "1");
    Ligne(a, "1");
    EXPECT_EQ(Totaux()[0], "2") << "1, then 1.6 rounded";

    const struct {
        long double poids;
        const char* quantite;
        const char* total;
    } cas[] = {{2.5L, "1", "2"}, {3.5L, "1", "4"},    {100, "2.5", "250"},
               {100, "0", "0"},  {100, " 2 ", "200"}, {5, "1e2", "500"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quantite);
        liste.Items().Clear();
        TElement e{.Genre = 1, .Id = 1, .Designation = "E", .Poids = c.poids};
        Ligne(e, c.quantite);
        EXPECT_EQ(Totaux()[0], c.total);
    }
}

TEST_F(ListTotals, VolumeIsInCubicDecimetres) {
    const struct {
        int32_t cm3;
        const char* texte;
    } cas[] = {{1499, "1.50"}, {4, "0.00"}, {6, "0.01"}, {250, "0.25"}, {1234567, "1234.57"}};
    for (const auto& c : cas) {
        liste.Items().Clear();
        TElement e{.Genre = 1, .Id = 1, .Designation = "E", .Volume = c.cm3};
        Ligne(e, "1");
        EXPECT_EQ(Totaux()[1], c.texte) << c.cm3;
    }
    // Rounded in cubic centimetres after every row, too.
    liste.Items().Clear();
    TElement e{.Genre = 1, .Id = 1, .Designation = "E", .Volume = 3};
    Ligne(e, "0.5"); // 1.5 -> 2
    Ligne(e, "0.5"); // 3.5 -> 4
    EXPECT_EQ(Totaux()[1], "0.00");
    Ligne(e, "2000");
    EXPECT_EQ(Totaux()[1], "6.00");
}

// Header rows count for nothing; the totals come from the entries and the quantities, never from the
// texts the rows show.
TEST_F(ListTotals, HeadersAndRowTextsAreIgnored) {
    TElement e{.Genre = 1, .Id = 1, .Designation = "E", .Poids = 5, .Volume = 250};
    EnTete("Matin");
    Ligne(e, "2", "999", "9.99");
    EnTete("");
    EXPECT_EQ(Totaux(), (Textes{"10", "0.50"}));
    e.Poids = 6;
    EXPECT_EQ(Totaux(), (Textes{"12", "0.50"}));
}

// A quantity that does not convert stops the computation with a French message; the fields keep their
// previous texts.
TEST_F(ListTotals, AnUnreadableQuantityStopsWithAFrenchMessage) {
    TElement e{.Genre = 1, .Id = 1, .Designation = "E", .Poids = 5, .Volume = 250};
    Ligne(e, "1");
    ASSERT_EQ(Totaux(), (Textes{"5", "0.25"}));
    Ligne(e, "1,5");
    try {
        CalculeTotaux(liste, poids, volume);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& x) {
        EXPECT_EQ(std::string(x.what()), "\"1,5\" n'est pas une valeur numérique correcte");
    }
    EXPECT_EQ(poids.Text(), "5");
    EXPECT_EQ(volume.Text(), "0.25");
}

// ---------------------------------------------------------------- in the main window

class ConfigurationState : public FenetreListes {};

// One food row of 100 g, quantity 2, with 400 kcal, 60 g carbohydrate, 10 g fat and 20 g protein per
// 100 g: 200 g, 800 kcal, shares 58.54 %, 21.95 %, 19.51 % (S = 205). Equipment never counts, whatever its
// nutrients; food counts in both lists.
TEST_F(ConfigurationState, TheFoodTotalsFollowTheFoodEntries) {
    catalogue.push_back(
        TElement{.Genre = 1, .Id = 7, .Designation = "Lampe", .Categorie = "Divers", .Poids = 50});
    catalogue.back().Energie = 1000;
    catalogue.back().Glucides = 50;
    catalogue.push_back(
        TElement{.Genre = 0, .Id = 8, .Designation = "Eau plate", .Categorie = "Nourriture", .Poids = 500});
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Lampe", Sac());
    EXPECT_FALSE(f.WBouffe->Visible());
    for (long double v : {ValBouffe[0].PoidsAlim, ValBouffe[0].EnergieAlim, ValBouffe[0].PartGlucides,
                          ValBouffe[0].PartLipides, ValBouffe[0].PartProteines})
        EXPECT_EQ(v, 0);

    Ajoute("Semoule", SurSoi());
    Sac().Items().Item(0)->SubItems().Set(0, "3"); // the lamp: still nothing
    SurSoi().Items().Item(0)->SubItems().Set(0, "2");
    f.CalculeNourriture();
    EXPECT_TRUE(f.WBouffe->Visible());
    const TValBouffe& v = ValBouffe[0];
    EXPECT_EQ(v.PoidsAlim, 200);
    EXPECT_EQ(v.EnergieAlim, 800);
    EXPECT_EQ(FormatReel("%.2f", v.PartGlucides), "58.54");
    EXPECT_EQ(FormatReel("%.2f", v.PartLipides), "21.95");
    EXPECT_EQ(FormatReel("%.2f", v.PartProteines), "19.51");
    EXPECT_NEAR(static_cast<double>(v.PartGlucides + v.PartLipides + v.PartProteines), 100, 1e-12);

    // The same food in the bag too: the sums double, the shares stay.
    Ajoute("Semoule", Sac());
    Sac().Items().Item(1)->SubItems().Set(0, "2");
    f.CalculeNourriture();
    EXPECT_EQ(v.PoidsAlim, 400);
    EXPECT_EQ(v.EnergieAlim, 1600);
    EXPECT_EQ(FormatReel("%.2f", v.PartGlucides), "58.54");

    // Only food without nutrients: the button shows, the shares are 0.
    Sac().Items().Clear();
    SurSoi().Items().Clear();
    Ajoute("Eau plate", Sac());
    EXPECT_TRUE(f.WBouffe->Visible());
    EXPECT_EQ(v.PoidsAlim, 500);
    EXPECT_EQ(v.PartGlucides + v.PartLipides + v.PartProteines, 0);

    ValBouffe[0] = TValBouffe{};
}

// The mark: modified, empty from the row counts (header rows counting), the five commands enabled
// exactly while a list has rows, the food recomputed.
TEST_F(ConfigurationState, TheModifiedMarkFollowsTheChanges) {
    Demarre();
    TFntrPrinc& f = F();
    EXPECT_FALSE(CommandesActives());
    EXPECT_TRUE(ConfVide);

    TListItem* entete = SurSoi().Items().Add();
    entete->SetImageIndex(ImgEnTete);
    f.MarqueModification();
    EXPECT_TRUE(ConfModifiee);
    EXPECT_FALSE(ConfVide);
    EXPECT_TRUE(CommandesActives());
    EXPECT_TRUE(f.MenuEnrgConf->Enabled() && f.ToolEnregistrer->Enabled());
    EXPECT_FALSE(f.WBouffe->Visible());

    // Header rows only: totals of nothing.
    CalculeTotaux(SurSoi(), *f.edTotPSo, *f.edTotVSo);
    EXPECT_EQ(TotauxSurSoi(), (Textes{"0", "0.00"}));

    Ajoute("Semoule", Sac());
    EXPECT_TRUE(f.WBouffe->Visible());
    SurSoi().Items().Clear();
    Sac().Items().Clear();
    ConfModifiee = false;
    f.MarqueModification();
    EXPECT_TRUE(ConfModifiee) << "emptied lists are a change too";
    EXPECT_TRUE(ConfVide);
    EXPECT_FALSE(CommandesActives());
    EXPECT_FALSE(f.MenuEnrgConf->Enabled() || f.ToolEnregistrer->Enabled());
    EXPECT_FALSE(f.WBouffe->Visible());
    EXPECT_EQ(ValBouffe[0].PoidsAlim, 0);
}

} // namespace
