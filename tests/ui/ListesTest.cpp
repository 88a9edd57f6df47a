// The configuration lists as the user works them: drops from the tree, moves of rows, the popup menu, the
// quantity dialog, header rows, deletion, and the refresh of an entry's rows.
#include "FenetreListes.h"

#include "inventory/FichierConfig.h"
#include "ui/FntrElement.h"

namespace {

using namespace listes;

class ListesTest : public FenetreListes {
protected:
    // The captions of a list's rows.
    static Textes Noms(const TListView& l) {
        Textes r;
        for (int i = 0; i < l.Items().Count(); ++i)
            r.push_back(l.Items().Item(i)->Caption());
        return r;
    }
    TFntrQte& Q() { return *FntrQte; }
    // Opens the quantity dialog on row i of the list by its popup menu; pendant acts in the dialog.
    void Quantite(TListView& l, int i, std::function<void(TForm&)> pendant) {
        ClicDroit(l, SurLigne(l, i));
        ws.AttendFenetre(Q(), std::move(pendant));
        ChoisitMenu(*F().MenuQuantite);
    }
};

// ---------------------------------------------------------------- drops from the tree

TEST_F(ListesTest, DroppingFromTheTreeAddsRows) {
    Demarre();
    TFntrPrinc& f = F();
    ASSERT_TRUE(DepuisArbre("Gourde", Sac(), SousLignes(Sac())));
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|1| 5|0.25"}));
    const TListItem* r = Sac().Items().Item(0);
    ASSERT_NE(r->Data, nullptr);
    EXPECT_EQ(static_cast<TElement*>(r->Data)->Id, 1);
    EXPECT_EQ(r->ImageIndex(), -1);
    EXPECT_EQ(f.ListeCourante, &Sac());
    EXPECT_EQ(TotauxSac(), (Textes{"5", "0.25"}));
    EXPECT_EQ(TotauxSurSoi(), (Textes{"", ""})) << "only the target's totals";
    EXPECT_TRUE(ConfModifiee);
    EXPECT_FALSE(ConfVide);
    EXPECT_TRUE(CommandesActives());

    // A whole number of grams, halves to even; dropped twice, twice there.
    Ajoute("Réchaud", Sac());
    Ajoute("Popote", Sac());
    Ajoute("Popote", Sac());
    EXPECT_EQ(Lignes(Sac()),
              (Textes{"Gourde|1| 5|0.25", "Réchaud|1|1234|1.50", "Popote|1| 1|0.00", "Popote|1| 1|0.00"}));

    // Onto the third row: the new row becomes the third.
    ASSERT_TRUE(DepuisArbre("Veste", Sac(), SurLigne(Sac(), 2)));
    EXPECT_EQ(Noms(Sac()), (Textes{"Gourde", "Réchaud", "Veste", "Popote", "Popote"}));
    // 5, 1239.5 -> 1240 (even), 1242.5 -> 1242, 1243.1 -> 1243, 1243.6 -> 1244.
    EXPECT_EQ(TotauxSac(), (Textes{"1244", "1.76"}));

    // The other list has its own rows and totals.
    ASSERT_TRUE(DepuisArbre("Bonnet", SurSoi(), SurLigne(SurSoi(), 0)));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"Bonnet|1| 4|0.00"}));
    EXPECT_EQ(TotauxSurSoi(), (Textes{"4", "0.00"}));
    EXPECT_EQ(f.ListeCourante, &SurSoi());
}

// Only an item node of the tree can be dropped.
TEST_F(ListesTest, OnlyAnItemNodeOfTheTreeCanBeDropped) {
    Demarre();
    TFntrPrinc& f = F();
    EXPECT_FALSE(DepuisArbre("Cuisine", Sac(), SousLignes(Sac())));
    f.Arborescence->ClearSelection();
    EXPECT_FALSE(Glisse(*f.Arborescence, Sac(), 10, 30));
    EXPECT_FALSE(Glisse(*f.edTotPSa, Sac(), 10, 30)) << "any other source";
    EXPECT_EQ(Sac().Items().Count(), 0);
    EXPECT_FALSE(ConfModifiee);
    EXPECT_FALSE(CommandesActives());
}

// ---------------------------------------------------------------- moves

// Where a pressed row may be dropped, and where it ends. The bag holds Gourde, Réchaud, Popote; the worn
// list Veste.
TEST_F(ListesTest, RowsMoveWithinAndBetweenTheLists) {
    Demarre();
    constexpr int Dessous = -1;
    const struct {
        const char* nom;
        bool depuisSac;
        int depart; // the row pressed; Dessous: beside the rows
        bool versSac;
        int arrivee; // the row under the cursor; Dessous: below the rows
        bool accepte;
        Textes sac, surSoi;
    } cas[] = {
        {"vers l'autre liste, dessous",
         true,
         0,
         false,
         Dessous,
         true,
         {"Réchaud", "Popote"},
         {"Veste", "Gourde"}},
        {"vers l'autre liste, sur une ligne",
         true,
         2,
         false,
         0,
         true,
         {"Gourde", "Réchaud"},
         {"Popote", "Veste"}},
        {"ligne seule de l'autre liste",
         false,
         0,
         true,
         1,
         true,
         {"Gourde", "Veste", "Réchaud", "Popote"},
         {}},
        {"ligne seule sur elle-même", false, 0, false, 0, false, {}, {}},
        {"ligne seule dessous", false, 0, false, Dessous, false, {}, {}},
        {"dernière sur la première", true, 2, true, 0, true, {"Popote", "Gourde", "Réchaud"}, {"Veste"}},
        {"dernière sur une autre", true, 2, true, 1, true, {"Gourde", "Popote", "Réchaud"}, {"Veste"}},
        {"dernière dessous", true, 2, true, Dessous, false, {}, {}},
        {"dernière sur elle-même", true, 2, true, 2, false, {}, {}},
        {"première dessous", true, 0, true, Dessous, true, {"Réchaud", "Popote", "Gourde"}, {"Veste"}},
        {"première sur elle-même", true, 0, true, 0, true, {"Gourde", "Réchaud", "Popote"}, {"Veste"}},
        {"première sur la dernière", true, 0, true, 2, true, {"Réchaud", "Gourde", "Popote"}, {"Veste"}},
        {"deuxième sur la première", true, 1, true, 0, true, {"Réchaud", "Gourde", "Popote"}, {"Veste"}},
        {"pression à côté des lignes", true, Dessous, false, 0, false, {}, {}},
        {"pression à côté, même liste", true, Dessous, true, 0, false, {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Sac().Items().Clear();
        SurSoi().Items().Clear();
        for (const char* n : {"Gourde", "Réchaud", "Popote"})
            Ajoute(n, Sac());
        Ajoute("Veste", SurSoi());
        const Textes sacAvant = Noms(Sac()), surSoiAvant = Noms(SurSoi());
        ConfModifiee = false;

        TListView& source = c.depuisSac ? Sac() : SurSoi();
        TListView& cible = c.versSac ? Sac() : SurSoi();
        const TPoint depart = c.depart == Dessous ? SousLignes(source) : SurLigne(source, c.depart);
        const TPoint arrivee = c.arrivee == Dessous ? SousLignes(cible) : SurLigne(cible, c.arrivee);
        EXPECT_EQ(Deplace(source, depart, cible, arrivee), c.accepte);
        if (c.accepte) {
            EXPECT_EQ(Noms(Sac()), c.sac);
            EXPECT_EQ(Noms(SurSoi()), c.surSoi);
            EXPECT_TRUE(ConfModifiee) << "a move counts, even in place";
            EXPECT_EQ(F().ListeCourante, &cible);
            EXPECT_EQ(F().ItemClic, nullptr);
        } else {
            EXPECT_EQ(Noms(Sac()), sacAvant);
            EXPECT_EQ(Noms(SurSoi()), surSoiAvant);
            EXPECT_FALSE(ConfModifiee);
        }
    }
}

// A moved row keeps its texts, entry and image; a header row stays a header row; both lists' totals follow.
TEST_F(ListesTest, AMoveCopiesTheRow) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    Ajoute("Réchaud", Sac());
    Sac().Items().Item(0)->SubItems().Set(0, "2"); // texts as a file could give them
    CalculeTotaux(Sac(), *f.edTotPSa, *f.edTotVSa);
    TListItem* entete = Sac().Items().Insert(1);
    entete->SetCaption("Cuisine");
    entete->SetImageIndex(ImgEnTete);
    void* gourde = Sac().Items().Item(0)->Data;

    ASSERT_TRUE(Deplace(Sac(), SurLigne(Sac(), 0), SurSoi(), SousLignes(SurSoi())));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"Gourde|2| 5|0.25"}));
    EXPECT_EQ(SurSoi().Items().Item(0)->Data, gourde);
    EXPECT_EQ(TotauxSurSoi(), (Textes{"10", "0.50"}));
    EXPECT_EQ(TotauxSac(), (Textes{"1234", "1.50"}));

    ASSERT_TRUE(Deplace(Sac(), SurLigne(Sac(), 0), SurSoi(), SurLigne(SurSoi(), 0)));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"[Cuisine]", "Gourde|2| 5|0.25"}));
    const TListItem* deplace = SurSoi().Items().Item(0);
    EXPECT_EQ(deplace->ImageIndex(), ImgEnTete);
    EXPECT_EQ(deplace->Data, nullptr);
    EXPECT_EQ(deplace->SubItems().Count(), 0);
    EXPECT_EQ(TotauxSurSoi(), (Textes{"10", "0.50"}));
}

// ---------------------------------------------------------------- popup menu

TEST_F(ListesTest, TheContextMenuFollowsTheRowPressed) {
    Demarre();
    TFntrPrinc& f = F();
    for (const char* n : {"Gourde", "Réchaud", "Popote"})
        Ajoute(n, Sac());
    Ajoute("Veste", SurSoi());

    // Beside the rows: no menu, and no list for the commands.
    ClicDroit(Sac(), SousLignes(Sac()));
    EXPECT_EQ(ws.NombrePopups, 0);
    EXPECT_EQ(f.ListeCourante, nullptr);

    // On a row while another is selected: the menu opens for the row clicked, which becomes the selected.
    Presse(Sac(), SurLigne(Sac(), 0));
    ASSERT_EQ(Sac().Selected(), Sac().Items().Item(0));
    ClicDroit(Sac(), SurLigne(Sac(), 2));
    EXPECT_EQ(ws.NombrePopups, 1);
    EXPECT_EQ(ws.DernierPopup, f.PopupMenuListe);
    EXPECT_EQ(Sac().Selected(), Sac().Items().Item(2));
    EXPECT_EQ(f.ListeCourante, &Sac());
    EXPECT_EQ(f.ItemClic, nullptr);
    EXPECT_EQ(Sac().PopupMenu(), nullptr) << "attached for one opening only";
    ChoisitMenu(*f.MenuSupprElem);
    EXPECT_EQ(Noms(Sac()), (Textes{"Gourde", "Réchaud"}));

    ClicDroit(Sac(), SousLignes(Sac()));
    EXPECT_EQ(ws.NombrePopups, 1);

    ClicDroit(SurSoi(), SurLigne(SurSoi(), 0));
    EXPECT_EQ(ws.NombrePopups, 2);
    EXPECT_EQ(f.ListeCourante, &SurSoi());
    EXPECT_EQ(SurSoi().Selected(), SurSoi().Items().Item(0));
    EXPECT_EQ(SurSoi().PopupMenu(), nullptr);

    // A left release opens nothing.
    ClicSouris(Sac(), TMouseButton::mbLeft, SurLigne(Sac(), 0).X, SurLigne(Sac(), 0).Y);
    EXPECT_EQ(ws.NombrePopups, 2);
}

// ---------------------------------------------------------------- quantity dialog

TEST_F(ListesTest, TheQuantityWindowIsBuiltAsDesigned) {
    Demarre();
    TFntrQte& q = Q();
    EXPECT_EQ(q.Name, "FntrQte");
    EXPECT_EQ(q.Caption(), "   Quantité");
    EXPECT_EQ(q.ClientWidth(), 225);
    EXPECT_EQ(q.ClientHeight(), 36);
    EXPECT_EQ(q.BorderStyle, TFormBorderStyle::bsSizeToolWin);
    EXPECT_EQ(q.BorderIcons, 0u);
    EXPECT_EQ(q.Font.Size, 8);
    const struct {
        TControl* c;
        int x, y, l, h;
    } places[] = {{q.edQte, 8, 8, 39, 21}, {q.Valider, 58, 8, 75, 21}, {q.Annuler, 144, 8, 75, 21}};
    for (const auto& p : places) {
        EXPECT_EQ(p.c->Parent(), &q);
        EXPECT_EQ((std::vector<int>{p.c->Left(), p.c->Top(), p.c->Width(), p.c->Height()}),
                  (std::vector<int>{p.x, p.y, p.l, p.h}))
            << p.c->Name;
    }
    EXPECT_EQ(q.edQte->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(q.Valider->Caption(), "&OK");
    EXPECT_TRUE(q.Valider->Default);
    EXPECT_EQ(q.Valider->ModalResult, mrOK);
    EXPECT_EQ(q.Annuler->Caption(), "Annuler");
    EXPECT_TRUE(q.Annuler->Cancel);
    EXPECT_EQ(q.Annuler->ModalResult, mrCancel);
}

// A 5 g, 250 cm³ entry: quantity 3 gives '3', '15.0', '0.75'; 2.5 gives '12.5'. The box has the focus and
// the row's quantity when it opens; letters never stay in it.
TEST_F(ListesTest, AChangedQuantityUpdatesTheRowAndItsTotals) {
    Demarre();
    TFntrQte& q = Q();
    Ajoute("Réchaud", Sac());
    Ajoute("Gourde", Sac());
    ConfModifiee = false;

    Quantite(Sac(), 1, [&](TForm&) {
        EXPECT_EQ(q.edQte->Text(), "1");
        EXPECT_EQ(FocusedControl(), q.edQte);
        Remplace(*q.edQte, "3");
        Tape(*q.edQte, "a");
        EXPECT_EQ(q.edQte->Text(), "3");
        Clique(*q.Valider);
    });
    EXPECT_EQ(Lignes(Sac()), (Textes{"Réchaud|1|1234|1.50", "Gourde|3|15.0|0.75"}));
    EXPECT_EQ(TotauxSac(), (Textes{"1249", "2.25"}));
    EXPECT_TRUE(ConfModifiee);

    // Enter is OK.
    Quantite(Sac(), 1, [&](TForm&) {
        EXPECT_EQ(q.edQte->Text(), "3");
        Remplace(*q.edQte, "2.5");
        Touche(q, VK_RETURN);
    });
    EXPECT_EQ(Lignes(Sac())[1], "Gourde|2.5|12.5|0.62");
    EXPECT_EQ(TotauxSac(), (Textes{"1246", "2.12"})); // 1234, then 1246.5 to even
}

// OK with the same text, or Cancel, changes nothing and marks nothing; '1.0' over '1' is a change.
TEST_F(ListesTest, AnUnchangedQuantity) {
    Demarre();
    TFntrQte& q = Q();
    Ajoute("Gourde", Sac());
    ConfModifiee = false;

    Quantite(Sac(), 0, [&](TForm&) { Clique(*q.Valider); });
    Quantite(Sac(), 0, [&](TForm&) {
        Remplace(*q.edQte, "2");
        Remplace(*q.edQte, "1");
        Clique(*q.Valider);
    });
    Quantite(Sac(), 0, [&](TForm&) {
        Remplace(*q.edQte, "7");
        Clique(*q.Annuler);
    });
    Quantite(Sac(), 0, [&](TForm&) {
        Remplace(*q.edQte, "8");
        Touche(q, VK_ESCAPE);
    });
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|1| 5|0.25"}));
    EXPECT_FALSE(ConfModifiee);

    Quantite(Sac(), 0, [&](TForm&) {
        Remplace(*q.edQte, "1.0");
        Clique(*q.Valider);
    });
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|1.0|5.0|0.25"}));
    EXPECT_TRUE(ConfModifiee);
}

// A box left without a quantity (emptied, or holding what the filter cannot take out) cannot be
// validated: OK is greyed, Enter does nothing, and the window refuses an OK result.
TEST_F(ListesTest, AnUnreadableQuantityIsRefused) {
    Demarre();
    TFntrQte& q = Q();
    Ajoute("Gourde", Sac());
    ConfModifiee = false;

    Quantite(Sac(), 0, [&](TForm& fenetre) {
        Remplace(*q.edQte, "");
        EXPECT_FALSE(q.Valider->Enabled());
        Touche(q, VK_RETURN);
        EXPECT_EQ(fenetre.ModalResult(), mrNone);
        Remplace(*q.edQte, "e5"); // the 5 goes, the 'e' stays: the caret was before it
        EXPECT_EQ(q.edQte->Text(), "e");
        EXPECT_FALSE(q.Valider->Enabled());
        Remplace(*q.edQte, "4");
        EXPECT_TRUE(q.Valider->Enabled());
        Touche(q, VK_RETURN);
    });
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|4|20.0|1.00"}));

    // Closed empty by Cancel: the row keeps its quantity; the next opening shows it, OK enabled.
    Quantite(Sac(), 0, [&](TForm&) {
        Remplace(*q.edQte, "");
        Clique(*q.Annuler);
    });
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|4|20.0|1.00"}));
    Quantite(Sac(), 0, [&](TForm&) {
        EXPECT_EQ(q.edQte->Text(), "4");
        EXPECT_TRUE(q.Valider->Enabled());
        Clique(*q.Annuler);
    });

    // Whatever asks for an OK result with an unreadable text is refused.
    q.edQte->SetText("");
    q.SetModalResult(mrOK);
    EXPECT_FALSE(q.CloseQuery());
    q.SetModalResult(mrCancel);
    EXPECT_TRUE(q.CloseQuery());
    q.SetModalResult(mrNone);
}

// No list, no selected row, or a header row: no dialog.
TEST_F(ListesTest, NoQuantityDialogWithoutAnEntryRow) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    TListItem* entete = Sac().Items().Add();
    entete->SetImageIndex(ImgEnTete);
    f.ListeCourante = nullptr;
    f.ActionQuantite->Execute();
    Presse(Sac(), SurLigne(Sac(), 1));
    f.ActionQuantite->Execute();
    Sac().ClearSelection();
    f.ActionQuantite->Execute();
    EXPECT_EQ(ws.Journal, Textes{});
}

// The dialog opens at the row, over its quantity column, in screen coordinates of the main window.
TEST_F(ListesTest, TheQuantityWindowOpensOverTheRowsQuantity) {
    Demarre();
    TFntrPrinc& f = F();
    f.ScrollBox4->SetBounds(252, 0, 608, 450);
    f.ScrollBox3->SetBounds(302, 26, 306, 424);
    ASSERT_EQ(f.Config->Height(), 26);
    ASSERT_EQ(f.BarreOutils->Height(), 26);
    Ajoute("Gourde", Sac());
    Ajoute("Gourde", SurSoi());
    Ajoute("Veste", SurSoi());

    // Row top 20 + header-less offsets: x = 0 + 145 + 252 (+ 302 for the worn list), y = top + 0 + 26 + 26
    // + 22.
    Quantite(Sac(), 0, [&](TForm& q) {
        EXPECT_EQ(q.Left(), 397);
        EXPECT_EQ(q.Top(), 20 + 74);
        Clique(*Q().Annuler);
    });
    Quantite(SurSoi(), 1, [&](TForm& q) {
        EXPECT_EQ(q.Left(), 699);
        EXPECT_EQ(q.Top(), 37 + 74);
        Clique(*Q().Annuler);
    });
}

// ---------------------------------------------------------------- header rows

TEST_F(ListesTest, InsertingAHeader) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    Ajoute("Réchaud", Sac());
    const Textes totaux = TotauxSac();
    ConfModifiee = false;

    // Cancelled: nothing.
    ClicDroit(Sac(), SurLigne(Sac(), 1));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::nullopt);
    ChoisitMenu(*f.MenuInserer);
    EXPECT_EQ(Sac().Items().Count(), 2);
    EXPECT_FALSE(ConfModifiee);

    // Before the first row, it becomes the first.
    ClicDroit(Sac(), SurLigne(Sac(), 0));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Matin"));
    ChoisitMenu(*f.MenuInserer);
    EXPECT_EQ(Lignes(Sac()), (Textes{"[Matin]", "Gourde|1| 5|0.25", "Réchaud|1|1234|1.50"}));
    const TListItem* entete = Sac().Items().Item(0);
    EXPECT_EQ(entete->ImageIndex(), ImgEnTete);
    EXPECT_EQ(entete->Data, nullptr);
    EXPECT_EQ(entete->SubItems().Count(), 0);
    EXPECT_EQ(TotauxSac(), totaux);
    EXPECT_TRUE(ConfModifiee);

    // An empty title gives an empty caption.
    ClicDroit(Sac(), SurLigne(Sac(), 2));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string());
    ChoisitMenu(*f.MenuInserer);
    EXPECT_EQ(Lignes(Sac()), (Textes{"[Matin]", "Gourde|1| 5|0.25", "[]", "Réchaud|1|1234|1.50"}));

    // Asked even without a row, then nothing.
    Presse(Sac(), SousLignes(Sac()));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Soir"));
    f.ActionInserer->Execute();
    EXPECT_EQ(Sac().Items().Count(), 4);

    // Header rows alone keep the configuration from being empty.
    Ajoute("Veste", SurSoi());
    ClicDroit(SurSoi(), SurLigne(SurSoi(), 0));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Porté"));
    ChoisitMenu(*f.MenuInserer);
    ClicDroit(SurSoi(), SurLigne(SurSoi(), 1));
    ChoisitMenu(*f.MenuSupprElem);
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"[Porté]"}));
    EXPECT_EQ(TotauxSurSoi(), (Textes{"0", "0.00"}));
    Sac().Items().Clear();
    f.MarqueModification();
    EXPECT_FALSE(ConfVide);
    EXPECT_TRUE(CommandesActives());
}

// Header rows inserted and moved stand in their places in the configuration file, and come back there.
TEST_F(ListesTest, HeadersKeepTheirPlacesInTheConfigurationFile) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    Ajoute("Réchaud", Sac());
    ClicDroit(Sac(), SurLigne(Sac(), 1));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Cuisine"));
    ChoisitMenu(*f.MenuInserer);
    ClicDroit(Sac(), SurLigne(Sac(), 0));
    ws.AttendSaisie("Insérer un en-tête", "Nom de l'en-tête", "", std::string("Eau"));
    ChoisitMenu(*f.MenuInserer);
    ASSERT_TRUE(Deplace(Sac(), SurLigne(Sac(), 0), SurSoi(), SousLignes(SurSoi())));
    const Textes sac = Lignes(Sac()), surSoi = Lignes(SurSoi());
    ASSERT_EQ(sac, (Textes{"Gourde|1| 5|0.25", "[Cuisine]", "Réchaud|1|1234|1.50"}));
    ASSERT_EQ(surSoi, (Textes{"[Eau]"}));

    ASSERT_TRUE(EcritConfiguration(Chemin("rando.trk"), Sac(), SurSoi()));
    Sac().Items().Clear();
    SurSoi().Items().Clear();
    ASSERT_TRUE(LitConfiguration(Chemin("rando.trk"), Sac(), SurSoi(), *f.Arborescence, 'C'));
    EXPECT_EQ(Lignes(Sac()), sac);
    EXPECT_EQ(Lignes(SurSoi()), surSoi);
    EXPECT_EQ(SurSoi().Items().Item(0)->ImageIndex(), ImgEnTete);
}

// ---------------------------------------------------------------- deletion

// The Delete key with the focus in a list deletes its selected row, through the tree's delete command;
// after a press beside the rows it deletes nothing.
TEST_F(ListesTest, TheDeleteKeyRemovesRows) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    Ajoute("Réchaud", Sac());
    Ajoute("Veste", SurSoi());
    const int noeuds = f.Arborescence->Items().Count();
    ConfModifiee = false;

    Presse(Sac(), SurLigne(Sac(), 1));
    ASSERT_EQ(FocusedControl(), &Sac());
    Touche(f, VK_DELETE);
    EXPECT_EQ(Lignes(Sac()), (Textes{"Gourde|1| 5|0.25"}));
    EXPECT_EQ(TotauxSac(), (Textes{"5", "0.25"}));
    EXPECT_EQ(f.ItemClic, nullptr);
    EXPECT_TRUE(ConfModifiee);
    EXPECT_EQ(f.Arborescence->Items().Count(), noeuds);

    Presse(Sac(), SousLignes(Sac()));
    Touche(f, VK_DELETE);
    EXPECT_EQ(Sac().Items().Count(), 1);

    // By the menu, in the other list; the last rows gone, the configuration is empty.
    ClicDroit(SurSoi(), SurLigne(SurSoi(), 0));
    ChoisitMenu(*f.MenuSupprElem);
    EXPECT_EQ(SurSoi().Items().Count(), 0);
    EXPECT_EQ(TotauxSurSoi(), (Textes{"0", "0.00"}));
    EXPECT_FALSE(ConfVide);
    Presse(Sac(), SurLigne(Sac(), 0));
    Touche(f, VK_DELETE);
    EXPECT_EQ(TotauxSac(), (Textes{"0", "0.00"}));
    EXPECT_TRUE(ConfVide);
    EXPECT_FALSE(CommandesActives());
    EXPECT_TRUE(ConfModifiee);

    // Nothing selected any more: the key does nothing.
    Touche(f, VK_DELETE);
    EXPECT_EQ(ws.Journal, Textes{});
}

// ---------------------------------------------------------------- entry changed

// After the editor changed an entry, its rows show its new designation and weight at one decimal; the
// quantities, the other rows, the totals and the state stay.
TEST_F(ListesTest, ChangingAnEntryUpdatesItsRows) {
    Demarre();
    TFntrPrinc& f = F();
    Ajoute("Gourde", Sac());
    Ajoute("Réchaud", Sac());
    Ajoute("Gourde", Sac());
    TListItem* entete = Sac().Items().Insert(1);
    entete->SetImageIndex(ImgEnTete);
    Sac().Items().Item(0)->SubItems().Set(0, "2");
    ConfModifiee = false;
    const Textes totaux = TotauxSac();

    auto* e = static_cast<TElement*>(Sac().Items().Item(0)->Data);
    e->Poids = 6;
    e->Volume = 300;
    e->Designation = "Gourde 1 L";
    f.MajLignesElement(Sac(), e);
    EXPECT_EQ(Lignes(Sac()),
              (Textes{"Gourde 1 L|2|12.0|0.60", "[]", "Réchaud|1|1234|1.50", "Gourde 1 L|1|6.0|0.30"}));
    EXPECT_EQ(TotauxSac(), totaux);
    EXPECT_FALSE(ConfModifiee);
}

} // namespace
