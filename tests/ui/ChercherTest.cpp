// The search window: each press selects the next node of the tree holding the text, the letters A to Z in
// either case; after the last one the message, then the first one again; what starts the search afresh.
#include "FenetreListes.h"
#include "ui/Chercher.h"

namespace {

using namespace listes;

class ChercherTest : public FenetreListes {
protected:
    void SetUp() override {
        FenetreListes::SetUp();
        catalogue = {TElement{.Genre = 1,
                              .Id = 1,
                              .Designation = "Tente",
                              .Categorie = "Abri",
                              .Poids = 1290,
                              .Volume = 3500},
                     TElement{.Genre = 1,
                              .Id = 2,
                              .Designation = "TENTE 2 places",
                              .Categorie = "Abri",
                              .Poids = 2100,
                              .Volume = 4000},
                     TElement{.Genre = 1,
                              .Id = 3,
                              .Designation = "Piquets",
                              .Categorie = "Abri/Sous-tente",
                              .Poids = 120,
                              .Volume = 100},
                     TElement{.Genre = 1,
                              .Id = 4,
                              .Designation = "Duvet été",
                              .Categorie = "Couchage",
                              .Poids = 900,
                              .Volume = 5000},
                     TElement{.Genre = 1,
                              .Id = 5,
                              .Designation = "Chapeau Été",
                              .Categorie = "Vêtements",
                              .Poids = 80,
                              .Volume = 500}};
        Demarre();
        F().Arborescence->FullCollapse();
    }

    TFntrCherche& C() { return *FntrCherche; }

    // The search window opened with the main window's button.
    void Ouvre() { Clique(*F().ChercheElem); }
    // A press on the search button; gives the text of the node then selected.
    std::string Presse() {
        Clique(*C().Suivant);
        const TTreeNode* n = F().Arborescence->Selected();
        return n ? n->Text() : "";
    }
    void PresseSansTrouver(const std::string& texte) {
        ws.AttendMessage("Le texte \"" + texte + "\" n'a pas été trouvé.", mtInformation,
                         TMsgDlgButtons{mbOK}, mrOK);
        Clique(*C().Suivant);
        ws.VerifieFin();
        EXPECT_EQ(C().Suivant->Caption(), "Rechercher");
    }
};

TEST_F(ChercherTest, EachPressSelectsTheNextNodeInTreeOrderThenTheMessageStartsAgain) {
    C().SetCaption("");
    Ouvre();
    EXPECT_EQ(C().Caption(), "Recherche d'une affaire");
    EXPECT_EQ(C().lbCherche->Caption(), "Donner tout ou partie du nom");
    EXPECT_TRUE(C().Visible());
    EXPECT_FALSE(C().IsModal()) << "the main window stays usable";
    EXPECT_EQ(FocusedControl(), C().txCherche);
    EXPECT_EQ(C().Suivant->Caption(), "Rechercher");

    Tape(*C().txCherche, "tente");
    EXPECT_EQ(Presse(), "TENTE 2 places");
    EXPECT_EQ(C().Suivant->Caption(), "Suivant");
    EXPECT_TRUE(F().Arborescence->Selected()->Parent()->Expanded()) << "made visible";
    EXPECT_EQ(Presse(), "Tente");
    // A category is found like an entry, and its collapsed parents open.
    EXPECT_EQ(Presse(), "Sous-tente");
    EXPECT_EQ(F().Arborescence->Selected()->ImageIndex(), ImgDossierFerme);
    EXPECT_TRUE(F().Arborescence->Selected()->Parent()->Expanded());
    PresseSansTrouver("tente");
    EXPECT_EQ(Presse(), "TENTE 2 places") << "from the first node again";
}

TEST_F(ChercherTest, OnlyTheLettersAToZIgnoreTheirCaseAndAnEmptyTextNeverMatches) {
    struct Cas {
        std::string texte;
        Textes trouves;
    };
    const Cas cas[] = {
        {"été", {"Duvet été"}},
        {"Été", {"Chapeau Été"}},
        {"ÉTÉ", {}},
        {"PIQUETS", {"Piquets"}},
        {"", {}},
        {"tente 2 places", {"TENTE 2 places"}},
    };
    Ouvre();
    for (const Cas& k : cas) {
        SCOPED_TRACE("\"" + k.texte + "\"");
        Remplace(*C().txCherche, k.texte);
        for (const std::string& t : k.trouves)
            EXPECT_EQ(Presse(), t);
        PresseSansTrouver(k.texte);
    }
}

TEST_F(ChercherTest, TypingOrReopeningStartsAgainButTheMainWindowsButtonDoesNot) {
    Ouvre();
    Tape(*C().txCherche, "tent");
    EXPECT_EQ(Presse(), "TENTE 2 places");
    Ouvre(); // already open: to the front only
    EXPECT_TRUE(C().Visible());
    EXPECT_EQ(Presse(), "Tente");

    Tape(*C().txCherche, "e");
    EXPECT_EQ(C().Suivant->Caption(), "Rechercher");
    EXPECT_EQ(Presse(), "TENTE 2 places");

    Clique(*C().Fermer);
    EXPECT_FALSE(C().Visible());
    Ouvre();
    EXPECT_EQ(C().txCherche->Text(), "tente") << "the text stays";
    EXPECT_EQ(C().Suivant->Caption(), "Rechercher");
    EXPECT_EQ(Presse(), "TENTE 2 places");

    // Nodes gone since the last press: the search goes on in the tree as it is.
    EXPECT_EQ(Presse(), "Tente");
    F().Arborescence->Items().Clear();
    PresseSansTrouver("tente");
}

TEST(MinusculesAZTest, OnlyAsciiCapitalsAreLowered) {
    EXPECT_EQ(MinusculesAZ("AZaz09 ÉTÉ-Été"), "azaz09 ÉtÉ-Été");
    EXPECT_TRUE(ContientMinusculesAZ("Sous-TENTE", "tente"));
    EXPECT_FALSE(ContientMinusculesAZ("ten", "tente"));
    EXPECT_FALSE(ContientMinusculesAZ("Été", "été"));
}

} // namespace
