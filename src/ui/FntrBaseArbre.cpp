// The catalogue tree: its mouse and context menu, moves by drag and drop, and the editing commands.
#include <algorithm>
#include <vector>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Fichiers.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

namespace {

// The children of parent, or the top-level nodes when parent is null.
int NbEnfants(TTreeView& arbo, const TTreeNode* parent) {
    return parent ? parent->Count() : arbo.Items().TopLevelCount();
}
TTreeNode* Enfant(TTreeView& arbo, const TTreeNode* parent, int i) {
    return parent ? parent->Item(i) : arbo.Items().TopLevelItem(i);
}

bool EstElement(const TTreeNode* n) {
    return n->ImageIndex() == ImgElement;
}

} // namespace

// ---------------------------------------------------------------- name check

// Two sibling categories with one name would share one path, and their entries would merge at the next
// start: a name already borne by a node among the future siblings is refused.
bool TFntrPrinc::ControleNom(const std::string& S, TTreeNode* Parent) {
    NomRefuse = false;
    for (int i = 0, n = NbEnfants(*Arborescence, Parent); i < n; ++i)
        if (Enfant(*Arborescence, Parent, i)->Text() == S) {
            MessageDlg("Ce nom existe déjà, veuillez en changer.", mtWarning, {mbOK});
            NomRefuse = true;
            break;
        }
    return !NomRefuse;
}

// ---------------------------------------------------------------- mouse and context menu

void TFntrPrinc::ArborescenceMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                       int X, int Y) {
    NoeudClic = Arborescence->GetNodeAt(X, Y);
    if (NoeudClic) {
        MenuSuppr->SetVisible(NoeudClic->AbsoluteIndex() != 0);
        const bool categorie = !EstElement(NoeudClic);
        MenuRenommer->SetVisible(categorie);
        MenuAjouter->SetVisible(categorie);
        MenuModifier->SetVisible(!categorie);
        // An item's sub-menu is hidden with "Ajouter ..." itself.
        if (categorie) {
            MenuSousCat->SetVisible(true);
            MenuElem->SetVisible(true);
        }
    }
    if (Arborescence->Items().Count() == 0) {
        MenuAjouter->SetVisible(true);
        for (TMenuItem* m : {MenuRenommer, MenuModifier, MenuSuppr, MenuSousCat, MenuElem})
            m->SetVisible(false);
    }
}

// The menu is attached only for a right click over a node, or anywhere in an empty tree: a right click
// below the rows of a tree that has nodes opens nothing.
void TFntrPrinc::ArborescenceMouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/,
                                     int /*X*/, int /*Y*/) {
    const bool droit = Button == TMouseButton::mbRight;
    if (NoeudClic && droit) {
        Arborescence->SetPopupMenu(PopupMenuCat);
        Arborescence->ClearSelection();
    }
    if (NoeudClic) NoeudClic->SetSelectedIndex(NoeudClic->ImageIndex());
    if (Arborescence->Items().Count() == 0 && droit) Arborescence->SetPopupMenu(PopupMenuCat);
}

// The commands act on the selected node: the pressed one, whichever was selected before.
void TFntrPrinc::PopupMenuCatPopup(TObject* /*Sender*/) {
    Arborescence->SetSelected(NoeudClic);
    Arborescence->SetPopupMenu(nullptr);
    NoeudClic = nullptr;
}

// ---------------------------------------------------------------- moves inside the tree

void TFntrPrinc::ArborescenceDragOver(TObject* /*Sender*/, TObject* Source, int X, int Y,
                                      TDragState /*State*/, bool& Accept) {
    Accept = false;
    if (Source != Arborescence || !NoeudClic) return;
    NoeudCible = Arborescence->GetNodeAt(X, Y);
    Accept = NoeudCible != nullptr;
}

void TFntrPrinc::ArborescenceDragDrop(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/) {
    TTreeNode* deplace = NoeudClic;
    TTreeNode* cible = NoeudCible;
    if (!deplace || !cible) return;
    const std::string ancienChemin = CheminNoeud(deplace);
    // Onto an item: just before it; onto a category: its first child. Onto the node itself or below it,
    // nothing moves.
    deplace->MoveTo(cible, EstElement(cible) ? TNodeAttachMode::naInsert : TNodeAttachMode::naAddChildFirst);
    if (EstElement(deplace)) {
        if (auto* e = static_cast<TElement*>(deplace->Data))
            e->Categorie = deplace->Parent() ? CheminNoeud(deplace->Parent()) : std::string();
    } else {
        int32_t compteur = 0;
        RenommeChemins(deplace, ancienChemin, CheminNoeud(deplace), compteur);
    }
    EnregistreElements(*Arborescence);
}

// Every item below the node has a category path that begins with the node's path: rewriting that prefix
// carries the whole subtree to the node's new path.
void TFntrPrinc::RenommeChemins(TTreeNode* Noeud, const std::string& AncienChemin,
                                const std::string& NouveauChemin, int32_t& Compteur) {
    // Depth first in child order, without recursion: a deep tree must not exhaust the stack.
    std::vector<TTreeNode*> pile{Noeud};
    // Items of one category follow each other: they share their new path.
    TTexte ancien, nouveau;
    while (!pile.empty()) {
        TTreeNode* n = pile.back();
        pile.pop_back();
        if (auto* e = static_cast<TElement*>(n->Data)) {
            std::string_view c = e->Categorie;
            if (c.starts_with(AncienChemin)) {
                if (e->Categorie != ancien) {
                    ancien = e->Categorie;
                    nouveau = NouveauChemin + std::string(c.substr(AncienChemin.size()));
                }
                e->Categorie = nouveau;
            }
            ++Compteur;
        }
        for (int i = n->Count() - 1; i >= 0; --i)
            pile.push_back(n->Item(i));
    }
}

// ---------------------------------------------------------------- adding

// "une catégorie" beside the selected category, "une sous-catégorie" below it; in an empty tree, the first
// top-level category. Categories are not stored: nothing is written.
void TFntrPrinc::ActionCatExecute(TObject* Sender) {
    TTreeNodes& noeuds = Arborescence->Items();
    const bool vide = noeuds.Count() == 0;
    TTreeNode* parent = nullptr;
    if (!vide) {
        TTreeNode* s = Arborescence->Selected();
        if (!s) return;
        if (EstElement(s)) {
            MessageDlg("Il n'est pas possible d'ajouter une catégorie à un élément.", mtWarning, {mbOK});
            return;
        }
        parent = Sender == ActionSousCat ? s : s->Parent();
    }
    std::string nom;
    for (;;) {
        nom.clear();
        if (!InputQuery("Nouvelle catégorie", "Nom de la catégorie", nom)) return;
        if (nom.empty()) {
            MessageDlg("Veuiilez donner un nom à la nouvelle catégorie", mtWarning, {mbOK});
            continue;
        }
        if (vide || ControleNom(nom, parent)) break;
    }
    // Inserted with its text: it stays last until its level is sorted.
    noeuds.AddChild(parent, nom)->SetImageIndex(ImgDossierOuvert);
}

void TFntrPrinc::ActionSousCatExecute(TObject* Sender) {
    ActionCatExecute(Sender);
}

// The entry editor appends the new entry to Elements; its node goes last in the selected category.
void TFntrPrinc::ActionElemExecute(TObject* /*Sender*/) {
    TTreeNode* s = Arborescence->Selected();
    if (!s) return;
    if (EstElement(s)) {
        MessageDlg("Il n'est pas possible d'ajouter un élément à un élément.", mtWarning, {mbOK});
        return;
    }
    ModeEdition = Ajout;
    if (!FntrElem->SaisitElement(CheminNoeud(s)) || Elements.empty()) return;
    TTreeNode* n = Arborescence->Items().AddChild(s, Elements.back().Designation);
    n->SetImageIndex(ImgElement);
    n->Data = FntrElem->ElementEdite;
    EnregistreElements(*Arborescence);
}

// ---------------------------------------------------------------- renaming in place

void TFntrPrinc::ActionRenommerExecute(TObject* /*Sender*/) {
    TTreeNode* s = Arborescence->Selected();
    if (!s) return;
    AncienNom = s->Text();
    s->EditText();
}

// Runs while the node still bears its old name; the text left in S becomes its name.
void TFntrPrinc::ArborescenceEdited(TObject* /*Sender*/, TTreeNode* Node, std::string& S) {
    TTreeNode* parent = Node->Parent();
    // The node is one of its own siblings: its unchanged name is refused too.
    if (!ControleNom(S, parent)) {
        S = AncienNom;
        return;
    }
    const std::string ancienChemin = CheminNoeud(Node);
    const std::string nouveauChemin = parent ? CheminNoeud(parent) + "/" + S : S;
    int32_t compteur = 0;
    RenommeChemins(Node, ancienChemin, nouveauChemin, compteur);
    // A category without entries below it is not stored.
    if (compteur > 0) EnregistreElements(*Arborescence);
}

// ---------------------------------------------------------------- deleting

// The Delete key is the shortcut of both delete actions and reaches this one first: outside the tree it is
// the deletion of the selected configuration row.
void TFntrPrinc::ActionSupprimerExecute(TObject* Sender) {
    if (!Arborescence->Focused()) {
        ActionSupprExecute(Sender);
        return;
    }
    TTreeNode* n = Arborescence->Selected();
    if (!n) return;
    if (n->AbsoluteIndex() == 0) {
        MessageDlg("Il n'est pas possible de supprimer la catégorie de base.", mtWarning, {mbOK});
        return;
    }
    if (n->HasChildren()) {
        MessageDlg("Il n'est pas possible de supprimer une catégorie non vide.", mtWarning, {mbOK});
        return;
    }
    const bool element = EstElement(n);
    auto* e = element ? static_cast<TElement*>(n->Data) : nullptr;
    TIndLst lignes;
    std::string question;
    if (e && ElementUtilise(e, {ListeSac, ListeSurSoi}, lignes))
        question = "L'élément que voulez supprimer est utilisé dans la configuration actuelle.\n\r"
                   "Si vous le supprimez, il sera aussi supprimé dans la configuration.\n\r\n\r";
    question += "Voulez-vous réellement supprimer";
    question += element ? " cet élément " : " cette catégorie ";
    question += "?";
    if (MessageDlg(question, mtWarning, {mbYes, mbNo}, mbYes) != mrYes) return;

    // The node goes: nothing may keep it.
    if (NoeudClic == n) NoeudClic = nullptr;
    if (NoeudCible == n) NoeudCible = nullptr;
    if (!e) {
        n->Delete();
        EnregistreElements(*Arborescence);
        return;
    }

    // The entry's rows, from the highest index down so that the indices stay those noted.
    TListView* listes[] = {ListeSac, ListeSurSoi};
    for (size_t i = 0; i < lignes.size(); ++i)
        for (auto j = lignes[i].rbegin(); j != lignes[i].rend(); ++j) {
            TListItem* r = listes[i]->Items().Item(*j);
            if (r == ItemClic) ItemClic = nullptr;
            if (r == ItemCible) ItemCible = nullptr;
            r->Delete();
        }
    CalculeTotauxListes();
    MarqueModification();

    // After an import two entries may share one Id, and so one photo: it goes with the last of them only.
    const bool photoPartagee = std::any_of(Elements.begin(), Elements.end(),
                                           [e](const TElement& x) { return &x != e && x.Id == e->Id; });
    const std::string photo = RepImages + "El" + std::to_string(e->Id) + ".jpg";
    if (!photoPartagee && FichierExiste(photo)) SupprimeFichier(photo);

    const int32_t indice = IndiceElement(e, Elements);
    DetacheNoeuds(*Arborescence, *ListeSac, *ListeSurSoi);
    if (indice >= 0) Elements.erase(Elements.begin() + indice);
    n->Delete();
    RattacheNoeuds(*Arborescence, *ListeSac, *ListeSurSoi);
    EnregistreElements(*Arborescence);
}

// ---------------------------------------------------------------- sorting

void TFntrPrinc::TriAlphaClick(TObject* /*Sender*/) {
    Arborescence->AlphaSort();
    EnregistreElements(*Arborescence);
}
