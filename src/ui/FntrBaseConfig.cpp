// The configuration files: new, load, merge, save, save under a name, quit and the close query.
#include "inventory/Donnees.h"
#include "inventory/FichierConfig.h"
#include "runtime/Nombres.h"
#include "toolkit/Dialogs.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

namespace {

const std::string QuestionModifiee = "La configuration est cours a été modifiée, l'enregistrer ?";
const std::string QuestionNonEnregistree = "La configuration est cours n'est pas enregistrée, le faire ?";

// The answer to one of the two questions: true to go on (saved, or not wanted), false to stop.
bool EnregistreSiVoulu(TFntrPrinc& f, const std::string& question) {
    switch (MessageDlg(question, mtWarning, mbYesNoCancel)) {
    case mrYes:
        return f.EnregistreConf(FichierConf);
    case mrNo:
        return true;
    default: // Cancel, or the question closed otherwise
        return false;
    }
}

// Before new, load and merge: offers to save changes that a file would lose; false to stop the command.
bool EnregistreAvantDeRemplacer(TFntrPrinc& f) {
    if (ConfModifiee && (ConfEnregistree || !ConfVide)) return EnregistreSiVoulu(f, QuestionModifiee);
    return true;
}

// Both dialogs open in the data folder on the configuration filter.
void PrepareDialogue(TFileDialog& d) {
    d.InitialDir = RepDonnees;
    d.FilterIndex = 1;
}

} // namespace

void TFntrPrinc::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    const std::string* question = nullptr;
    if (!ConfEnregistree && !ConfVide)
        question = &QuestionNonEnregistree;
    else if (ConfEnregistree && ConfModifiee)
        question = &QuestionModifiee;
    if (question && !EnregistreSiVoulu(*this, *question)) {
        CanClose = false;
        return;
    }
    FixeSepDecimal(AncienSepDecimal);
    Application.Terminate();
}

void TFntrPrinc::ActionNouvConfExecute(TObject* /*Sender*/) {
    if (EnregistreAvantDeRemplacer(*this)) {
        ListeSac->Items().Clear();
        ListeSurSoi->Items().Clear();
        CalculeTotauxListes();
        MarqueModification();
        ConfVide = true;
        ConfModifiee = false;
        ConfEnregistree = false;
    }
    Repaint();
}

void TFntrPrinc::ActionLitConfExecute(TObject* Sender) {
    ModeLecture = Sender ? 'C' : 'F';
    if (!EnregistreAvantDeRemplacer(*this)) return;
    PrepareDialogue(*OpenDialog);
    if (!OpenDialog->Execute()) return;
    FichierConf = OpenDialog->FileName;
    if (LitConfiguration(FichierConf, *ListeSac, *ListeSurSoi, *Arborescence, ModeLecture))
        Config->SetCaption("     " + NomConf);
    // Also after a failed read: the rows read before the failure stay, and the totals must show them.
    CalculeTotauxListes();
    MarqueModification();
    ConfModifiee = false;
    CalculeNourriture();
}

void TFntrPrinc::ActionFusionnerExecute(TObject* /*Sender*/) {
    ActionLitConfExecute(nullptr);
}

void TFntrPrinc::ActionEnrgConfExecute(TObject* /*Sender*/) {
    EnregistreConf(FichierConf);
}

void TFntrPrinc::ActionEnrgConfSousExecute(TObject* /*Sender*/) {
    EnregistreConfSous();
}

// Only the close query's own ending quits: the window is not asked to close.
void TFntrPrinc::ActionQuitterExecute(TObject* Sender) {
    bool canClose = false;
    FormCloseQuery(Sender, canClose);
}

bool TFntrPrinc::EnregistreConf(const std::string& Fichier) {
    if (Fichier.empty()) return EnregistreConfSous();
    if (!EcritConfiguration(Fichier, *ListeSac, *ListeSurSoi)) return false;
    ConfEnregistree = true;
    return true;
}

bool TFntrPrinc::EnregistreConfSous() {
    PrepareDialogue(*SaveDialog);
    std::string nom = NomConf;
    if (!InputQuery("Nom de la configuration", "Exemple : Trek été 2 jours", nom)) return false;
    NomConf = nom;
    if (!SaveDialog->Execute()) return false;
    if (!EcritConfiguration(SaveDialog->FileName, *ListeSac, *ListeSurSoi)) return false;
    ConfEnregistree = true;
    Config->SetCaption(NomConf);
    return true;
}
