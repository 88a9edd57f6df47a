// The About box: built from the description the program registers at start, its logo, the version at each
// opening, and closing it changes nothing.
#include "FenetreListes.h"
#include "ui/APropos.h"

namespace {

using namespace listes;

class AProposTest : public FenetreListes {
protected:
    // Each test runs after Demarre, which follows the base fixture's own SetUp.
    void SetUp() override {
        FenetreListes::SetUp();
        Demarre();
    }
};

TEST_F(AProposTest, TheBoxShowsTheVersionAtEveryOpeningAndClosingChangesNothing) {
    ASSERT_NE(InfosPgm, nullptr);
    // VerPgm shows its design-time caption until the box opens; it is reset to that caption before
    // each opening, so every opening must set the version again.
    EXPECT_EQ(InfosPgm->VerPgm->Caption(), "VerPgm");
    // Three configuration flags and the element count are captured to show that opening and
    // closing the box leaves them as they were.
    const auto etat = [] { return std::vector<bool>{ConfEnregistree, ConfModifiee, ConfVide}; };
    const std::vector<bool> avant = etat();
    const size_t elements = Elements.size();
    for (bool boutonFermer : {true, false}) {
        SCOPED_TRACE(boutonFermer ? "closed with its button" : "closed with the close box");
        InfosPgm->VerPgm->SetCaption("VerPgm");
        // The checks run in the callback given to ws.AttendFenetre before ChoisitMenu opens the
        // box from MenuItem3; both the OK button and the form's Close must hide it.
        ws.AttendFenetre(*InfosPgm, [&](TForm& f) {
            EXPECT_EQ(f.Caption(), "A Propos");
            EXPECT_EQ(InfosPgm->VerPgm->Caption(), "1.3 Linux");
            EXPECT_EQ(InfosPgm->Label2->Caption(), "Poids et volume de matériel de trek");
            EXPECT_EQ(InfosPgm->OK->Caption(), "&Fermer");
            EXPECT_EQ(FocusedControl(), InfosPgm->OK);
            if (boutonFermer)
                Clique(*InfosPgm->OK);
            else
                f.Close();
        });
        ChoisitMenu(*F().MenuItem3);
        ws.VerifieFin();
        EXPECT_FALSE(InfosPgm->Visible());
    }
    EXPECT_EQ(etat(), avant);
    EXPECT_EQ(Elements.size(), elements);
    EXPECT_EQ(F().ListeSac->Items().Count(), 0);
}

TEST_F(AProposTest, TheLogoIsAWalkerWithABlueDropOnAClearGround) {
    const TBitmap& logo = InfosPgm->Logo->Picture().Bitmap();
    ASSERT_EQ(logo.Width(), 64);
    ASSERT_EQ(logo.Height(), 64);
    EXPECT_TRUE(logo.Transparent());
    int clairs = 0, noirs = 0, bleus = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor c = logo.Pixel(x, y);
            // Pixels are classed as fully transparent, opaque near-black (every channel below 40)
            // or blue (blue above 180, red below 80); any other pixel counts in no class.
            if (logo.Alpha(x, y) == 0)
                ++clairs;
            else if (logo.Alpha(x, y) == 255 && RougeDe(c) < 40 && VertDe(c) < 40 && BleuDe(c) < 40)
                ++noirs;
            else if (BleuDe(c) > 180 && RougeDe(c) < 80)
                ++bleus;
        }
    EXPECT_EQ(logo.Alpha(0, 0), 0);
    EXPECT_EQ(logo.Alpha(63, 0), 0);
    EXPECT_GT(clairs, 64 * 64 / 2) << "the ground shows through";
    EXPECT_GT(noirs, 300) << "the walker";
    EXPECT_GT(bleus, 20) << "the drop";
}

} // namespace
