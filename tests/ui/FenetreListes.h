#pragma once
// The main window started on a small catalogue, with helpers to act on its two configuration lists as
// the user does: drops from the tree, presses, right clicks, drags between rows.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Headless.h"

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"
#include "ui/QteMat.h"

namespace listes {

using Textes = std::vector<std::string>;

// The rows of a list: "caption|quantity|weight|volume" for an item row, "[title]" for a header row.
inline Textes Lignes(const TListView& l) {
    Textes r;
    for (int i = 0; i < l.Items().Count(); ++i) {
        const TListItem* it = l.Items().Item(i);
        if (!it->Data) {
            r.push_back("[" + it->Caption() + "]");
            continue;
        }
        std::string s = it->Caption();
        for (const std::string& t : it->SubItems().All())
            s += "|" + t;
        r.push_back(s);
    }
    return r;
}

// A small catalogue of four entries in four categories: a tent, a stove, a food bar and a jacket.
inline std::vector<TElement> QuatreAffaires() {
    return {
        TElement{
            .Genre = 1, .Id = 11, .Designation = "Tente", .Categorie = "Abri", .Poids = 1290, .Volume = 3500},
        TElement{.Genre = 1,
                 .Id = 22,
                 .Designation = "Réchaud",
                 .Categorie = "Cuisine",
                 .Poids = 80,
                 .Volume = 400},
        TElement{.Genre = 0,
                 .Id = 33,
                 .Designation = "Barre",
                 .Categorie = "Nourriture",
                 .Energie = 400,
                 .Glucides = 60,
                 .Lipides = 10,
                 .Proteines = 20,
                 .Poids = 50},
        TElement{.Genre = 1,
                 .Id = 44,
                 .Designation = "Veste",
                 .Categorie = "Vêtements",
                 .Poids = 350,
                 .Volume = 2000}};
}

class FenetreListes : public TestFenetres {
protected:
    // The entries of the catalogue written beside the executable before start-up.
    std::vector<TElement> catalogue{
        TElement{.Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250},
        TElement{.Genre = 1,
                 .Id = 2,
                 .Designation = "Réchaud",
                 .Categorie = "Cuisine",
                 .Poids = 1234.5L,
                 .Volume = 1499},
        TElement{
            .Genre = 1, .Id = 3, .Designation = "Popote", .Categorie = "Cuisine", .Poids = 0.6L, .Volume = 4},
        TElement{.Genre = 1, .Id = 4, .Designation = "Veste", .Categorie = "Vêtements", .Poids = 2.5L},
        TElement{.Genre = 1, .Id = 5, .Designation = "Bonnet", .Categorie = "Vêtements", .Poids = 3.5L},
        TElement{.Genre = 0,
                 .Id = 6,
                 .Designation = "Semoule",
                 .Categorie = "Nourriture",
                 .Energie = 400,
                 .Glucides = 60,
                 .Lipides = 10,
                 .Proteines = 20,
                 .Poids = 100},
    };

    void SetUp() override {
        TestFenetres::SetUp();
        sepAvant_ = SepDecimal();
        Elements.clear();
        SimuleCheminExecutable(Chemin("randosac"));
    }
    void TearDown() override {
        TestFenetres::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
        FixeSepDecimal(sepAvant_);
    }

    // Writes the catalogue and runs the program body up to its event loop.
    void Demarre() {
        std::filesystem::create_directories(Chemin("Data"));
        {
            std::ofstream f(Chemin("Data/Elements.txt"), std::ios::binary);
            for (const TElement& e : catalogue)
                f << LigneElement(e) << "\r\n";
        }
        ASSERT_EQ(CorpsProgramme(), 0);
        ASSERT_NE(FntrPrinc, nullptr);
    }

    TFntrPrinc& F() { return *FntrPrinc; }
    TListView& Sac() { return *F().ListeSac; }
    TListView& SurSoi() { return *F().ListeSurSoi; }

    TTreeNode* Noeud(const std::string& texte) {
        for (TTreeNode* n : F().Arborescence->Items().InOrder())
            if (n->Text() == texte) return n;
        ADD_FAILURE() << "no node " << texte;
        return nullptr;
    }

    // A client point on row i of the list (the headless geometry); i at or past the end: below the rows.
    static TPoint SurLigne(const TListView& l, int i) {
        return {10, l.HeaderHeight + i * l.RowHeight + l.RowHeight / 2};
    }
    static TPoint SousLignes(const TListView& l) { return SurLigne(l, l.Items().Count() + 2); }

    // The tree's node is selected, then dragged onto the list at the point; gives whether it was accepted.
    bool DepuisArbre(const std::string& noeud, TListView& l, TPoint p) {
        F().Arborescence->SetSelected(Noeud(noeud));
        return Glisse(*F().Arborescence, l, p.X, p.Y);
    }
    // Appends the entry's row to the list, as a drop below the rows.
    void Ajoute(const std::string& noeud, TListView& l) { ASSERT_TRUE(DepuisArbre(noeud, l, SousLignes(l))); }

    // A left press on row i (or beside the rows), which starts a drag when the mouse moves on.
    void Presse(TListView& l, TPoint p) { SourisBas(l, TMouseButton::mbLeft, p.X, p.Y); }
    // The row pressed in source dragged onto target at the point; gives whether it was accepted.
    bool Deplace(TListView& source, TPoint depart, TListView& cible, TPoint arrivee) {
        Presse(source, depart);
        return Glisse(source, cible, arrivee.X, arrivee.Y);
    }
    // A right click at the point: press, release, and the menu if one opens.
    void ClicDroit(TListView& l, TPoint p) { ClicSouris(l, TMouseButton::mbRight, p.X, p.Y); }

    // Whether the five commands that need rows are enabled, all alike; fails when they differ.
    bool CommandesActives() {
        TFntrPrinc& f = F();
        const bool r = f.ActionFusionner->Enabled();
        for (TAction* a : {f.ActionEnrgConfSous, f.ActionEnrgConf, f.ActionPrevisu, f.ActionImprimer})
            EXPECT_EQ(a->Enabled(), r) << a->Name;
        return r;
    }

    Textes TotauxSac() { return {F().edTotPSa->Text(), F().edTotVSa->Text()}; }
    Textes TotauxSurSoi() { return {F().edTotPSo->Text(), F().edTotVSo->Text()}; }

private:
    char sepAvant_ = '.';
};

} // namespace listes
