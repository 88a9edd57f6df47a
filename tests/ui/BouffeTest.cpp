// The food summary: the food weight, the number of days and the daily ration, whether a change of the days
// marks the configuration modified, and how one text is written into a cell of the grid.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FenetreListes.h"
#include "toolkit/Grids.h"
#include "ui/Bouffe.h"

namespace {

using namespace listes;

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The main window on a catalogue whose one food, 500 g of it, gives 1,500 kcal: 250 g of carbohydrate,
// 100 g of fat and 150 g of protein, that is 40 %, 36 % and 24 % of the energy.
class BouffeTest : public FenetreListes {
protected:
    void SetUp() override {
        FenetreListes::SetUp();
        catalogue = {
            TElement{
                .Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250},
            TElement{.Genre = 0,
                     .Id = 7,
                     .Designation = "Ration",
                     .Categorie = "Nourriture",
                     .Energie = 300,
                     .Glucides = 50,
                     .Lipides = 20,
                     .Proteines = 30,
                     .Poids = 500}};
        Demarre();
        Ajoute("Ration", Sac());
        ASSERT_TRUE(F().WBouffe->Visible());
    }

    TFntrBouffe& B() { return *FntrBouffe; }
    TEdit& Jours() { return *FntrBouffe->edNbJours; }

    // The texts of the grid's two value rows, as the window draws them.
    Textes Valeurs() {
        Textes t;
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c <= 4; ++c)
                t.push_back(B().TexteCellule(c, r));
        return t;
    }

    // Opens the summary with the food button; pendant acts in it; the close box ends it.
    void Ouvre(const std::function<void()>& pendant) {
        ws.AttendFenetre(B(), [&](TForm& f) {
            pendant();
            f.Close();
        });
        Clique(*F().WBouffe);
        ws.VerifieFin();
    }
};

TEST_F(BouffeTest, OpeningShowsTheFoodWeightAndTheDaysAndLeavesTheConfigurationUnmodified) {
    ConfModifiee = false;
    NbJours = 3;
    Ouvre([&] {
        EXPECT_EQ(B().edPAlim->Text(), "500");
        EXPECT_TRUE(B().edPAlim->ReadOnly());
        EXPECT_EQ(Jours().Text(), "3.0");
        EXPECT_EQ(Valeurs(), (Textes{"Tous les aliments", "1500.0", "40.0", "36.0", "24.0",
                                     "Ration quotidienne", "500.0", "40.0", "36.0", "24.0"}));
    });
    EXPECT_FALSE(ConfModifiee);
    EXPECT_EQ(B().TexteCellule(4, 0), "Protéines (%)");
    EXPECT_EQ(B().TexteCellule(0, 0), "");
}

TEST_F(BouffeTest, DaysTypedSpreadTheEnergyAndMarkTheConfigurationModified) {
    struct Cas {
        std::string saisie, texte;
        long double jours;
        std::string energieJour;
    };
    const Cas cas[] = {
        {"2", "2", 2, "750.0"},     {"0", "0", 0, "0.0"},    {"0.0", "0.0", 0, "0.0"},     {"", "", 0, "0.0"},
        {"-2", "-2", -2, "-750.0"}, {"2a", "2", 2, "750.0"}, {"2.5", "2.5", 2.5, "600.0"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE("typed \"" + k.saisie + "\"");
        ConfModifiee = false;
        NbJours = 1;
        Ouvre([&] {
            Remplace(Jours(), k.saisie);
            EXPECT_EQ(Jours().Text(), k.texte);
            EXPECT_EQ(NbJours, k.jours);
            EXPECT_EQ(B().TexteCellule(1, 2), k.energieJour);
            // The shares of the day are those of all the food.
            EXPECT_EQ(B().TexteCellule(2, 2), "40.0");
            EXPECT_EQ(B().TexteCellule(4, 2), "24.0");
        });
        EXPECT_TRUE(ConfModifiee);
        EXPECT_TRUE(F().ActionEnrgConf->Enabled()) << "the commands stay as they were";
    }
}

TEST_F(BouffeTest, DaysFromAFileShowWithOneDecimalAndTypedDaysAreSavedOnTheSecondLine) {
    const std::string fichier = RepDonnees + "trek.trk";
    std::ofstream(fichier, std::ios::binary) << "Trek\n2.25\n7\t1\tRation\n**\n";
    ws.AttendMessage("La configuration est cours a été modifiée, l'enregistrer ?", mtWarning, mbYesNoCancel,
                     mrNo);
    ws.AttendOuverture(TFichierAttendu::Choisi(fichier));
    Clique(*F().ToolCharger);
    ASSERT_EQ(NbJours, 2.25L);
    ASSERT_FALSE(ConfModifiee);

    Ouvre([&] {
        // 2.25 lies halfway: the even neighbour.
        EXPECT_EQ(Jours().Text(), "2.2");
        EXPECT_EQ(B().TexteCellule(1, 2), "681.8");
    });
    long double lu = 0;
    ASSERT_TRUE(LitNombre("2.2", lu));
    EXPECT_EQ(NbJours, lu);
    EXPECT_FALSE(ConfModifiee) << "opening is no change";

    Ouvre([&] {
        Jours().SetSelStart(-1);
        Touche(B(), VK_BACK);
        Tape(Jours(), "5");
    });
    EXPECT_EQ(NbJours, 2.5L);
    EXPECT_TRUE(ConfModifiee);
    Clique(*F().ToolEnregistrer);
    EXPECT_FALSE(ConfModifiee);
    EXPECT_EQ(Contenu(fichier), "Trek\n2.5\n7\t1\tRation\n**\n");
}

// ---------------------------------------------------------------- one cell

// The ink of a rectangle of the picture: the leftmost and rightmost columns holding a dark pixel (-1 when
// none).
std::pair<int, int> Encre(const TBitmap& b, const TRect& r) {
    int gauche = -1, droite = -1;
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; ++y)
            if (RougeDe(b.Pixel(x, y)) < 128) {
                if (gauche < 0) gauche = x;
                droite = x;
                break;
            }
    return {gauche, droite};
}

TEST(EcritCelluleTest, TheCodePlacesTheTextAndTheCellClipsIt) {
    TDrawGrid g;
    g.ColCount = 2;
    g.RowCount = 1;
    g.FixedCols = g.FixedRows = 0;
    g.SetDefaultRowHeight(20);
    g.SetColWidths(0, 40);
    g.SetColWidths(1, 100);
    g.SetBounds(0, 0, 140, 20);
    g.CellColor = 0xE0FFFF;
    g.Paint();
    DecalTexte = (20 - g.Canvas().TextHeight("H")) / 2;

    // The text written alone at x = 0: its ink, moved by the offset and cut by the cell, is what the cell
    // must show.
    TBitmap seul(300, 20);
    seul.Canvas().Font = g.Canvas().Font;
    struct Cas {
        char code;
        std::string texte;
        int colonne;
    };
    const Cas cas[] = {{'G', "Tous", 1},
                       {'D', "1500.0", 1},
                       {'C', "Energie", 1},
                       {'D', "Ration quotidienne", 0},
                       {'C', "Ration quotidienne", 0}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(1, k.code) + " " + k.texte);
        g.Paint();
        const TRect cellule = g.CellRect(k.colonne, 0);
        EcritCellule(g, cellule, k.code, fsBold, clBlack, k.texte);
        seul.Canvas().Brush.Color = clWhite;
        seul.Canvas().FillRect({0, 0, 300, 20});
        seul.Canvas().Font.Style = fsBold;
        seul.Canvas().TextOut(0, 0, k.texte);
        const int largeur = g.Canvas().TextWidth(k.texte), cw = cellule.Right - cellule.Left;
        const int decalage = k.code == 'G' ? 3 : k.code == 'D' ? cw - largeur - 3 : (cw - largeur) / 2;
        if (largeur + 6 > cw) {
            EXPECT_LT(decalage, 0) << "cut at the cell's left edge";
        }
        const auto [debut, fin] = Encre(seul, {std::max(0, -decalage), 0, cw - decalage, 20});
        const auto [gauche, droite] = Encre(g.Image(), {0, 0, 140, 20});
        EXPECT_EQ(gauche, cellule.Left + decalage + debut);
        EXPECT_EQ(droite, cellule.Left + decalage + fin);
        EXPECT_EQ(g.Image().Pixel(cellule.Left + 1, cellule.Top), 0xE0FFFFu)
            << "the background is the grid's";
    }
}

} // namespace
