// The configuration lists: rows, drag and drop, quantities, headers, deletion; totals and state.
#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "runtime/Nombres.h"
#include "ui/Bouffe.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"
#include "ui/QteMat.h"

namespace {

// Whether the row is still one of the list's rows; the row may have been freed since it was noted, so
// only its address is compared.
bool EstLigneDe(const TListView& liste, const TListItem* ligne) {
    if (!ligne) return false;
    for (int i = 0; i < liste.Items().Count(); ++i)
        if (liste.Items()[i] == ligne) return true;
    return false;
}

// The weight and volume texts of an item row for a quantity, with one decimal of grams.
void TextesQuantite(TListItem& ligne, const TElement& e, long double q) {
    auto& s = ligne.SubItems();
    while (s.Count() < 3)
        s.Add("");
    s.Set(1, FormatReel("%.1f", e.Poids * q));
    s.Set(2, FormatReel("%.2f", e.Volume * q / 1000));
}

} // namespace

// ---------------------------------------------------------------- pressing, selecting, popup menu

void TFntrPrinc::ListeSacMouseDown(TObject* Sender, TMouseButton /*Button*/, TShiftState /*Shift*/, int X,
                                   int Y) {
    auto* liste = dynamic_cast<TListView*>(Sender);
    if (!liste) return;
    ItemClic = liste->GetItemAt(X, Y);
    ListeCourante = ItemClic ? liste : nullptr;
}

void TFntrPrinc::ListeSacSelectItem(TObject* /*Sender*/, TListItem* Item, bool /*Selected*/) {
    ItemClic = Item;
}

void TFntrPrinc::ListeSacMouseUp(TObject* Sender, TMouseButton Button, TShiftState /*Shift*/, int /*X*/,
                                 int /*Y*/) {
    auto* liste = dynamic_cast<TListView*>(Sender);
    if (!liste || Button != TMouseButton::mbRight || !ItemClic) return;
    liste->SetPopupMenu(PopupMenuListe);
    // Clearing the selection reports the row left; the menu is for the row right-clicked.
    TListItem* clic = ItemClic;
    liste->ClearSelection();
    ItemClic = clic;
    ListeCourante = liste;
}

void TFntrPrinc::PopupMenuListePopup(TObject* /*Sender*/) {
    if (ListeCourante && EstLigneDe(*ListeCourante, ItemClic)) ListeCourante->SetSelected(ItemClic);
    ItemClic = nullptr;
    // Attached for this one opening only.
    ListeSac->SetPopupMenu(nullptr);
    ListeSurSoi->SetPopupMenu(nullptr);
}

// ---------------------------------------------------------------- drag and drop

void TFntrPrinc::ListeSacDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState /*State*/,
                                  bool& Accept) {
    Accept = false;
    auto* cible = dynamic_cast<TListView*>(Sender);
    if (!cible) return;
    if (Source == Arborescence) {
        TTreeNode* n = Arborescence->Selected();
        Accept = n && n->ImageIndex() == ImgElement;
    }
    ItemCible = cible->GetItemAt(X, Y);
    auto* source = dynamic_cast<TListView*>(Source);
    if ((source != ListeSac && source != ListeSurSoi) || !EstLigneDe(*source, ItemClic)) return;
    if (source != cible)
        Accept = true;
    else if (cible->Items().Count() == 1)
        Accept = false;
    else if (ItemClic->Index() == cible->Items().Count() - 1)
        // The last row has nowhere to go below the rows, nor on itself.
        Accept = ItemCible && ItemCible != ItemClic;
    else
        Accept = true;
}

void TFntrPrinc::ListeSacDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    auto* cible = dynamic_cast<TListView*>(Sender);
    if (!cible) return;
    auto* source = dynamic_cast<TListView*>(Source);
    TListItem* dessous = cible->GetItemAt(X, Y);
    auto nouvelle = [&] { return dessous ? cible->Items().Insert(dessous->Index()) : cible->Items().Add(); };

    if (Source == Arborescence) {
        TTreeNode* n = Arborescence->Selected();
        auto* e = n ? static_cast<TElement*>(n->Data) : nullptr;
        if (e && n->ImageIndex() == ImgElement) {
            ListeCourante = cible;
            TListItem* ligne = nouvelle();
            ligne->SetCaption(n->Text());
            ligne->Data = e;
            ligne->SubItems().Add("1");
            ligne->SubItems().Add(FormatReel("%2.f", e->Poids));
            ligne->SubItems().Add(FormatReel("%.2f", e->Volume / 1000.0L));
            CalculeTotauxListe(*cible);
        }
    } else if ((source == ListeSac || source == ListeSurSoi) && EstLigneDe(*source, ItemClic)) {
        ListeCourante = cible;
        TListItem* ligne = nouvelle();
        ligne->SetCaption(ItemClic->Caption());
        ligne->Data = ItemClic->Data;
        ligne->SetImageIndex(ItemClic->ImageIndex());
        for (const std::string& s : ItemClic->SubItems().All())
            ligne->SubItems().Add(s);
        if (ItemCible == ItemClic) ItemCible = nullptr;
        ItemClic->Delete();
        ItemClic = nullptr;
        CalculeTotauxListes();
    }
    MarqueModification();
}

// ---------------------------------------------------------------- list commands

void TFntrPrinc::ActionQuantiteExecute(TObject* /*Sender*/) {
    if (!ListeCourante) return;
    TListItem* r = ListeCourante->Selected();
    auto* e = r ? static_cast<TElement*>(r->Data) : nullptr;
    if (!e) return;

    // Over the row's quantity column, in the main window's client coordinates.
    int x = r->Left() + (ListeCourante->Columns.empty() ? 0 : ListeCourante->Columns[0].Width) +
            ScrollBox4->Left();
    if (ListeCourante == ListeSurSoi) x += ScrollBox3->Left();
    const int y = r->Top() + ScrollBox4->Top() + Config->Height() + BarreOutils->Height() + 22;
    const TPoint p = ClientToScreen({x, y});
    FntrQte->SetBounds(p.X, p.Y, FntrQte->Width(), FntrQte->Height());

    const std::string ancien = r->SubItems().Count() > 0 ? r->SubItems()[0] : std::string();
    FntrQte->edQte->SetText(ancien);
    FntrQte->SetActiveControl(FntrQte->edQte);
    if (FntrQte->ShowModal() != mrOK) return;
    const std::string texte = FntrQte->edQte->Text();
    if (texte == ancien) return;

    const long double q = QuantiteTexte(texte); // the dialog lets no other text through
    if (r->SubItems().Count() == 0) r->SubItems().Add("");
    r->SubItems().Set(0, texte);
    TextesQuantite(*r, *e, q);
    CalculeTotauxListe(*ListeCourante);
    MarqueModification();
}

void TFntrPrinc::ActionInsererExecute(TObject* /*Sender*/) {
    std::string titre;
    if (!InputQuery("Insérer un en-tête", "Nom de l'en-tête", titre)) return;
    if (!ListeCourante) return;
    TListItem* r = ListeCourante->Selected();
    if (!r) return;
    TListItem* entete = ListeCourante->Items().Insert(r->Index());
    entete->SetCaption(titre);
    entete->SetImageIndex(ImgEnTete);
    MarqueModification();
}

void TFntrPrinc::ActionSupprExecute(TObject* /*Sender*/) {
    if (!ListeCourante) return;
    TListItem* r = ListeCourante->Selected();
    if (!r) return;
    if (r == ItemClic) ItemClic = nullptr;
    if (r == ItemCible) ItemCible = nullptr;
    r->Delete();
    CalculeTotauxListe(*ListeCourante);
    MarqueModification();
}

void TFntrPrinc::MajLignesElement(TListView& Liste, TElement* Element) {
    for (int i = 0; i < Liste.Items().Count(); ++i) {
        TListItem& ligne = *Liste.Items()[i];
        if (ligne.Data != Element) continue;
        ligne.SetCaption(Element->Designation);
        TextesQuantite(ligne, *Element, QuantiteLigne(ligne));
    }
}

// ---------------------------------------------------------------- totals and state

void TFntrPrinc::CalculeNourriture() {
    // The button's visibility is the mark that food was met.
    WBouffe->Hide();
    TValBouffe& v = ValBouffe[0];
    v = TValBouffe{};
    for (TListView* liste : {ListeSac, ListeSurSoi})
        for (int i = 0; i < liste->Items().Count(); ++i) {
            const TListItem& ligne = *liste->Items()[i];
            const auto* e = static_cast<const TElement*>(ligne.Data);
            if (!e || e->Genre != 0) continue;
            WBouffe->Show();
            const long double q = QuantiteLigne(ligne);
            v.PoidsAlim += e->Poids * q;
            v.EnergieAlim += e->Energie * q * e->Poids / 100;
            v.PartGlucides += e->Glucides * q * e->Poids / 100;
            v.PartLipides += e->Lipides * q * e->Poids / 100;
            v.PartProteines += e->Proteines * q * e->Poids / 100;
        }
    if (!WBouffe->Visible()) return;
    // Shares of energy: a gram of fat gives 2.25 times the energy of the others.
    const long double s = v.PartLipides * 2.25L + v.PartGlucides + v.PartProteines;
    if (s != 0) {
        v.PartGlucides = 100 * v.PartGlucides / s;
        v.PartLipides = v.PartLipides * 2.25L * 100 / s;
        v.PartProteines = 100 * v.PartProteines / s;
    } else {
        v.PartGlucides = v.PartLipides = v.PartProteines = 0;
    }
}

void TFntrPrinc::MarqueModification() {
    ConfModifiee = true;
    const bool lignes = ListeSac->Items().Count() > 0 || ListeSurSoi->Items().Count() > 0;
    for (TAction* a : {ActionFusionner, ActionEnrgConfSous, ActionEnrgConf, ActionPrevisu, ActionImprimer})
        a->SetEnabled(lignes);
    ConfVide = !lignes;
    CalculeNourriture();
}

void TFntrPrinc::CalculeTotauxListe(TListView& Liste) {
    if (&Liste == ListeSac)
        CalculeTotaux(Liste, *edTotPSa, *edTotVSa);
    else
        CalculeTotaux(Liste, *edTotPSo, *edTotVSo);
}

void TFntrPrinc::CalculeTotauxListes() {
    CalculeTotauxListe(*ListeSac);
    CalculeTotauxListe(*ListeSurSoi);
}

void CalculeTotaux(TListView& liste, TEdit& edPoids, TEdit& edVolume) {
    // Rounded after every row. Wider than the fields' 32 bits so that absurd quantities cannot wrap.
    int64_t poids = 0, volume = 0;
    for (int i = 0; i < liste.Items().Count(); ++i) {
        const TListItem& ligne = *liste.Items()[i];
        const auto* e = static_cast<const TElement*>(ligne.Data);
        if (!e) continue; // header row
        const long double q = QuantiteLigne(ligne);
        poids = Arrondi(poids + e->Poids * q);
        volume = Arrondi(volume + e->Volume * q);
    }
    // Written only once every row converted: a failure leaves the previous totals.
    edPoids.SetText(EntierEnTexte(poids));
    edVolume.SetText(FormatReel("%.2f", volume / 1000.0L));
}
