#include "ui/FntrBase.h"

#include <langinfo.h>
#include <locale.h>

#include <memory>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Aleatoire.h"
#include "runtime/Fichiers.h"
#include "runtime/Nombres.h"
#include "ui/Arborescence.h"

TFntrPrinc* FntrPrinc = nullptr;

namespace {
std::string cheminSimule;
}

void SimuleCheminExecutable(const std::string& chemin) {
    cheminSimule = chemin;
}

std::string CheminProgramme() {
    return cheminSimule.empty() ? CheminExecutable() : cheminSimule;
}

std::string RepDonneesDe(const std::string& executable) {
    return AvecSlashFinal(AvecSlashFinal(ExtraitChemin(executable)) + "Data");
}

namespace {

// The catalogue tree built on the reading thread, and the collation it was sorted by. Shared with that
// thread, which may outlive the program's statics when the program ends early.
struct TArbreAnticipe {
    std::unique_ptr<TTreeView> arbre;
    std::string collation;
};
std::shared_ptr<TArbreAnticipe> arbreAnticipe;

// The name of the collation a locale follows.
std::string NomCollation(locale_t l) {
    const char* nom = nl_langinfo_l(_NL_LOCALE_NAME(LC_COLLATE), l);
    return nom ? nom : "";
}

} // namespace

void PrelitCatalogue() {
    arbreAnticipe = std::make_shared<TArbreAnticipe>();
    // The tree is built as the entries are read, on a thread of its own.
    PrelitElements(
        RepDonneesDe(CheminProgramme()) + "Elements.txt", [a = arbreAnticipe](TSuiteLecture& suite) {
            // The tree is sorted by the user's collation, which the program takes on at start: this thread
            // takes it on already.
            locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
            if (!locale) return;
            uselocale(locale);
            try {
                auto arbre = std::make_unique<TTreeView>();
                arbre->SortType = TSortType::stText;
                ::RemplitArborescence(*arbre, suite.Capacite(), [&suite] { return suite.Suivant(); });
                if (!suite.Abandonnee()) {
                    a->arbre = std::move(arbre);
                    a->collation = NomCollation(locale);
                }
            } catch (...) {
                a->arbre.reset();
            }
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(locale);
        });
}

bool PrendArborescenceAnticipee(TTreeView& arbo) {
    std::shared_ptr<TArbreAnticipe> a = std::move(arbreAnticipe);
    // Only a tree sorted as this one would be, by the collation in force now.
    const char* collation = setlocale(LC_COLLATE, nullptr);
    if (!a || !a->arbre || arbo.SortType != a->arbre->SortType || arbo.Items().Count() != 0 || !collation ||
        a->collation != collation)
        return false;
    arbo.TakeNodes(*a->arbre);
    return true;
}

TFntrPrinc::TFntrPrinc() {
    DecritFntrPrinc(*this);
}

void TFntrPrinc::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();

    // Every number the program writes or reads uses '.', whatever the desktop's regional settings.
    AncienSepDecimal = SepDecimal();
    FixeSepDecimal('.');

    Randomize();

    // The folders come from the executable's own path, never from the working folder.
    const std::string executable = CheminProgramme();
    RepProgramme = AvecSlashFinal(ExtraitChemin(executable));
    RepDonnees = RepDonneesDe(executable);
    RepImages = AvecSlashFinal(RepDonnees + "Img");

    // A catalogue read ahead is taken once the other windows are made (see CreeFenetres): the reading
    // goes on meanwhile.
    if (!LectureAnticipee()) ChargeCatalogue();

    for (TListView* l : {ListeSac, ListeSurSoi}) {
        l->GridLines = true;
        l->HotTrack = true;
        l->HandPointHotTrack = true;
    }

    WBouffe->Hide();

    ConfEnregistree = false;
    ConfModifiee = false;
    ConfVide = true;
    FichierConf.clear();
    NomConf.clear();
    NbJours = 1.0L;
}

void TFntrPrinc::ChargeCatalogue() {
    // The tree built while the catalogue was read ahead, when it was.
    if (!LitElements(RepDonnees + "Elements.txt", 'C') || !PrendArborescenceAnticipee(*Arborescence))
        RemplitArborescence();
}

void TFntrPrinc::ChargeCatalogueAnticipe() {
    if (LectureAnticipee()) ChargeCatalogue();
}

void TFntrPrinc::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    FixeSepDecimal(AncienSepDecimal);
}

void TFntrPrinc::RemplitArborescence() {
    ::RemplitArborescence(*Arborescence);
}

void TFntrPrinc::AjouteChemin(const std::string& Reste, TTreeNode* Noeud, TElement* Element) {
    ::AjouteChemin(*Arborescence, Reste, Noeud, Element);
}

std::string TFntrPrinc::CheminNoeud(TTreeNode* Noeud) {
    return ::CheminNoeud(Noeud);
}

void TFntrPrinc::ArborescenceExpanded(TObject* /*Sender*/, TTreeNode* Node) {
    ::ArborescenceExpanded(Node);
}

void TFntrPrinc::ArborescenceCollapsed(TObject* /*Sender*/, TTreeNode* Node) {
    ::ArborescenceCollapsed(Node);
}

// The tree draws itself in its default way.
void TFntrPrinc::ArborescenceAdvancedCustomDraw(TObject* /*Sender*/) {}
