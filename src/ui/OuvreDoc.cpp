/*
 * Opens files and web addresses with xdg-open, started in a given working folder. LanceOuvreur
 * looks once at whether the process has already ended and warns on a nonzero status. Otherwise it
 * hands the process to the widget set to collect later. Help pages and links both start from the
 * executable's folder, found by PageAide.
 */
#include "ui/OuvreDoc.h"

#include "runtime/Fichiers.h"
#include "runtime/Lanceur.h"
#include "toolkit/Dialogs.h"
#include "toolkit/WidgetSet.h"
#include "ui/FntrBase.h"

std::function<void(int pid)> AvantVerificationOuvreur;

void LanceOuvreur(const std::string& Dossier, const std::string& Nom) {
    const int pid = LanceProcessus("xdg-open", {Nom}, Dossier);
    if (AvantVerificationOuvreur) AvantVerificationOuvreur(pid);
    // One look only: the opener usually takes longer, and whatever it reports later is its own affair.
    int statut = 0;
    if (!ProcessusTermine(pid, statut)) {
        // Still running: the event loop collects it whenever it ends.
        RequireWidgetSet("LanceOuvreur").RecueilleAuTerme(pid);
        return;
    }
    if (statut != 0) SignaleFichierAbsent(Nom);
}

void SignaleFichierAbsent(const std::string& Nom) {
    MessageDlg("Le fichier \"" + Nom + "\" n'a pas été trouvé", mtWarning, {mbOK});
}

TPageAide PageAide(const std::string& executable) {
    std::string dossier = ExtraitChemin(executable);
    // A folder of "/" is one character long, so it keeps its slash.
    if (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    const std::string nom = ExtraitNom(executable);
    const size_t point = nom.rfind('.');
    // A name like "a.b.exe" gives "a.b.html"; a name without a dot, like "sac", gives "sac.html".
    return {dossier, (point == std::string::npos ? nom : nom.substr(0, point)) + ".html"};
}

void OuvreAide() {
    const TPageAide p = PageAide(CheminProgramme());
    LanceOuvreur(p.Dossier, p.Fichier);
}

void OuvreLien(const std::string& Nom) {
    LanceOuvreur(PageAide(CheminProgramme()).Dossier, Nom);
}

void OuvreDocument(const std::string& Dossier, const std::string& Nom) {
    LanceOuvreur(Dossier, Nom);
}
