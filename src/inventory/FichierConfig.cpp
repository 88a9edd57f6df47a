#include "inventory/FichierConfig.h"

#include <optional>
#include <string_view>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Fichiers.h"
#include "runtime/Nombres.h"
#include "runtime/RemplaceFichier.h"
#include "runtime/TexteFichier.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

namespace {

const std::string Separateur = "**";
const std::string IdEnTete = "-1";
const std::string TexteEnTete = "En-tête";
// Only this much of a row after its first field is read.
constexpr size_t LongueurMax = 256;

// Reads the rows of one configuration file; false at the first row that fails.
class LecteurConfiguration {
public:
    explicit LecteurConfiguration(TTreeView& arbo) : arbo_(arbo) {}

    bool AjouteLigne(std::string_view ligne, TListView& liste) {
        // Field 1 up to the first TAB; of the rest, field 2 up to its first TAB and field 3 after it.
        const size_t tab = ligne.find('\t');
        const std::string_view champ1 =
            tab == std::string_view::npos ? std::string_view() : ligne.substr(0, tab);
        const std::string_view reste =
            (tab == std::string_view::npos ? ligne : ligne.substr(tab + 1)).substr(0, LongueurMax);
        const size_t tab2 = reste.find('\t');
        const std::string_view champ2 =
            tab2 == std::string_view::npos ? std::string_view() : reste.substr(0, tab2);
        const std::string_view champ3 = tab2 == std::string_view::npos ? reste : reste.substr(tab2 + 1);

        if (champ1 == IdEnTete) {
            TListItem* it = liste.Items().Add();
            it->SetCaption(std::string(champ3));
            it->SetImageIndex(ImgEnTete);
            return true;
        }
        int32_t id;
        if (!LitEntier(champ1, id)) return false;
        // The tree does not change while the file is read: its nodes are indexed once.
        if (!index_) index_.emplace(arbo_);
        TElement* e = index_->Cherche(id);
        if (!e) {
            MessageDlg("L'article \"" + std::string(champ3) + "\" ne figure plus dans l'inventaire",
                       mtWarning, {mbOK});
            return true;
        }
        // The row is appended only once its quantity reads, so that no row lacks its number columns.
        long double quantite;
        if (!LitReel(champ2, quantite)) return false;
        TListItem* it = liste.Items().Add();
        it->Data = e;
        it->SetCaption(e->Designation);
        it->SubItems().Add(std::string(champ2));
        it->SubItems().Add(FormatReel("%2.f", e->Poids * quantite));
        it->SubItems().Add(FormatReel("%.2f", e->Volume * quantite / 1000));
        return true;
    }

private:
    TTreeView& arbo_;
    std::optional<IndexParId> index_;
};

// The next line; past the end of the file, an empty line. False on an input error.
bool LitLigneOuVide(LecteurTexte& f, std::string& ligne) {
    return f.LitLigne(ligne) || !f.Erreur();
}

bool Lit(const std::string& fichier, TListView& sac, TListView& surSoi, TTreeView& arbo, char mode) {
    LecteurTexte f;
    if (!f.Ouvre(fichier)) return false;
    std::string ligne;
    if (!LitLigneOuVide(f, ligne)) return false;
    NomConf = ligne;
    // A line 2 that does not read leaves the number of days as it was.
    long double jours;
    if (!LitLigneOuVide(f, ligne) || !LitReel(ligne, jours)) return false;
    NbJours = jours;
    LecteurConfiguration lecteur(arbo);
    if (!LitLigneOuVide(f, ligne)) return false;
    while (ligne != Separateur) {
        ConfVide = false;
        if (!lecteur.AjouteLigne(ligne, sac) || !LitLigneOuVide(f, ligne)) return false;
    }
    if (mode == 'C') surSoi.Items().Clear();
    while (!f.Fin()) {
        ConfVide = false;
        if (!LitLigneOuVide(f, ligne) || !lecteur.AjouteLigne(ligne, surSoi)) return false;
    }
    return !f.Erreur();
}

void AjouteLigneConf(std::string& texte, const TListItem& it) {
    if (const auto* e = static_cast<const TElement*>(it.Data)) {
        // An entry whose Id is -1 would read back as a header row: the same number, written otherwise.
        texte += e->Id == -1 ? std::string("-01") : EntierEnTexte(e->Id);
        texte += '\t';
        AjouteSurUneLigne(texte, it.SubItems().Count() > 0 ? it.SubItems()[0] : std::string(), true);
        texte += '\t';
        AjouteSurUneLigne(texte, e->Designation, false);
    } else {
        texte += IdEnTete + '\t' + TexteEnTete + '\t';
        AjouteSurUneLigne(texte, it.Caption(), false);
    }
    texte += '\n';
}

} // namespace

bool LitConfiguration(const std::string& fichier, TListView& sac, TListView& surSoi, TTreeView& arbo,
                      char mode) {
    if (!FichierExiste(fichier)) return false;
    if (mode == 'C') sac.Items().Clear();
    if (!Lit(fichier, sac, surSoi, arbo, mode)) {
        MessageDlg("Le fichier de configuration \"" + NomConf + "\" n'a pas pu être lu", mtError, {mbOK});
        return false;
    }
    ConfModifiee = false;
    ConfEnregistree = true;
    return true;
}

bool EcritConfiguration(const std::string& fichier, TListView& sac, TListView& surSoi) {
    std::string texte;
    AjouteSurUneLigne(texte, NomConf, false);
    texte += '\n' + ReelEnTexte(NbJours) + '\n';
    for (int i = 0; i < sac.Items().Count(); ++i)
        AjouteLigneConf(texte, *sac.Items().Item(i));
    texte += Separateur + '\n';
    for (int i = 0; i < surSoi.Items().Count(); ++i)
        AjouteLigneConf(texte, *surSoi.Items().Item(i));
    switch (RemplaceFichier(fichier, [&](EcrivainTexte& f) { return f.Ecrit(texte); })) {
    case TIssueRemplacement::Remplace:
        ConfModifiee = false;
        FichierConf = fichier;
        return true;
    case TIssueRemplacement::RotationImpossible:
        MessageDlg("Le fichier de sauvegarde n'a pas pu être enregistré", mtError, {mbOK});
        return false;
    case TIssueRemplacement::CreationImpossible: // the folder or the file cannot be created
    case TIssueRemplacement::EcritureImpossible:
        break;
    }
    MessageDlg("Le fichier de configuration \"" + NomConf + "\" n'a pas pu être enregistré", mtError, {mbOK});
    return false;
}
