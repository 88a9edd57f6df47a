/*
 * Main window start-up: sets the decimal separator to '.', keeping the old one for FormClose to
 * restore, derives the program, data and image folders from the executable path, reads
 * Elements.txt, fills the tree and starts with an empty configuration. The tree methods forward to
 * the free functions of the same names on Arborescence. CheminProgramme uses the path given to
 * SimuleCheminExecutable when it is non-empty, else the real one.
 */
#include "ui/FntrBase.h"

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
    RepDonnees = AvecSlashFinal(RepProgramme + "Data");
    RepImages = AvecSlashFinal(RepDonnees + "Img");

    // The entries are read before the tree is filled, because the tree gets one item node per
    // entry of Elements.
    LitElements(RepDonnees + "Elements.txt", 'C');
    RemplitArborescence();

    for (TListView* l : {ListeSac, ListeSurSoi}) {
        l->GridLines = true;
        l->HotTrack = true;
        l->HandPointHotTrack = true;
    }

    WBouffe->Hide();

    // A fresh start has no configuration: not saved, not modified, empty, no file or name, and a
    // ration over one day.
    ConfEnregistree = false;
    ConfModifiee = false;
    ConfVide = true;
    FichierConf.clear();
    NomConf.clear();
    NbJours = 1.0L;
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
