// Exchanging entries with their photos: export of the selected entries, import of an export file.
#include "inventory/Donnees.h"
#include "inventory/Echange.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Fichiers.h"
#include "toolkit/Dialogs.h"
#include "ui/FntrBase.h"

void TFntrPrinc::ActionImportElemExecute(TObject* /*Sender*/) {
    OpenDialog->InitialDir = RepDonnees;
    OpenDialog->FilterIndex = 3; // "Import d'affaires (*.xpl)"
    if (!OpenDialog->Execute()) return;
    const std::string fichier = OpenDialog->FileName;

    DetacheNoeuds(*Arborescence, *ListeSac, *ListeSurSoi);
    try {
        LitElements(fichier, 'I');
    } catch (...) {
        // The links must be entry addresses again, whatever stopped the reading.
        RattacheNoeuds(*Arborescence, *ListeSac, *ListeSurSoi);
        throw;
    }
    RattacheNoeuds(*Arborescence, *ListeSac, *ListeSurSoi);
    Arborescence->Items().Clear();
    RemplitArborescence();

    if (MessageDlg(
            "Import réussi. Voulez-vous enregistrer la liste des affaires actuelles augmentée de celles "
            "de l'import ?",
            mtInformation, mbYesNo) != mrYes)
        return;
    try {
        EnregistreElements(*Arborescence);
    } catch (const EInOutError& e) {
        // Reported as any error of a command; the photos are taken in all the same.
        Application.HandleException(e);
    }
    const std::string photos = DossierPhotos(fichier);
    if (!DossierExiste(photos)) return;
    try {
        ImportePhotos(photos);
    } catch (const ECopieFichier& e) {
        // The catalogue is written and the photos copied before this one stay.
        MessageDlg("La photo « " + ExtraitNom(e.Source) +
                       " » n'a pas pu être copiée dans le dossier des photos",
                   mtError, {mbOK});
    }
}

void TFntrPrinc::ActionExportElemExecute(TObject* /*Sender*/) {
    if (Arborescence->Selections().empty()) {
        MessageDlg("Veuillez sélectionner un ou plusieurs éléments dans la liste des affaires", mtInformation,
                   {mbOK});
        return;
    }
    SaveDialog->InitialDir = RepDonnees;
    SaveDialog->FilterIndex = 2; // "Export d'éléments (*.xpl)"
    if (!SaveDialog->Execute()) return;
    const std::string nom = NomAvecExtension(*SaveDialog);
    // The dialog asked about the name chosen in it; the name written may be another one, holding an earlier
    // export.
    if (nom != SaveDialog->FileName && (SaveDialog->Options & ofOverwritePrompt) && FichierExiste(nom) &&
        !ConfirmeRemplacement(nom))
        return;
    SaveDialog->FileName = nom;
    ExporteElements(nom, *Arborescence);
}
