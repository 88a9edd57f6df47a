// Actions and the controls bound to them; shortcuts in list order; menus.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "toolkit/ActnList.h"
#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Menus.h"

namespace {

using ActionsTest = TestFenetres;

// Binding copies the action's caption, hint, image index and shortcut to a menu item and a tool
// button, unless the client was given a caption of its own. Later changes of the action's Enabled
// and Caption reach the clients the same way.
TEST_F(ActionsTest, ClientsFollowTheirAction) {
    TForm f;
    auto& liste = f.AddComponent<TActionList>("ActionList");
    TAction& a = liste.Add("ActionExportElem");
    a.SetCaption("ActionExportElem");
    a.SetHint("Exporte");
    a.SetImageIndex(18);
    a.SetShortCut(ShortCut(VK_F1));
    auto& menu = f.AddComponent<TMainMenu>("MainMenu");
    TMenuItem& fichier = menu.Items().Add("MenuFichier", "Fichier");
    TMenuItem& lie = fichier.Add("MenuLie");
    lie.SetAction(&a);
    // A caption of its own, given before or after binding, stays.
    TMenuItem& propre = fichier.Add("MenuExportElem");
    propre.SetAction(&a);
    propre.SetCaption("Exporter des éléments");
    TMenuItem& avant = fichier.Add("MenuAvant", "Avant");
    avant.SetAction(&a);
    auto& barre = f.Add<TToolBar>("Barre");
    auto& bouton = barre.Add<TToolButton>("ToolExport");
    bouton.SetAction(&a);

    EXPECT_EQ(lie.Caption(), "ActionExportElem");
    EXPECT_EQ(lie.ImageIndex(), 18);
    EXPECT_EQ(lie.Hint(), "Exporte");
    EXPECT_EQ(lie.ShortCut(), ShortCut(VK_F1));
    EXPECT_EQ(propre.Caption(), "Exporter des éléments");
    EXPECT_EQ(avant.Caption(), "Avant");
    EXPECT_EQ(bouton.ImageIndex(), 18);
    EXPECT_EQ(bouton.Hint(), "Exporte");

    // Disabling the action disables every client tested here, including the item with its own
    // caption.
    a.SetEnabled(false);
    EXPECT_FALSE(lie.Enabled());
    EXPECT_FALSE(propre.Enabled());
    EXPECT_FALSE(bouton.Enabled());
    a.SetCaption("Nouveau");
    EXPECT_EQ(lie.Caption(), "Nouveau");
    EXPECT_EQ(propre.Caption(), "Exporter des éléments");
    // A direct change of the item stays until the action's property changes again.
    lie.SetVisible(false);
    a.SetEnabled(true);
    EXPECT_FALSE(lie.Visible());
    EXPECT_TRUE(lie.Enabled());
    a.SetVisible(false);
    // Hiding and then showing the action is a change of its property, so it overrides the item's
    // own hiding.
    a.SetVisible(true);
    EXPECT_TRUE(lie.Visible());
}

// Whichever client is used, the handler receives the action as sender, not the menu item or the
// button.
TEST_F(ActionsTest, ClickingAClientExecutesItsActionWithTheActionAsSender) {
    TForm f;
    auto& liste = f.AddComponent<TActionList>("ActionList");
    TAction& a = liste.Add("ActionLitConf");
    std::vector<TObject*> senders;
    a.OnExecute = [&](TObject* s) { senders.push_back(s); };
    auto& menu = f.AddComponent<TMainMenu>("MainMenu");
    TMenuItem& item = menu.Items().Add("MenuFichier", "Fichier").Add("MenuLitConf");
    item.SetAction(&a);
    auto& barre = f.Add<TToolBar>("Barre");
    auto& outil = barre.Add<TToolButton>("ToolCharger");
    outil.SetAction(&a);
    auto& bouton = f.Add<TButton>("Bouton");
    bouton.SetAction(&a);
    ChoisitMenu(item);
    Clique(outil);
    Clique(bouton);
    EXPECT_EQ(senders, (std::vector<TObject*>{&a, &a, &a}));
    // Once the action is disabled, Execute returns false without running the handler, and its
    // clients are disabled too. The helpers then report a non-fatal failure naming an unreachable
    // control, which EXPECT_NONFATAL_FAILURE absorbs, so senders stays at 3.
    a.SetEnabled(false);
    EXPECT_FALSE(a.Execute());
    EXPECT_NONFATAL_FAILURE(ChoisitMenu(item), "caché ou désactivé");
    EXPECT_NONFATAL_FAILURE(Clique(outil), "caché ou désactivé");
    EXPECT_EQ(senders.size(), 3u);
}

// Both later actions share Delete; IsShortCut runs the first enabled one in list order and answers
// whether any ran.
TEST_F(ActionsTest, ShortCutRunsTheFirstEnabledActionInListOrder) {
    TForm f;
    auto& liste = f.AddComponent<TActionList>("ActionList");
    std::vector<std::string> runs;
    for (const char* nom : {"ActionEditer", "ActionSupprimer", "ActionSuppr"}) {
        TAction& a = liste.Add(nom);
        a.OnExecute = [&runs, nom](TObject*) { runs.push_back(nom); };
    }
    liste.Item(1)->SetShortCut(ShortCut(VK_DELETE));
    liste.Item(2)->SetShortCut(ShortCut(VK_DELETE));
    EXPECT_TRUE(liste.IsShortCut(ShortCut(VK_DELETE)));
    // Ctrl+Delete is a different shortcut, so it matches none and nothing runs.
    EXPECT_FALSE(liste.IsShortCut(ShortCut(VK_DELETE, ssCtrl)));
    // Trace: the first Delete ran ActionSupprimer. With that action disabled, ActionSuppr runs;
    // with both disabled nothing matches, so runs ends with two names.
    liste.Item(1)->SetEnabled(false);
    EXPECT_TRUE(liste.IsShortCut(ShortCut(VK_DELETE)));
    liste.Item(2)->SetEnabled(false);
    EXPECT_FALSE(liste.IsShortCut(ShortCut(VK_DELETE)));
    EXPECT_EQ(runs, (std::vector<std::string>{"ActionSupprimer", "ActionSuppr"}));
}

TEST_F(ActionsTest, PopupMenuOpensAfterARightClickAndRunsOnPopupFirst) {
    TForm f;
    auto& popup = f.AddComponent<TPopupMenu>("PopupMenuListe");
    TMenuItem& item = popup.Items().Add("MenuQuantite", "Quantité");
    std::vector<std::string> trace;
    popup.OnPopup = [&](TObject* s) {
        EXPECT_EQ(s, &popup);
        trace.push_back("popup");
    };
    item.OnClick = [&](TObject*) { trace.push_back("click"); };
    auto& p = f.Add<TPanel>("Panel");
    p.OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        trace.push_back("up");
        if (b == TMouseButton::mbRight) p.SetPopupMenu(&popup); // attached on release, as the program does
    };
    // A left click only records up: no popup menu is attached yet, so none opens.
    ClicSouris(p, TMouseButton::mbLeft, 3, 4);
    EXPECT_EQ(ws.NombrePopups, 0);
    // On the right release, OnMouseUp attaches the menu before the helper looks for it. The menu
    // therefore opens at the client point given and remembers the panel as its PopupComponent.
    ClicSouris(p, TMouseButton::mbRight, 3, 4);
    ASSERT_EQ(ws.DernierPopup, &popup);
    EXPECT_EQ(ws.PositionPopup, (TPoint{3, 4}));
    EXPECT_EQ(popup.PopupComponent, &p);
    ChoisitMenu(item);
    // OnPopup ran when the menu opened, before the item's click.
    EXPECT_EQ(trace, (std::vector<std::string>{"up", "up", "popup", "click"}));
    // An item hidden by OnPopup cannot be chosen.
    item.SetVisible(false);
    EXPECT_NONFATAL_FAILURE(ChoisitMenu(item), "caché ou désactivé");
}

// A plain TEST with no widget set. A separator takes an index of its own, so Quitter is at 2, and
// Find reaches an item nested under Fichier by name.
TEST(MenusTest, SeparatorsAndSearch) {
    TMainMenu m;
    TMenuItem& fichier = m.Items().Add("MenuFichier", "Fichier");
    fichier.Add("MenuImportElem", "Importer");
    fichier.AddSeparator();
    TMenuItem& q = fichier.Add("MenuQuitter", "Quitter");
    EXPECT_TRUE(fichier[1]->IsLine());
    EXPECT_EQ(m.Items().Find("MenuQuitter"), &q);
    EXPECT_EQ(q.Parent(), &fichier);
    EXPECT_EQ(q.Menu(), &m);
    EXPECT_EQ(fichier.IndexOf(&q), 2);
}

} // namespace
