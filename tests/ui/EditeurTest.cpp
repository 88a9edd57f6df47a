// The entry editor as the user works it: opened on a tree entry, on a configuration row or for a new
// entry; its fields, checks and conversions; what a validation changes in the tree, the lists, the totals
// and the catalogue file.
#include "FenetreListes.h"

#include <cstring>

#include "runtime/Fichiers.h"
#include "support/ImagesFactices.h"
#include "ui/AffPhoto.h"
#include "ui/Bouffe.h"
#include "ui/FntrElement.h"

namespace {

using namespace listes;

// Background colour that the editor gives its read-only fields in view mode and to the category
// field, which is always read-only.
constexpr TColor JaunePale = 0xE0FFFF;

// Reads the whole file as bytes, with no line-ending translation. A missing or unreadable file
// makes the stream fail, so the result is an empty string.
std::string Lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Fixture for the editor tests, built on the main-window fixture. Its helpers open the editor the
// way the user does. Each helper registers the window callback before the action that shows the
// modal window, because that action only returns after the window has closed.
class EditeurTest : public FenetreListes {
protected:
    // The editor window is the global FntrElem. There is one for the whole program, so mode, entry
    // and photo state carry over between openings.
    TFntrElem& E() { return *FntrElem; }
    // Finds the catalogue entry by Id, in memory. Check entries again after an edit, because
    // Elements may have moved and old references can be stale.
    TElement& Entree(int32_t id) {
        for (TElement& e : Elements)
            if (e.Id == id) return e;
        // Records the failure but still returns a reference, so the calling expression can go on.
        // It returns the first entry.
        ADD_FAILURE() << "no entry " << id;
        return Elements.front();
    }
    // The catalogue file as stored on disk. Tests compare it before and after to see whether a
    // validation rewrote it.
    std::string Catalogue() { return Lit(Chemin("Data/Elements.txt")); }

    // A double click on the tree's node, as the user opens an entry (every category expanded).
    void DoubleCliqueNoeud(const std::string& texte) {
        // The tree whose row order is used to place the click.
        TTreeView& a = *F().Arborescence;
        // Expanding every node makes each node's rank in InOrder equal to its visible row. With a
        // collapsed category the rank would overcount, and the click would land on another row.
        a.FullExpand();
        TTreeNode* n = Noeud(texte);
        ASSERT_NE(n, nullptr);
        const auto& ordre = a.Items().InOrder();
        // Visible row index of the node, counted from the top of the fully expanded tree.
        const int rang = int(std::find(ordre.begin(), ordre.end(), n) - ordre.begin());
        // Clicks past the indentation of the node's level, on its label, in the middle of its row.
        // For example, a level-1 node at rank 3 with Indent 19 and ItemHeight 16 is clicked at x
        // 42, y 56.
        DoubleClique(a, (n->Level() + 1) * a.Indent + 4, rang * a.ItemHeight + a.ItemHeight / 2);
    }
    // Opens the editor in change mode on the entry's node; pendant acts in the window.
    void Modifie(const std::string& noeud, std::function<void(TForm&)> pendant) {
        // Registered before the double click, because the double click returns only after the
        // modal window has closed.
        ws.AttendFenetre(E(), std::move(pendant));
        DoubleCliqueNoeud(noeud);
    }
    // Add mode in the category, as the tree's add command does; gives SaisitElement's answer.
    bool AjouteEntree(const std::string& categorie, std::function<void(TForm&)> pendant) {
        ws.AttendFenetre(E(), std::move(pendant));
        // Sets the same global mode the tree's add command sets. SaisitElement reads it to open an
        // empty form.
        ModeEdition = Ajout;
        bool r = false;
        // SaisitElement runs inside the event loop, so the modal window can be served there. r is
        // written by reference and holds true only when the user validated.
        Application.Dispatch([&] { r = E().SaisitElement(categorie); });
        return r;
    }
    // Opens the editor in view mode on row i of the list, by its popup menu's "Editer".
    void Consulte(TListView& l, int i, std::function<void(TForm&)> pendant) {
        // The right click selects the row and opens the list's popup menu.
        ClicDroit(l, SurLigne(l, i));
        // A null pendant means no window is expected to open, as for a header row or a row whose
        // entry is gone.
        if (pendant) ws.AttendFenetre(E(), std::move(pendant));
        ChoisitMenu(*F().MenuEditElem);
    }
    // Its caption and result change with the mode: it stores in change and add modes, and only
    // closes in view mode.
    void Valide() { Clique(*E().Valider); }
};

// ---------------------------------------------------------------- change mode

struct CasNombres {
    // Field texts as typed into the editor.
    std::string poids, volume;
    // Whether validation accepts the weight. When false, the weight warning is expected and
    // nothing may change.
    bool accepte;
    // Weight as the entry stores it. The accepted cases keep one decimal: "12.25" gives 12.2 and
    // "12.75" gives 12.8.
    long double poidsStocke;
    // Volume stored as integer thousandths of a dm³. "0.25" gives 250, "-1.2345" gives -1234 (the
    // fraction is dropped), "0.0005" gives 0, and "2147483.647" reaches the int32 maximum.
    int32_t volumeStocke;
};

// Lets gtest print a case by its inputs, instead of as raw bytes, when an expectation fails.
void PrintTo(const CasNombres& c, std::ostream* os) {
    *os << "weight \"" << c.poids << "\", volume \"" << c.volume << "\"";
}

class EditorNumbers : public EditeurTest, public testing::WithParamInterface<CasNombres> {};

// Edits entry 1's weight and volume. An accepted case is stored and then shown again by the
// editor; a refused case leaves the entry and the file untouched.
TEST_P(EditorNumbers, WeightAndVolumeAreConvertedOrTheWeightRefused) {
    Demarre();
    const CasNombres c = GetParam();
    // Snapshot of the file before the edit. A refused case must leave it byte for byte the same.
    const std::string avant = Catalogue();
    // Copy of the entry before the edit. Copying matters, since a reference would follow the
    // change.
    const TElement gourde = Entree(1);
    Modifie("Gourde", [&](TForm&) {
        Remplace(*E().edPoids, c.poids);
        Remplace(*E().edVolume, c.volume);
        // The warning is expected before the click, because the click on Valider shows it modally.
        if (!c.accepte)
            ws.AttendMessage("Le champs \"Poids\" doit être renseigné et non nul.", mtWarning, {mbOK}, mrOK);
        Valide();
        if (!c.accepte) {
            // mrNone means the refusal kept the editor open. Cancel then closes it without storing
            // anything.
            EXPECT_EQ(E().ModalResult(), mrNone) << "the window stays open";
            Clique(*E().Annuler);
        }
    });
    ws.VerifieFin();

    // Accepted: memory and file both change. The cases show that the weight is refused when it
    // rounds to zero at the unit: "0.5" and "-0.3" are refused, while "0.6" and "-2" are accepted.
    if (c.accepte) {
        EXPECT_EQ(Entree(1).Poids, c.poidsStocke);
        EXPECT_EQ(Entree(1).Volume, c.volumeStocke);
        EXPECT_NE(Catalogue(), avant);
        // Shown again as stored.
        Modifie("Gourde", [&](TForm&) {
            // The weight is shown with one decimal, from the stored value rather than the typed
            // text.
            EXPECT_EQ(E().edPoids->Text(), FormatReel("%.1f", c.poidsStocke));
            // The volume is shown in dm³ with two decimals. For example, 1500 thousandths is shown
            // as "1.50".
            EXPECT_EQ(E().edVolume->Text(), FormatReel("%.2f", c.volumeStocke / 1000.0L));
            Clique(*E().Annuler);
        });
    } else {
        // Refused: the entry keeps its previous weight and volume.
        EXPECT_EQ(Entree(1).Poids, gourde.Poids);
        EXPECT_EQ(Entree(1).Volume, gourde.Volume);
        EXPECT_EQ(Catalogue(), avant);
    }
}

// One test per case. Each case is named from its inputs so that a failure points at them.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorNumbers,
    testing::Values(CasNombres{"0.5", "0", false, 0, 0}, CasNombres{"-0.3", "0", false, 0, 0},
                    CasNombres{"0", "1", false, 0, 0}, CasNombres{"", "1", false, 0, 0},
                    CasNombres{"0.6", "0", true, 0.6L, 0}, CasNombres{"12.25", "0.25", true, 12.2L, 250},
                    CasNombres{"12.75", "1.5", true, 12.8L, 1500}, CasNombres{"-2", "0.0005", true, -2, 0},
                    CasNombres{"1e3", "-1.2345", true, 1000, -1234},
                    CasNombres{"7", "2147483.647", true, 7, 2147483647}),
    [](const testing::TestParamInfo<CasNombres>& i) {
        // gtest accepts only letters, digits and underscores in parameter names, and the names
        // must be unique. For example, "12.25" and "0.25" give "Weight_12_25_Volume_0_25".
        std::string n = "Weight_" + i.param.poids + "_Volume_" + i.param.volume;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A field named as a component of the editor, the text typed into it, and the warning its check
// must show.
struct CasRefus {
    std::string champ, texte, message;
};

void PrintTo(const CasRefus& c, std::ostream* os) {
    *os << c.champ << " \"" << c.texte << "\"";
}

// Fixture for the field checks that refuse a validation.
class EditorRefusals : public EditeurTest, public testing::WithParamInterface<CasRefus> {};

// A refused check closes the photo window, keeps the editor open and changes nothing anywhere.
TEST_P(EditorRefusals, ARefusedFieldKeepsTheEditorOpenAndChangesNothing) {
    // Adds a food entry with nutrition values so that the nutrition fields hold known numbers. It
    // must be in the catalogue before Demarre writes the file.
    catalogue.push_back(TElement{.Genre = 0,
                                 .Id = 7,
                                 .Designation = "Riz",
                                 .Categorie = "Nourriture",
                                 .Energie = 350,
                                 .Glucides = 78,
                                 .Lipides = 1,
                                 .Proteines = 7,
                                 .Poids = 100});
    Demarre();
    const CasRefus c = GetParam();
    // File and entry count before the attempt. A refusal must leave both unchanged.
    const std::string avant = Catalogue();
    const size_t nombre = Elements.size();
    Modifie("Riz", [&](TForm&) {
        // A valid change to another field. It lets the test show that a refusal elsewhere drops
        // the designation change too.
        Remplace(*E().edDesign, "Riz long");
        // The field is found by its component name. A null result means the case names no edit
        // field.
        auto* champ = dynamic_cast<TEdit*>(E().FindComponent(c.champ));
        ASSERT_NE(champ, nullptr);
        Remplace(*champ, c.texte);
        // The photo window is opened so the test can check that a refused validation closes it.
        FntrPhoto->Show();
        ws.AttendMessage(c.message, mtWarning, {mbOK}, mrOK);
        Valide();
        // The photo window is already hidden when the refusal leaves the editor open.
        EXPECT_FALSE(FntrPhoto->Visible());
        EXPECT_EQ(E().ModalResult(), mrNone);
        Clique(*E().Annuler);
    });
    ws.VerifieFin();
    EXPECT_EQ(Elements.size(), nombre);
    // The renamed designation was not stored.
    EXPECT_EQ(Entree(7).Designation, "Riz");
    EXPECT_EQ(Entree(7).Energie, 350);
    // The tree node keeps its old text.
    EXPECT_EQ(Noeud("Riz")->Text(), "Riz");
    EXPECT_EQ(Catalogue(), avant);
}

// Boundaries of the checks. "2147483648" is one past the int32 maximum. "2147483.648" is one
// thousandth past the volume range. "-1e300" is far below the range. An empty nutrition field
// counts as not an integer, and an empty volume as not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRefusals,
    testing::Values(CasRefus{"edDesign", "", "Le champs \"Désignation\" doit être renseigné."},
                    CasRefus{"edEnergie", "1.5", "Le champs \"Energie\" doit contenir un nombre entier."},
                    CasRefus{"edGlucides", "", "Le champs \"Glucides\" doit contenir un nombre entier."},
                    CasRefus{"edLipides", "12a", "Le champs \"Lipides\" doit contenir un nombre entier."},
                    CasRefus{"edProteines", "2147483648",
                             "Le champs \"Protéines\" doit contenir un nombre entier."},
                    CasRefus{"edVolume", "", "Le champs \"Volume\" doit contenir un nombre."},
                    CasRefus{"edVolume", "2147483.648",
                             "Le champs \"Volume\" doit être compris entre -2147483.647 et 2147483.647."},
                    CasRefus{"edVolume", "-1e300",
                             "Le champs \"Volume\" doit être compris entre -2147483.647 et 2147483.647."}),
    [](const testing::TestParamInfo<CasRefus>& i) {
        // An empty text is spelled out, so that the edDesign and edGlucides cases do not end in a
        // bare underscore. Other characters become underscores; for example,
        // "edVolume_2147483_648".
        std::string n = i.param.champ + "_" + (i.param.texte.empty() ? "empty" : i.param.texte);
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A change-mode edit of a food entry. The new name, weight and energy must reach the tree, the
// rows in both lists, the totals, the food summary and the file.
TEST_F(EditeurTest, AChangedEntryUpdatesTheTreeTheRowsTheTotalsTheFoodAndTheFile) {
    Demarre();
    Ajoute("Semoule", Sac());
    Ajoute("Semoule", SurSoi());
    Ajoute("Gourde", Sac());
    // Totals and food summary are computed once, so that the later values can only come from the
    // editor's own refresh.
    F().CalculeTotauxListes();
    F().CalculeNourriture();
    // Cleared after the drops, which set it, so that the last expectation sees only what the
    // editor does.
    ConfModifiee = false;
    // Two Semoule rows, each 100 g at 400 per 100 g, give 400 + 400 = 800.
    ASSERT_EQ(ValBouffe[0].EnergieAlim, 800);

    Modifie("Semoule", [&](TForm&) {
        EXPECT_EQ(E().Caption(), "Caractéristiques d'un aliment");
        // The window is 520 tall for a food entry and 382 for an equipment entry, as the add test
        // shows after switching kinds.
        EXPECT_EQ(E().Height(), 520);
        // In change mode the kind cannot be switched.
        EXPECT_FALSE(E().Materiel->Enabled());
        EXPECT_FALSE(E().Alimentation->Enabled());
        EXPECT_EQ(E().edCategorie->Text(), "Nourriture");
        EXPECT_EQ(E().edEnergie->Text(), "400");
        Remplace(*E().edDesign, "Couscous");
        Remplace(*E().edPoids, "250");
        Remplace(*E().edEnergie, "360");
        Valide();
    });
    ws.VerifieFin();

    // The renamed node still points at the same entry, Id 6.
    EXPECT_EQ(Noeud("Couscous")->Data, &Entree(6));
    // The row shows the new caption and the new weight with one decimal.
    EXPECT_EQ(Lignes(Sac()), (Textes{"Couscous|1|250.0|0.00", "Gourde|1| 5|0.25"}));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"Couscous|1|250.0|0.00"}));
    // Bag weight 250 + 5 = 255. The volume is Gourde's 0.25, because Couscous has none.
    EXPECT_EQ(TotauxSac(), (Textes{"255", "0.25"}));
    EXPECT_EQ(TotauxSurSoi(), (Textes{"250", "0.00"}));
    // Two rows of 250 g at 360 per 100 g give 2 × 900 = 1800.
    EXPECT_EQ(ValBouffe[0].EnergieAlim, 2 * 360 * 250 / 100) << "the food summary follows";
    // Editing the catalogue is not a change to the configuration.
    EXPECT_FALSE(ConfModifiee) << "the configuration is not marked modified";
    const std::string fichier = Catalogue();
    EXPECT_NE(fichier.find("Couscous"), std::string::npos);
    // The file is rewritten, not appended to: the old designation is gone.
    EXPECT_EQ(fichier.find("Semoule"), std::string::npos);
}

TEST_F(EditeurTest, CommentLineBreaksAreStoredAsZeroBytesAndShownOnTwoLines) {
    Demarre();
    // One zero byte between the letters, whichever line break was typed.
    const std::string attendu("a\0b", 3);
    // The three line-break conventions typed into the memo: LF, CRLF and CR.
    for (const std::string tape : {"a\nb", "a\r\nb", "a\rb"}) {
        Modifie("Gourde", [&](TForm&) {
            Remplace(*E().meCmt, tape);
            Valide();
        });
        ws.VerifieFin();
        EXPECT_EQ(Entree(1).Commentaire, attendu) << tape;
        Modifie("Gourde", [&](TForm&) {
            // Shown back with CRLF, as two memo lines.
            EXPECT_EQ(E().meCmt->Text(), "a\r\nb");
            EXPECT_EQ(E().meCmt->Lines().Count(), 2);
            Clique(*E().Annuler);
        });
        ws.VerifieFin();
    }
    // Each break becomes a single zero byte. "\r\n" is one break, so "\r\n\n\r" gives three zeros
    // and not four.
    EXPECT_EQ(CommentaireStocke("\r\n\n\r"), std::string("\0\0\0", 3));
    // On display each zero byte becomes CRLF, including at the start and the end.
    EXPECT_EQ(CommentaireAffiche(std::string("\0x\0", 3)), "\r\nx\r\n");
}

// The photo cannot be written. The error is shown, yet the editor closes with mrOK and the entry
// change is kept.
TEST_F(EditeurTest, AFailedPhotoWriteIsReportedAndTheEditorStillCloses) {
    Demarre();
    // A picture to choose through the photo button.
    EcritImagePng(Chemin("vue.png"), 50, 40);
    // A file in the photo folder's place: the folder cannot be made, nor the photo written.
    std::ofstream(Chemin("Data/Img")) << "x";
    Modifie("Gourde", [&](TForm&) {
        Remplace(*E().edDesign, "Gourde 1 l");
        ws.AttendOuverture(TFichierAttendu::Choisi(Chemin("vue.png")));
        SourisHaut(*E().Photo, TMouseButton::mbRight, 5, 5);
        // The error is expected during Valide, after the catalogue has been stored.
        ws.AttendMessage("L'enregistrement des données a échoué.", mtError, {mbOK}, mrOK);
        Valide();
    });
    ws.VerifieFin();
    // Closed as a validation, despite the failed photo.
    EXPECT_EQ(E().ModalResult(), mrOK);
    EXPECT_EQ(Entree(1).Designation, "Gourde 1 l") << "the entry keeps what was stored";
    // The catalogue file already holds the change. It was written before the photo was attempted.
    EXPECT_NE(Catalogue().find("Gourde 1 l"), std::string::npos) << "saved before the photo";
}

// ---------------------------------------------------------------- add mode

TEST_F(EditeurTest, AddModeOpensEmptyWithTheKindLastShownAndAppendsTheEntry) {
    // The bag gets a Semoule row, so that a food entry can be opened in view mode.
    Demarre();
    Ajoute("Semoule", Sac());
    // Viewing a food entry leaves the food kind checked for the next add.
    Consulte(Sac(), 0, [&](TForm&) { Valide(); });
    ws.VerifieFin();

    // Entry pointers in tree order, taken before the add. They are used only to record the Ids,
    // because pointers into Elements may not survive the append.
    const std::vector<TElement*> avant = [] {
        std::vector<TElement*> v;
        for (TTreeNode* n : FntrPrinc->Arborescence->Items().InOrder())
            if (n->Data) v.push_back(static_cast<TElement*>(n->Data));
        return v;
    }();
    // Ids in tree order. The new Id must differ from all of them, and the nodes must keep them
    // after the add.
    std::vector<int32_t> ids;
    for (TElement* e : avant)
        ids.push_back(e->Id);
    // Node count before the add. The editor itself must not add a node.
    const int noeuds = F().Arborescence->Items().Count();

    int32_t id = -1;
    const bool ok = AjouteEntree("Cuisine/Petit", [&](TForm&) {
        // The kind last shown, food from the view above, is preselected and can be changed in add
        // mode.
        EXPECT_TRUE(E().Alimentation->Checked());
        EXPECT_TRUE(E().Alimentation->Enabled());
        EXPECT_EQ(E().Height(), 520);
        EXPECT_TRUE(E().Nutrition->Visible());
        EXPECT_EQ(E().Caption(), "Caractéristiques d'un aliment");
        EXPECT_EQ(E().edCategorie->Text(), "Cuisine/Petit");
        for (TEdit* ed :
             {E().edEnergie, E().edGlucides, E().edLipides, E().edProteines, E().edPoids, E().edVolume})
            EXPECT_EQ(ed->Text(), "0") << ed->Name;
        EXPECT_EQ(E().edDesign->Text(), "");
        EXPECT_EQ(E().meCmt->Text(), "");
        // The Id reserved for the new entry. The photo name below is built from it.
        id = E().NouvelId;
        // Photo file name: "El", the Id, then ".jpg".
        EXPECT_EQ(NomPhoto, "El" + EntierEnTexte(id) + ".jpg");
        for (int32_t autre : ids)
            EXPECT_NE(id, autre);
        Remplace(*E().edDesign, "Thé");
        ws.AttendMessage("Le champs \"Poids\" doit être renseigné et non nul.", mtWarning, {mbOK}, mrOK);
        // Every numeric field starts at "0", so the first validation is refused for the weight.
        Valide(); // weight 0
        // The refusal keeps the window open, so the user can go on.
        ASSERT_EQ(E().ModalResult(), mrNone);
        // Switching to equipment hides the nutrition box and shrinks the window from 520 to 382.
        Clique(*E().Materiel);
        EXPECT_EQ(E().Height(), 382);
        EXPECT_FALSE(E().Nutrition->Visible());
        EXPECT_EQ(E().Caption(), "Caractéristiques d'un équipement");
        Remplace(*E().edPoids, "20");
        Valide();
    });
    ws.VerifieFin();

    ASSERT_TRUE(ok);
    // Exactly one entry was appended.
    ASSERT_EQ(Elements.size(), catalogue.size() + 1);
    // The editor's entry pointer is updated to the appended entry.
    EXPECT_EQ(E().ElementEdite, &Elements.back());
    const TElement& e = Elements.back();
    EXPECT_EQ(e.Id, id);
    // Genre 1 for equipment, as chosen with Materiel. Food entries in the fixture have Genre 0.
    EXPECT_EQ(e.Genre, 1);
    EXPECT_EQ(e.Designation, "Thé");
    EXPECT_EQ(e.Categorie, "Cuisine/Petit");
    EXPECT_EQ(e.Poids, 20);
    // Every node and row refers to the same entry as before, though Elements may have moved.
    size_t i = 0;
    for (TTreeNode* n : F().Arborescence->Items().InOrder())
        if (n->Data) {
            // Each node keeps the Id it had. Nodes refer to entries correctly after Elements grew.
            EXPECT_EQ(static_cast<TElement*>(n->Data)->Id, ids[i++]);
        }
    // The bag row still refers to Semoule, Id 6.
    EXPECT_EQ(static_cast<TElement*>(Sac().Items().Item(0)->Data)->Id, 6);
    EXPECT_EQ(F().Arborescence->Items().Count(), noeuds) << "the editor adds no node";
}

// The tree's add command on a selected category opens the editor in add mode. On validation it
// appends a node for the new entry.
TEST_F(EditeurTest, TheTreesAddCommandGetsTheNewEntryAsItsLastNode) {
    Demarre();
    // The selected category is Cuisine. The fixture catalogue puts Réchaud and Popote in it.
    F().Arborescence->SetSelected(Noeud("Cuisine"));
    ws.AttendFenetre(E(), [&](TForm&) {
        Remplace(*E().edDesign, "Briquet");
        Remplace(*E().edPoids, "15");
        Valide();
    });
    // Execute runs in the event loop, where the modal editor registered above is served.
    Application.Dispatch([&] { F().ActionElem->Execute(); });
    ws.VerifieFin();
    TTreeNode* cuisine = Noeud("Cuisine");
    // The two existing children plus the new one; the new node is third, at index 2.
    ASSERT_EQ(cuisine->Count(), 3);
    TTreeNode* n = cuisine->Item(2);
    EXPECT_EQ(n->Text(), "Briquet");
    EXPECT_EQ(n->Data, &Elements.back());
    EXPECT_EQ(Elements.back().Categorie, "Cuisine");
    EXPECT_NE(Catalogue().find("Briquet"), std::string::npos);
}

// Cancel in add mode: SaisitElement gives false and neither memory nor file grows.
TEST_F(EditeurTest, CancellingAnAddLeavesTheCatalogueAlone) {
    Demarre();
    const std::string avant = Catalogue();
    EXPECT_FALSE(AjouteEntree("Eau", [&](TForm&) {
        Remplace(*E().edDesign, "Bidon");
        Remplace(*E().edPoids, "80");
        Clique(*E().Annuler);
    }));
    ws.VerifieFin();
    // No entry was appended for the cancelled add.
    EXPECT_EQ(Elements.size(), catalogue.size());
    EXPECT_EQ(Catalogue(), avant);
}

// ---------------------------------------------------------------- the window's fields

TEST_F(EditeurTest, TheDesignationRefusesFileNameCharactersAndExplainsItInTheStatusBar) {
    // The designation is used in file names, so the characters forbidden in them are refused as
    // they are typed.
    Demarre();
    Modifie("Gourde", [&](TForm&) {
        Focus(*E().edDesign);
        // The hint is shown in the main window's status bar while the designation has focus.
        EXPECT_EQ(F().Statut->SimpleText(),
                  "   Dans le champs \"Désignation\", les caractères : / \\ : * ? \" < > | sont interdits.");
        Remplace(*E().edDesign, "");
        // Each forbidden character is dropped as it is typed, leaving "abcdefghij".
        Tape(*E().edDesign, "a/b\\c:d*e?f\"g<h>i|j");
        EXPECT_EQ(E().edDesign->Text(), "abcdefghij");
        Focus(*E().edMarque);
        // Leaving the field empties the status bar.
        EXPECT_EQ(F().Statut->SimpleText(), "");
        Focus(*E().edDesign);
        Clique(*E().Annuler);
    });
    ws.VerifieFin();
    // Closing with the designation still focused empties it as well.
    EXPECT_EQ(F().Statut->SimpleText(), "") << "emptied when the editor closes";
}

// Properties set at construction that the other tests rely on: size, captions, colours, anchors,
// tab order, dialog filters and hints.
TEST_F(EditeurTest, TheWindowIsBuiltAsDesigned) {
    Demarre();
    TFntrElem& f = E();
    EXPECT_EQ(f.Width(), 315);
    EXPECT_EQ(f.Position, TPosition::poScreenCenter);
    EXPECT_EQ(f.Materiel->Caption(), "  Matériel");
    EXPECT_EQ(f.Alimentation->Caption(), "  Alimentation");
    EXPECT_EQ(f.Nutrition->Caption(), " Propriétés nutritives pour 100 g ");
    EXPECT_EQ(f.Label6->Caption(), "Volume (dm³) :");
    EXPECT_EQ(f.edCategorie->Color(), JaunePale);
    EXPECT_TRUE(f.edCategorie->ReadOnly());
    EXPECT_FALSE(f.edCategorie->AutoSelect);
    for (TEdit* e : {f.edPoids, f.edVolume, f.edEnergie, f.edProteines})
        EXPECT_EQ(e->Alignment(), TAlignment::taRightJustify) << e->Name;
    EXPECT_TRUE(f.Valider->Default);
    EXPECT_TRUE(f.Annuler->Cancel);
    for (TControl* c :
         std::initializer_list<TControl*>{f.Label8, f.meCmt, f.Annuler, f.Photo, f.LienWEB, f.Valider})
        EXPECT_EQ(c->Anchors, akLeft | akBottom) << c->Name;
    // The tab order, as the user goes through the fields.
    const std::vector<TWinControl*> ordre{f.edDesign,  f.edMarque,     f.edRef,    f.edPoids, f.edVolume,
                                          f.Nutrition, f.meCmt,        f.Annuler,  f.Valider, f.edCategorie,
                                          f.edEtat,    f.Alimentation, f.Materiel, f.LienWEB, f.Photo};
    // Position in the vector equals TabOrder. For example, edDesign is 0 and Photo is 14.
    for (size_t i = 0; i < ordre.size(); ++i)
        EXPECT_EQ(ordre[i]->TabOrder, int(i)) << ordre[i]->Name;
    // Five picture filters; the fourth, at index 3, is the JPEG one.
    EXPECT_EQ(f.OpenPictureDialog->Filtres().size(), 5u);
    EXPECT_EQ(f.OpenPictureDialog->Filtres()[3].Texte, "Joint Picture Expert Group (*.jpg;*.jpeg)");
    EXPECT_EQ(f.Photo->Hint(), "Click gauche pour affichage. Click droit pout ajout/modification");
    EXPECT_EQ(f.LienWEB->Hint(), "Click gauche pour connexion. Click droit pout édition");
}

// ---------------------------------------------------------------- view mode

TEST_F(EditeurTest, ViewModeFromARowIsReadOnlyAndStoresNothing) {
    // View mode is opened from a list row. Every field is read-only and nothing typed there is
    // stored.
    Demarre();
    Ajoute("Gourde", Sac());
    const std::string avant = Catalogue();
    Consulte(Sac(), 0, [&](TForm&) {
        EXPECT_EQ(E().Valider->Caption(), "Fermer");
        EXPECT_FALSE(E().Annuler->Visible());
        for (TCustomEdit* ed :
             std::initializer_list<TCustomEdit*>{E().edDesign, E().edPoids, E().edEtat, E().meCmt}) {
            EXPECT_TRUE(ed->ReadOnly()) << ed->Name;
            EXPECT_EQ(ed->Color(), JaunePale) << ed->Name;
        }
        // A new web address typed here goes with the window.
        ws.AttendSaisie("Lien vers un site WEB", "Adresse du lien", "", std::string("http://exemple.fr"));
        SourisHaut(*E().LienWEB, TMouseButton::mbLeft, 5, 5);
        Valide();
    });
    ws.VerifieFin();
    // The address typed in view mode went with the window; the entry's link stays empty.
    EXPECT_EQ(Entree(1).Lien, "");
    EXPECT_EQ(Catalogue(), avant);
    // The list that opened the editor is forgotten once it closes.
    EXPECT_EQ(F().ListeCourante, nullptr);

    // A double click on the row opens it the same way; the change mode afterwards is editable again.
    ws.AttendFenetre(E(), [&](TForm&) { Valide(); });
    // A double click on the same row opens view mode too.
    const TPoint p = SurLigne(Sac(), 0);
    DoubleClique(Sac(), p.X, p.Y);
    ws.VerifieFin();
    // Change mode after view mode restores editable white fields and the Cancel button. The window
    // is shared, so its view state has to be undone.
    Modifie("Gourde", [&](TForm&) {
        EXPECT_EQ(E().Valider->Caption(), "Valider");
        EXPECT_FALSE(E().edDesign->ReadOnly());
        EXPECT_EQ(E().edDesign->Color(), clWhite);
        EXPECT_TRUE(E().Annuler->Visible());
        Clique(*E().Annuler);
    });
}

// View from a header row opens nothing. View from a row without a catalogue entry shows a warning.
TEST_F(EditeurTest, ViewOnAHeaderDoesNothingAndOnALostEntryWarns) {
    Demarre();
    Ajoute("Gourde", Sac());
    // The header is inserted above the selected row.
    Sac().SetSelected(Sac().Items().Item(0));
    // The title "Eau" is answered to the input box.
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Eau"));
    F().ListeCourante = &Sac();
    // Insertion acts on ListeCourante, so it is set by hand before the command runs.
    Application.Dispatch([&] { F().ActionInsererExecute(nullptr); });
    ws.VerifieFin();
    // The header takes row 0 and Gourde moves to row 1.
    ASSERT_EQ(Lignes(Sac()), (Textes{"[Eau]", "Gourde|1| 5|0.25"}));

    // Row 0 is the header, so no window is expected.
    Consulte(Sac(), 0, nullptr);
    EXPECT_EQ(F().ListeCourante, nullptr);

    // A row whose entry left the catalogue.
    TListItem* perdu = Sac().Items().Add();
    perdu->SetCaption("Perdu");
    ws.AttendMessage("Cet élément n'est plus dans la liste des affaires", mtWarning, {mbOK}, mrOK);
    // The warning is expected and no editor opens. ListeCourante is still cleared.
    Consulte(Sac(), 2, nullptr);
    ws.VerifieFin();
    EXPECT_EQ(F().ListeCourante, nullptr);
}

// The modify command on a category node, or with nothing selected, must show no window and touch
// nothing.
TEST_F(EditeurTest, ModifyOnACategoryOrOnNoNodeOpensNothingAndChangesNothing) {
    Demarre();
    // What the command could touch: the editor's mode and entry, the catalogue in memory and on disk, the
    // tree, the configuration's state.
    const auto etat = [&] {
        // Snapshot of mode, edited-entry address, file and configuration flags. The pointer is
        // compared as an integer, so a changed target shows up.
        Textes r{std::to_string(ModeEdition), std::to_string(reinterpret_cast<uintptr_t>(E().ElementEdite)),
                 Catalogue(), std::to_string(ConfModifiee) + std::to_string(ConfVide)};
        for (const TElement& e : Elements)
            r.push_back(LigneElement(e));
        for (TTreeNode* n : F().Arborescence->Items().InOrder())
            r.push_back(n->Text() + "/" + std::to_string(n->ImageIndex()));
        return r;
    };
    const Textes avant = etat();
    // Count of windows shown so far. It must not grow.
    const size_t montrees = ws.FormesMontrees.size();
    // A category node, then no selection at all.
    for (TTreeNode* n : {Noeud("Cuisine"), static_cast<TTreeNode*>(nullptr)}) {
        F().Arborescence->SetSelected(n);
        Application.Dispatch([&] { F().ActionModifierExecute(nullptr); });
        // The command keeps the selection as it was.
        EXPECT_EQ(F().Arborescence->Selected(), n);
    }
    // No message, input box or dialog was logged.
    EXPECT_EQ(ws.Journal, Textes{});
    EXPECT_EQ(ws.FormesMontrees.size(), montrees);
    EXPECT_FALSE(E().Visible());
    EXPECT_EQ(etat(), avant);
}

// ---------------------------------------------------------------- photo and web link

TEST(PlacementPhoto, ChosenPicturesAreFittedIntoTheSquareAndStoredOnesCentred) {
    // Expected left, top, width and height of the picture inside the 320 square.
    struct Cas {
        int w, h, gauche, haut, largeur, hauteur;
    };
    // Larger pictures shrink to fit and stay centred. 640×480 gives 320×240 at top (320−240)/2 =
    // 40. 3000×2000 gives 320×213 at top 53. 330×320 gives 320×310 at top 5. Smaller pictures keep
    // their size and are centred: 201×99 sits at left (320−201)/2 = 59 and top 110.
    for (const Cas& c :
         {Cas{640, 480, 0, 40, 320, 240}, Cas{480, 640, 40, 0, 240, 320}, Cas{1000, 1000, 0, 0, 320, 320},
          Cas{3000, 2000, 0, 53, 320, 213}, Cas{330, 320, 0, 5, 320, 310}, Cas{100, 500, 128, 0, 64, 320},
          Cas{200, 100, 60, 110, 200, 100}, Cas{201, 99, 59, 110, 201, 99}}) {
        const TRect r = PlacementAjuste(c.w, c.h);
        EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width(), r.Height()}),
                  (std::vector<int>{c.gauche, c.haut, c.largeur, c.hauteur}))
            << c.w << " x " << c.h;
    }
    // A stored picture keeps its size and is centred, even if that crops it. 400×300 gives left
    // (320−400)/2 = −40 and top (320−300)/2 = 10.
    const TRect r = PlacementCentre(400, 300);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width(), r.Height()}),
              (std::vector<int>{-40, 10, 400, 300}));
}

// A picture chosen in add mode is shown fitted beside the editor. On validation it is written as
// the new entry's photo, then released.
TEST_F(EditeurTest, AChosenPictureIsShownBesideTheEditorAndWrittenFittedOnValidation) {
    Demarre();
    EcritImagePng(Chemin("vue.png"), 640, 480);
    int32_t id = 0;
    ASSERT_TRUE(AjouteEntree("Eau", [&](TForm&) {
        id = E().NouvelId;
        // A known editor position, so the photo window's placement can be checked.
        E().SetBounds(100, 50, E().Width(), E().Height());
        Remplace(*E().edDesign, "Gourde alu");
        ws.AttendOuverture(TFichierAttendu::Choisi(Chemin("vue.png")).Filtre(1));
        SourisHaut(*E().Photo, TMouseButton::mbLeft, 5, 5);
        EXPECT_TRUE(FntrPhoto->Visible());
        EXPECT_TRUE(E().PhotoModifiee);
        EXPECT_EQ(FntrPhoto->Caption(), "Gourde alu");
        // Placed to the right of the editor: left 100 + width 315 + a gap of 10 = 425, at the same
        // top.
        EXPECT_EQ(FntrPhoto->Left(), 100 + 315 + 10);
        EXPECT_EQ(FntrPhoto->Top(), 50);
        EXPECT_EQ(FntrPhoto->Width(), 320);
        EXPECT_EQ(FntrPhoto->Height(), 320);
        const TImage& i = *FntrPhoto->Image;
        EXPECT_EQ((std::vector<int>{i.Left(), i.Top(), i.Width(), i.Height()}),
                  (std::vector<int>{0, 40, 320, 240}));
        Remplace(*E().edPoids, "150");
        Valide();
        // Validation hides the photo window.
        EXPECT_FALSE(FntrPhoto->Visible());
    }));
    ws.VerifieFin();

    // Written under the Id reserved when the add opened.
    const std::string photo = Chemin("Data/Img/El" + EntierEnTexte(id) + ".jpg");
    ASSERT_TRUE(FichierExiste(photo));
    TBitmap b;
    b.LoadFromPng(photo);
    EXPECT_EQ(b.Width(), 320);
    EXPECT_EQ(b.Height(), 240);
    EXPECT_EQ(b.Pixel(160, 120), TColor(0x3366CC));
    // Encoding settings recorded for the written image.
    EXPECT_EQ(images.Qualite, 75);
    EXPECT_FALSE(images.Progressif);
    EXPECT_FALSE(images.Gris);
    EXPECT_EQ(E().PhotoJpeg, nullptr) << "released once written";
}

// What a button press on the photo does depends on the mode, the button and whether a photo is
// stored.
TEST_F(EditeurTest, ThePhotoButtonActsByModeAndButton) {
    Demarre();
    Ajoute("Gourde", Sac());
    // The folder exists, so the only missing thing is the photo file itself.
    std::filesystem::create_directories(Chemin("Data/Img"));
    // Without a stored photo: change mode chooses with any button, view mode does nothing.
    for (TMouseButton b : {TMouseButton::mbLeft, TMouseButton::mbMiddle, TMouseButton::mbRight}) {
        // A dialog is expected for every button. Cancelling it shows and changes nothing.
        Modifie("Gourde", [&](TForm&) {
            ws.AttendOuverture(TFichierAttendu::Annule());
            SourisHaut(*E().Photo, b, 5, 5);
            EXPECT_FALSE(FntrPhoto->Visible());
            EXPECT_FALSE(E().PhotoModifiee);
            Clique(*E().Annuler);
        });
        ws.VerifieFin();
        // View mode with no photo: no dialog, and no window is shown.
        Consulte(Sac(), 0, [&](TForm&) {
            SourisHaut(*E().Photo, b, 5, 5);
            Valide();
        });
        ws.VerifieFin();
    }
    // A stored 400 x 300 photo: shown uncut by fitting, centred; a right click in change mode chooses.
    EcritImagePng(Chemin("Data/Img/El1.jpg"), 400, 300);
    // Left and middle buttons show the stored photo; only the right button chooses.
    for (TMouseButton b : {TMouseButton::mbLeft, TMouseButton::mbMiddle}) {
        Modifie("Gourde", [&](TForm&) {
            SourisHaut(*E().Photo, b, 5, 5);
            EXPECT_TRUE(FntrPhoto->Visible());
            const TImage& i = *FntrPhoto->Image;
            EXPECT_EQ((std::vector<int>{i.Left(), i.Top(), i.Width(), i.Height()}),
                      (std::vector<int>{-40, 10, 400, 300}));
            EXPECT_FALSE(E().PhotoModifiee);
            ws.AttendOuverture(TFichierAttendu::Annule());
            // Right button in change mode opens the dialog, even with a photo shown; the dialog is
            // cancelled here.
            SourisHaut(*E().Photo, TMouseButton::mbRight, 5, 5);
            Clique(*E().Annuler);
            EXPECT_FALSE(FntrPhoto->Visible());
        });
        ws.VerifieFin();
    }
    // In view mode even the right button only shows the photo.
    Consulte(Sac(), 0, [&](TForm&) {
        SourisHaut(*E().Photo, TMouseButton::mbRight, 5, 5);
        EXPECT_TRUE(FntrPhoto->Visible());
        Valide();
    });
    ws.VerifieFin();
    // Every dialog was cancelled, so no photo file was written.
    EXPECT_EQ(images.Ecrits, 0) << "nothing chosen, nothing written";
}

// A file that is not a picture gives an error box. The photo window stays hidden and the editor
// open.
TEST_F(EditeurTest, AnUnreadablePictureIsReportedAndShowsNothing) {
    Demarre();
    { std::ofstream(Chemin("faux.png")) << "pas une image"; }
    Modifie("Gourde", [&](TForm&) {
        ws.AttendOuverture(TFichierAttendu::Choisi(Chemin("faux.png")));
        // The error names the chosen path.
        ws.AttendErreur("L'image « " + Chemin("faux.png") + " » n'a pas pu être lue.");
        SourisHaut(*E().Photo, TMouseButton::mbRight, 5, 5);
        EXPECT_FALSE(FntrPhoto->Visible());
        EXPECT_FALSE(E().PhotoModifiee);
        EXPECT_EQ(E().ModalResult(), mrNone);
        Clique(*E().Annuler);
    });
    ws.VerifieFin();
}

// Left and right buttons ask for an address when there is none. With an address, the middle button
// does nothing.
TEST_F(EditeurTest, TheLinkButtonAsksForAnAddressOrEditsIt) {
    Demarre();
    const std::string titre = "Lien vers un site WEB", invite = "Adresse du lien";
    Modifie("Gourde", [&](TForm&) {
        // No address: every button asks; Cancel keeps none.
        ws.AttendSaisie(titre, invite, "", std::nullopt);
        // Cancelling the input box keeps the address empty.
        SourisHaut(*E().LienWEB, TMouseButton::mbMiddle, 5, 5);
        EXPECT_EQ(E().LienCourant, "");
        // The address is kept as typed, space included.
        ws.AttendSaisie(titre, invite, "", std::string("https://a.fr/x y"));
        SourisHaut(*E().LienWEB, TMouseButton::mbRight, 5, 5);
        EXPECT_EQ(E().LienCourant, "https://a.fr/x y");
        // An address: the middle button does nothing, the right one edits it.
        SourisHaut(*E().LienWEB, TMouseButton::mbMiddle, 5, 5);
        // Answering an empty text clears the address.
        ws.AttendSaisie(titre, invite, "https://a.fr/x y", std::string(""));
        SourisHaut(*E().LienWEB, TMouseButton::mbRight, 5, 5);
        EXPECT_EQ(E().LienCourant, "");
        // With no address, the left button asks too, instead of connecting.
        ws.AttendSaisie(titre, invite, "", std::string("b.fr"));
        SourisHaut(*E().LienWEB, TMouseButton::mbLeft, 5, 5);
        EXPECT_EQ(E().LienCourant, "b.fr");
        Valide();
    });
    ws.VerifieFin();
    EXPECT_EQ(Entree(1).Lien, "b.fr");
}

// The disk fills up while the chosen picture is written as the entry's photo: the failure is reported, and
// the photo the entry had stays whole, with no other file beside it.
TEST_F(EditeurTest, AFullDiskDuringThePhotoWriteLeavesThePreviousPhotoWhole) {
    // The disk limit is reached while the new photo is written. The error is shown and the old
    // photo is left byte for byte, with no extra file.
    Demarre();
    // A picture whose photo file is large: pixels that do not compress.
    TBitmap vue(640, 480);
    // Seed of a linear congruential sequence, so the noise is the same on every run.
    uint32_t x = 12345;
    for (int i = 0; i < 640; ++i)
        for (int j = 0; j < 480; ++j) {
            x = x * 1103515245u + 12345u;
            // The shift binds tighter than the mask, so bits 8 to 31 are taken and masked to 24
            // bits of colour.
            vue.SetPixel(i, j, TColor(x >> 8 & 0xFFFFFF));
        }
    vue.SaveToPng(Chemin("vue.png"));
    std::filesystem::create_directories(Chemin("Data/Img"));
    EcritImagePng(Chemin("Data/Img/El1.jpg"), 400, 300);
    // Bytes of the existing photo, to compare after the failure.
    const std::string photo = Lit(Chemin("Data/Img/El1.jpg"));
    Modifie("Gourde", [&](TForm&) {
        ws.AttendOuverture(TFichierAttendu::Choisi(Chemin("vue.png")));
        SourisHaut(*E().Photo, TMouseButton::mbRight, 5, 5);
        ws.AttendMessage("L'enregistrement des données a échoué.", mtError, {mbOK}, mrOK);
        // Room for the catalogue, not for the photo.
        LimiteTailleFichiers limite(64 * 1024);
        Valide();
    });
    ws.VerifieFin();
    // EXPECT_TRUE is used so that a failure does not print both large strings.
    EXPECT_TRUE(Lit(Chemin("Data/Img/El1.jpg")) == photo) << "the previous photo was changed";
    std::vector<std::string> noms;
    // Lists the folder, so that a leftover temporary file would be caught.
    for (const auto& e : std::filesystem::directory_iterator(Chemin("Data/Img")))
        noms.push_back(e.path().filename().string());
    // Only the original photo file remains.
    EXPECT_EQ(noms, std::vector<std::string>{"El1.jpg"});
}

} // namespace
