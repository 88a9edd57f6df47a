// The catalogue tree as the user works it: the context menu and which entries it offers, moves by drag and
// drop, new categories, renaming in place, deleting, sorting; and what reaches Elements.txt each time.
#include "FenetreListes.h"

#include <algorithm>

#include "ui/Arborescence.h"
#include "ui/Bouffe.h"
#include "ui/FntrElement.h"

namespace {

using namespace listes;
namespace fs = std::filesystem;

constexpr auto Droit = TMouseButton::mbRight;
constexpr auto Gauche = TMouseButton::mbLeft;

class ArbreCommandesTest : public FenetreListes {
protected:
    using Ou = std::source_location;

    void SetUp() override {
        FenetreListes::SetUp();
        // eau is the base category; b holds an item and the sub-category bottes; a holds an item named a.
        // Lower-case names only: the order of a sort is then the same under any locale.
        TElement semoule{.Genre = 0,
                         .Id = 6,
                         .Designation = "semoule",
                         .Categorie = "Nourriture",
                         .Energie = 400,
                         .Glucides = 60,
                         .Lipides = 10,
                         .Proteines = 20,
                         .Poids = 100};
        semoule.Categorie = "nourriture";
        catalogue = {
            TElement{
                .Genre = 1, .Id = 1, .Designation = "gourde", .Categorie = "eau", .Poids = 5, .Volume = 250},
            TElement{
                .Genre = 1, .Id = 2, .Designation = "sac", .Categorie = "b", .Poids = 900, .Volume = 40000},
            TElement{
                .Genre = 1, .Id = 3, .Designation = "chaussures", .Categorie = "b/bottes", .Poids = 1200},
            TElement{
                .Genre = 1, .Id = 4, .Designation = "frontale", .Categorie = "x", .Poids = 80, .Volume = 100},
            TElement{.Genre = 1, .Id = 5, .Designation = "a", .Categorie = "a", .Poids = 10},
            semoule};
    }

    // Starts the program with every category open, so that every node has a row.
    void DemarreOuvert() {
        Demarre();
        Arbre().FullExpand();
    }
    TTreeView& Arbre() { return *F().Arborescence; }

    // The node whose path is chemin ("b/bottes").
    TTreeNode* N(const std::string& chemin) {
        for (TTreeNode* n : Arbre().Items().InOrder())
            if (CheminNoeud(n) == chemin) return n;
        ADD_FAILURE() << "no node " << chemin;
        return nullptr;
    }

    // A client point on the node's row, right of its indentation (the headless geometry: one row of
    // ItemHeight per shown node).
    TPoint Sur(const TTreeNode* n) {
        int ligne = 0;
        for (TTreeNode* m : Arbre().Items().InOrder()) {
            if (m == n) break;
            bool montre = true;
            for (TTreeNode* p = m->Parent(); p; p = p->Parent())
                montre = montre && p->Expanded();
            ligne += montre;
        }
        return {(n->Level() + 1) * Arbre().Indent + 4, ligne * Arbre().ItemHeight + Arbre().ItemHeight / 2};
    }
    TPoint Sur(const std::string& chemin) { return Sur(N(chemin)); }
    TPoint SousLesNoeuds() { return {30, (Arbre().Items().Count() + 3) * Arbre().ItemHeight}; }

    void Clic(TPoint p, TMouseButton b = Gauche) { ClicSouris(Arbre(), b, p.X, p.Y); }
    // A right click on the node, then the menu's entry.
    void Menu(const std::string& chemin, TMenuItem& entree) {
        Clic(Sur(chemin), Droit);
        ChoisitMenu(entree);
    }
    // The node pressed in the tree and dragged onto another point of it; gives whether it was accepted.
    bool Depose(const std::string& de, TPoint vers) {
        const TPoint p = Sur(de);
        SourisBas(Arbre(), Gauche, p.X, p.Y);
        return Glisse(Arbre(), Arbre(), vers.X, vers.Y);
    }

    // The entries of Elements.txt, as "category/designation", in the file's order.
    Textes Fichier() {
        Textes r;
        std::ifstream f(Chemin("Data/Elements.txt"), std::ios::binary);
        for (std::string ligne; std::getline(f, ligne);) {
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            TElement e;
            EXPECT_TRUE(LitLigneElement(e, ligne)) << ligne;
            r.push_back(e.Categorie + "/" + e.Designation);
        }
        return r;
    }
    // Runs the action and gives whether the catalogue was written meanwhile (each write makes a backup).
    bool Ecrit(const std::function<void()>& action) {
        const std::string bak = Chemin("Data/Elements.bak");
        fs::remove(bak);
        action();
        return fs::exists(bak);
    }

    // The texts of the node's children (the top level for "").
    Textes Enfants(const std::string& chemin) {
        Textes r;
        TTreeNode* n = chemin.empty() ? nullptr : N(chemin);
        const int c = n ? n->Count() : Arbre().Items().TopLevelCount();
        for (int i = 0; i < c; ++i)
            r.push_back((n ? n->Item(i) : Arbre().Items().TopLevelItem(i))->Text());
        return r;
    }

    // Every item node and every item row still shows its own entry: same designation, a live address.
    void LiensIntacts() {
        for (TTreeNode* n : Arbre().Items().InOrder()) {
            if (!n->Data) continue;
            const auto* e = static_cast<TElement*>(n->Data);
            ASSERT_GE(IndiceElement(e, Elements), 0) << n->Text();
            EXPECT_EQ(e->Designation, n->Text());
            EXPECT_EQ(CheminNoeud(n->Parent()), e->Categorie) << n->Text();
        }
        for (TListView* l : {&Sac(), &SurSoi()})
            for (int i = 0; i < l->Items().Count(); ++i) {
                const TListItem* r = l->Items().Item(i);
                if (!r->Data) continue;
                const auto* e = static_cast<TElement*>(r->Data);
                ASSERT_GE(IndiceElement(e, Elements), 0) << r->Caption();
                EXPECT_EQ(e->Designation, r->Caption());
            }
    }

    // Asks for a category name: the user types nom (none: Cancel).
    void Nom(std::optional<std::string> nom, Ou ou = Ou::current()) {
        ws.AttendSaisie("Nouvelle catégorie", "Nom de la catégorie", "", std::move(nom), ou);
    }
    void Avertit(const std::string& texte, Ou ou = Ou::current()) {
        ws.AttendMessage(texte, mtWarning, TMsgDlgButtons{mbOK}, mrOK, ou);
    }
};

// ---------------------------------------------------------------- the context menu

// Which entries the menu shows after a press, and whether a right click opens it.
TEST_F(ArbreCommandesTest, ThePressedNodeDecidesWhichMenuEntriesShow) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    const struct Cas {
        const char* nom;
        const char* noeud; // "" : below the rows; nullptr: anywhere in an emptied tree
        bool ajouter, sousCat, elem, renommer, suppr, modifier, ouvert;
    } cas[] = {
        {"first node", "eau", true, true, true, true, false, false, true},
        {"other category", "b/bottes", true, true, true, true, true, false, true},
        {"item", "x/frontale", false, true, true, false, true, true, true},
        {"below the rows keeps the last press's entries", "", false, true, true, false, true, true, false},
        {"empty tree", nullptr, true, false, false, false, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.noeud) f.Arborescence->Items().Clear();
        const int avant = ws.NombrePopups;
        const TPoint p = !c.noeud ? TPoint{30, 40} : *c.noeud ? Sur(c.noeud) : SousLesNoeuds();
        Clic(p, Droit);
        EXPECT_EQ(f.MenuAjouter->Visible(), c.ajouter);
        EXPECT_TRUE(f.MenuCat->Visible());
        EXPECT_EQ(f.MenuSousCat->Visible(), c.sousCat);
        EXPECT_EQ(f.MenuElem->Visible(), c.elem);
        EXPECT_EQ(f.MenuRenommer->Visible(), c.renommer);
        EXPECT_EQ(f.MenuSuppr->Visible(), c.suppr);
        EXPECT_EQ(f.MenuModifier->Visible(), c.modifier);
        EXPECT_EQ(ws.NombrePopups - avant, c.ouvert ? 1 : 0);
        // At rest the tree has no menu, and no pressed node once the menu opened.
        EXPECT_EQ(f.Arborescence->PopupMenu(), nullptr);
        if (c.ouvert) {
            EXPECT_EQ(ws.DernierPopup, f.PopupMenuCat);
            EXPECT_EQ(f.NoeudClic, nullptr);
            EXPECT_EQ(f.Arborescence->Selected(), c.noeud ? N(c.noeud) : nullptr);
        }
    }
}

// A left press marks the node's icon for its selected state; a right click leaves the pressed node
// selected even when another one was.
TEST_F(ArbreCommandesTest, ARightClickSelectsThePressedNodeForTheCommands) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    Clic(Sur("x/frontale"));
    EXPECT_EQ(N("x/frontale")->SelectedIndex(), ImgElement);
    EXPECT_EQ(N("b")->SelectedIndex(), -1);
    Clic(Sur("b"), Droit);
    EXPECT_EQ(f.Arborescence->Selections(), std::vector<TTreeNode*>{N("b")});
    EXPECT_EQ(N("b")->SelectedIndex(), ImgDossierOuvert);

    Nom("sacs à dos");
    ChoisitMenu(*f.MenuSousCat);
    EXPECT_EQ(Enfants("b"), (Textes{"sac", "bottes", "sacs à dos"}));
    EXPECT_EQ(Enfants("x"), Textes{"frontale"});
}

// ---------------------------------------------------------------- adding categories

// A new name is checked against its future siblings only; the node goes last, open, unsorted; nothing is
// written, since categories are not stored.
TEST_F(ArbreCommandesTest, ANewCategoryNameIsCheckedAgainstItsFutureSiblings) {
    catalogue = {TElement{.Genre = 1, .Id = 1, .Designation = "u", .Categorie = "a", .Poids = 1},
                 TElement{.Genre = 1, .Id = 2, .Designation = "v", .Categorie = "a/x", .Poids = 1},
                 TElement{.Genre = 1, .Id = 3, .Designation = "w", .Categorie = "c", .Poids = 1},
                 TElement{.Genre = 1, .Id = 4, .Designation = "y", .Categorie = "x", .Poids = 1}};
    DemarreOuvert();
    TFntrPrinc& f = F();
    const struct Cas {
        const char* noeud;
        bool sousCat;
        const char* nom;
        const char* parent; // where it lands; nullptr: refused
    } cas[] = {
        {"c", true, "x", "c"},                                 // c has a sibling x but no child x
        {"a", true, "x", nullptr},                             // a has a child x
        {"c", false, "x", nullptr},                            // c has a sibling x
        {"x", false, "x", nullptr},                            // the category itself bears it
        {"a/x", false, "x", nullptr},                          // among the children of a
        {"c", false, "w", ""},                                 // only a child of c bears it
        {"a/x", false, "z", "a"},     {"c", true, "   ", "c"}, // spaces are a name
        {"c", true, "p/q", "c"},                               // one node, "/" and all
        {"a", false, " a", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.noeud) + (c.sousCat ? " sub-category " : " category ") + c.nom);
        const std::string parent = c.parent ? c.parent : "";
        const Textes avant = Enfants(parent);
        Nom(c.nom);
        if (!c.parent) {
            Avertit("Ce nom existe déjà, veuillez en changer.");
            Nom(std::nullopt);
        }
        EXPECT_FALSE(Ecrit([&] { Menu(c.noeud, c.sousCat ? *f.MenuSousCat : *f.MenuCat); }));
        ws.VerifieFin();
        if (!c.parent) {
            EXPECT_EQ(f.NomRefuse, true);
            EXPECT_EQ(Arbre().Items().Count(), 8);
            continue;
        }
        Textes apres = avant;
        apres.push_back(c.nom);
        ASSERT_EQ(Enfants(parent), apres);
        TTreeNode* n = parent.empty() ? Arbre().Items().TopLevelItem(Arbre().Items().TopLevelCount() - 1)
                                      : N(parent)->GetLastChild();
        EXPECT_EQ(n->ImageIndex(), ImgDossierOuvert);
        EXPECT_EQ(n->Data, nullptr);
        n->Delete();
    }
}

// An empty name is asked again after a warning; Cancel at any point adds nothing; an item takes no
// category; an empty tree takes its first one without any check.
TEST_F(ArbreCommandesTest, EmptyNamesItemsAndTheEmptyTree) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    const int noeuds = Arbre().Items().Count();
    Nom("");
    Avertit("Veuiilez donner un nom à la nouvelle catégorie");
    Nom("");
    Avertit("Veuiilez donner un nom à la nouvelle catégorie");
    Nom(std::nullopt);
    Menu("x", *f.MenuCat);
    ws.VerifieFin();
    EXPECT_EQ(Arbre().Items().Count(), noeuds);

    // Reached without the menu (an item's menu hides "Ajouter ...").
    Clic(Sur("x/frontale"));
    Avertit("Il n'est pas possible d'ajouter une catégorie à un élément.");
    f.ActionSousCat->Execute();
    Avertit("Il n'est pas possible d'ajouter un élément à un élément.");
    f.ActionElem->Execute();
    ws.VerifieFin();
    EXPECT_EQ(Arbre().Items().Count(), noeuds);

    Arbre().Items().Clear();
    Nom("");
    Avertit("Veuiilez donner un nom à la nouvelle catégorie");
    Nom("Divers");
    Clic({30, 40}, Droit);
    EXPECT_FALSE(Ecrit([&] { ChoisitMenu(*f.MenuCat); }));
    ASSERT_EQ(Enfants(""), Textes{"Divers"});
    EXPECT_EQ(Arbre().Items().TopLevelItem(0)->ImageIndex(), ImgDossierOuvert);
}

// ---------------------------------------------------------------- renaming in place

TEST_F(ArbreCommandesTest, RenamingACategoryRewritesThePathsBelowIt) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    Menu("b", *f.MenuRenommer);
    EXPECT_EQ(f.AncienNom, "b");
    ASSERT_EQ(Arbre().EditingNode(), N("b"));
    EXPECT_TRUE(Ecrit([&] { FinEditionNoeud(Arbre(), "sacs"); }));
    EXPECT_EQ(Elements[1].Categorie, "sacs");
    EXPECT_EQ(Elements[2].Categorie, "sacs/bottes");
    // Written before the node takes its new name, which then sorts the whole tree.
    EXPECT_EQ(Fichier(), (Textes{"eau/gourde", "sacs/sac", "sacs/bottes/chaussures", "x/frontale", "a/a",
                                 "nourriture/semoule"}));
    EXPECT_EQ(Enfants(""), (Textes{"a", "eau", "nourriture", "sacs", "x"}));
    EXPECT_EQ(Enfants("sacs"), (Textes{"bottes", "sac"}));
    LiensIntacts();
}

// What a confirmed or cancelled in-place edit leaves, and whether the catalogue is written.
TEST_F(ArbreCommandesTest, InPlaceRenameCases) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    // An empty category beside bottes.
    Nom("vide");
    Menu("b/bottes", *f.MenuCat);
    const struct Cas {
        const char* nom;
        const char* noeud;
        const char* texte;
        bool annule, refuse;
        const char* devient; // the node's path afterwards
        bool ecrit;
    } cas[] = {
        {"the same name", "b/bottes", "bottes", false, true, "b/bottes", false},
        {"a sibling's name", "b/bottes", "sac", false, true, "b/bottes", false},
        {"cancelled", "b/bottes", "autre", true, false, "b/bottes", false},
        {"no item below", "b/vide", "pluie", false, false, "b/pluie", false},
        {"empty name", "b/bottes", "", false, false, "b/", true},
        {"with a slash", "x", "x/y", false, false, "x/y", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Menu(c.noeud, *f.MenuRenommer);
        if (c.refuse) Avertit("Ce nom existe déjà, veuillez en changer.");
        EXPECT_EQ(Ecrit([&] { FinEditionNoeud(Arbre(), c.texte, c.annule); }), c.ecrit);
        ws.VerifieFin();
        EXPECT_NE(N(c.devient), nullptr);
        LiensIntacts();
    }
    EXPECT_EQ(Elements[2].Categorie, "b/");
    EXPECT_EQ(Elements[3].Categorie, "x/y");
}

// ---------------------------------------------------------------- moves

// Where a dropped node lands, the paths its entries take, and the catalogue written on every drop.
TEST_F(ArbreCommandesTest, DroppedNodesCarryTheirEntriesToTheirNewPlace) {
    const struct Cas {
        const char* nom;
        const char* de;
        const char* vers;
        Textes parent; // the new parent's path, then its children
        Textes fichier;
    } cas[] = {
        {"item onto an item of another category: just before it",
         "eau/gourde",
         "x/frontale",
         {"x", "gourde", "frontale"},
         {"b/sac", "b/bottes/chaussures", "x/gourde", "x/frontale", "a/a", "nourriture/semoule"}},
        {"item onto a category: its first child",
         "x/frontale",
         "b",
         {"b", "frontale", "sac", "bottes"},
         {"eau/gourde", "b/frontale", "b/sac", "b/bottes/chaussures", "a/a", "nourriture/semoule"}},
        {"an item named as its category",
         "a/a",
         "x",
         {"x", "a", "frontale"},
         {"eau/gourde", "b/sac", "b/bottes/chaussures", "x/a", "x/frontale", "nourriture/semoule"}},
        {"a category with its sub-category",
         "b",
         "x",
         {"x", "b", "frontale"},
         {"eau/gourde", "x/b/sac", "x/b/bottes/chaussures", "x/frontale", "a/a", "nourriture/semoule"}},
        {"a category onto an item: before it, among its siblings",
         "b/bottes",
         "x/frontale",
         {"x", "bottes", "frontale"},
         {"eau/gourde", "b/sac", "x/bottes/chaussures", "x/frontale", "a/a", "nourriture/semoule"}},
        {"a category onto itself",
         "b",
         "b",
         {"", "eau", "b", "x", "a", "nourriture"},
         {"eau/gourde", "b/sac", "b/bottes/chaussures", "x/frontale", "a/a", "nourriture/semoule"}},
        {"a category onto a node below it",
         "b",
         "b/bottes/chaussures",
         {"b", "sac", "bottes"},
         {"eau/gourde", "b/sac", "b/bottes/chaussures", "x/frontale", "a/a", "nourriture/semoule"}},
    };
    DemarreOuvert();
    const std::vector<TElement> depart = Elements;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre().Items().Clear();
        Elements = depart;
        F().RemplitArborescence();
        Arbre().FullExpand();
        EXPECT_TRUE(Ecrit([&] { EXPECT_TRUE(Depose(c.de, Sur(c.vers))); }));
        EXPECT_EQ(Enfants(c.parent[0]), Textes(c.parent.begin() + 1, c.parent.end()));
        EXPECT_EQ(Fichier(), c.fichier);
        LiensIntacts();
    }
}

// Only a node pressed in the tree moves, onto a node: a drag over empty space, a list's row, another
// control are refused; the rows keep their entries through a move.
TEST_F(ArbreCommandesTest, OnlyANodeDraggedOntoANodeIsAccepted) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    Ajoute("gourde", Sac());
    Ajoute("chaussures", SurSoi());
    EXPECT_FALSE(Depose("x/frontale", SousLesNoeuds()));
    const TPoint ligne = SurLigne(Sac(), 0);
    SourisBas(Sac(), Gauche, ligne.X, ligne.Y);
    for (TPoint p : {Sur("b"), Sur("eau/gourde"), SousLesNoeuds()})
        EXPECT_FALSE(Glisse(Sac(), Arbre(), p.X, p.Y));
    EXPECT_FALSE(Glisse(*f.edTotPSa, Arbre(), Sur("b").X, Sur("b").Y));

    // With several nodes selected, only the pressed one moves.
    Clic(Sur("a/a"));
    ClicSouris(Arbre(), Gauche, Sur("b").X, Sur("b").Y, ssCtrl);
    const TPoint frontale = Sur("x/frontale");
    SourisBas(Arbre(), Gauche, frontale.X, frontale.Y, ssCtrl);
    EXPECT_EQ(Arbre().SelectionCount(), 3);
    EXPECT_TRUE(Glisse(Arbre(), Arbre(), Sur("eau").X, Sur("eau").Y));
    EXPECT_EQ(Enfants("eau"), (Textes{"frontale", "gourde"}));
    EXPECT_EQ(Enfants("a"), Textes{"a"});
    EXPECT_EQ(Enfants("b"), (Textes{"sac", "bottes"}));
    EXPECT_EQ(Lignes(Sac()), (Textes{"gourde|1| 5|0.25"}));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"chaussures|1|1200|0.00"}));
    LiensIntacts();
    // A tree node still reaches the lists.
    EXPECT_TRUE(DepuisArbre("frontale", Sac(), SousLignes(Sac())));
}

// ---------------------------------------------------------------- deleting

const std::string Attention = "L'élément que voulez supprimer est utilisé dans la configuration actuelle.\n\r"
                              "Si vous le supprimez, il sera aussi supprimé dans la configuration.\n\r\n\r";

// The entry's three rows go, and no other; totals, food summary, photo, catalogue and links follow.
TEST_F(ArbreCommandesTest, DeletingAnEntryRemovesItsRowsAndItsPhoto) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    for (const char* n : {"semoule", "gourde", "semoule"})
        Ajoute(n, Sac());
    Ajoute("semoule", SurSoi());
    Ajoute("frontale", SurSoi());
    fs::create_directories(Chemin("Data/Img"));
    for (const char* photo : {"Data/Img/El6.jpg", "Data/Img/El1.jpg"})
        std::ofstream(Chemin(photo)) << "jpeg";
    ConfModifiee = false;
    ASSERT_TRUE(f.WBouffe->Visible());

    Clic(Sur("nourriture/semoule"));
    ws.AttendMessage(Attention + "Voulez-vous réellement supprimer cet élément ?", mtWarning, mbYesNo, mrYes);
    EXPECT_TRUE(Ecrit([&] { Touche(f, VK_DELETE); }));
    EXPECT_EQ(Lignes(Sac()), (Textes{"gourde|1| 5|0.25"}));
    EXPECT_EQ(Lignes(SurSoi()), (Textes{"frontale|1|80|0.10"}));
    EXPECT_EQ(TotauxSac(), (Textes{"5", "0.25"}));
    EXPECT_EQ(TotauxSurSoi(), (Textes{"80", "0.10"}));
    EXPECT_FALSE(f.WBouffe->Visible());
    EXPECT_EQ(ValBouffe[0].PoidsAlim, 0);
    EXPECT_TRUE(ConfModifiee);
    EXPECT_FALSE(fs::exists(Chemin("Data/Img/El6.jpg")));
    EXPECT_TRUE(fs::exists(Chemin("Data/Img/El1.jpg")));
    EXPECT_EQ(Elements.size(), 5u);
    EXPECT_TRUE(std::none_of(Elements.begin(), Elements.end(), [](const TElement& e) { return e.Id == 6; }));
    EXPECT_EQ(Enfants("nourriture"), Textes{});
    EXPECT_EQ(Fichier(), (Textes{"eau/gourde", "b/sac", "b/bottes/chaussures", "x/frontale", "a/a"}));
    LiensIntacts();

    // Rebuilding the tree from the catalogue does not bring it back.
    Arbre().Items().Clear();
    f.RemplitArborescence();
    EXPECT_EQ(Enfants(""), (Textes{"eau", "b", "x", "a"}));
}

// An entry used by no row is asked for without the warning, and still marks the configuration modified;
// No changes nothing; an empty category is asked for as a category.
TEST_F(ArbreCommandesTest, DeletingUnusedEntriesAndEmptyCategories) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    ConfModifiee = false;
    ws.AttendMessage("Voulez-vous réellement supprimer cet élément ?", mtWarning, mbYesNo, mrNo);
    EXPECT_FALSE(Ecrit([&] { Menu("x/frontale", *f.MenuSuppr); }));
    EXPECT_EQ(Elements.size(), 6u);
    EXPECT_FALSE(ConfModifiee);

    ws.AttendMessage("Voulez-vous réellement supprimer cet élément ?", mtWarning, mbYesNo, mrYes);
    EXPECT_TRUE(Ecrit([&] { Menu("x/frontale", *f.MenuSuppr); }));
    EXPECT_TRUE(ConfModifiee);
    EXPECT_EQ(Enfants("x"), Textes{});

    ConfModifiee = false;
    ws.AttendMessage("Voulez-vous réellement supprimer cette catégorie ?", mtWarning, mbYesNo, mrYes);
    EXPECT_TRUE(Ecrit([&] { Menu("x", *f.MenuSuppr); }));
    EXPECT_FALSE(ConfModifiee);
    EXPECT_EQ(Enfants(""), (Textes{"eau", "b", "a", "nourriture"}));
    EXPECT_EQ(Elements.size(), 5u);
    LiensIntacts();
}

// The base category, and a category that is not empty (even of an empty sub-category), stay.
TEST_F(ArbreCommandesTest, DeletionsThatAreRefused) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    Nom("vide");
    Menu("x", *f.MenuCat);
    Nom("sous");
    Menu("vide", *f.MenuSousCat);
    const struct Cas {
        const char* noeud;
        const char* message;
    } cas[] = {
        {"eau", "Il n'est pas possible de supprimer la catégorie de base."},
        {"vide", "Il n'est pas possible de supprimer une catégorie non vide."},
        {"b", "Il n'est pas possible de supprimer une catégorie non vide."},
    };
    const int noeuds = Arbre().Items().Count();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.noeud);
        Clic(Sur(c.noeud));
        Avertit(c.message);
        EXPECT_FALSE(Ecrit([&] { Touche(f, VK_DELETE); }));
        ws.VerifieFin();
    }
    EXPECT_EQ(Arbre().Items().Count(), noeuds);
}

// After an import two entries can share one Id, and so one photo: it goes with the last of them only.
TEST_F(ArbreCommandesTest, ASharedPhotoStaysUntilItsLastEntryGoes) {
    catalogue = {
        TElement{.Genre = 1, .Id = 1, .Designation = "gourde", .Categorie = "eau", .Poids = 5, .Volume = 250},
        TElement{
            .Genre = 1, .Id = 7, .Designation = "frontale", .Categorie = "x", .Poids = 80, .Volume = 100},
        TElement{.Genre = 1, .Id = 7, .Designation = "lampe", .Categorie = "x", .Poids = 90, .Volume = 100}};
    DemarreOuvert();
    TFntrPrinc& f = F();
    fs::create_directories(Chemin("Data/Img"));
    const std::string photo = Chemin("Data/Img/El7.jpg");
    std::ofstream(photo) << "jpeg";
    ws.AttendMessage("Voulez-vous réellement supprimer cet élément ?", mtWarning, mbYesNo, mrYes);
    Menu("x/lampe", *f.MenuSuppr);
    EXPECT_TRUE(fs::exists(photo));
    EXPECT_EQ(Fichier(), (Textes{"eau/gourde", "x/frontale"}));
    ws.AttendMessage("Voulez-vous réellement supprimer cet élément ?", mtWarning, mbYesNo, mrYes);
    Menu("x/frontale", *f.MenuSuppr);
    EXPECT_FALSE(fs::exists(photo));
}

// ---------------------------------------------------------------- sorting

TEST_F(ArbreCommandesTest, SortingWritesTheEntriesInSortedOrder) {
    DemarreOuvert();
    TFntrPrinc& f = F();
    EXPECT_TRUE(Ecrit([&] { Clique(*f.TriAlpha); }));
    EXPECT_EQ(Enfants(""), (Textes{"a", "b", "eau", "nourriture", "x"}));
    EXPECT_EQ(Enfants("b"), (Textes{"bottes", "sac"}));
    EXPECT_EQ(Fichier(), (Textes{"a/a", "b/bottes/chaussures", "b/sac", "eau/gourde", "nourriture/semoule",
                                 "x/frontale"}));
    // The first category in sorted order is now the base category.
    Clic(Sur("a"), Droit);
    EXPECT_FALSE(f.MenuSuppr->Visible());
}

} // namespace
