#include "inventory/FichierElements.h"

#include "inventory/Donnees.h"
#include "runtime/Fichiers.h"
#include "runtime/Memoire.h"
#include "runtime/Nombres.h"
#include "runtime/RemplaceFichier.h"
#include "runtime/TexteFichier.h"
#include "toolkit/Dialogs.h"
#include "toolkit/TreeView.h"

namespace {

constexpr int NbChamps = 15;

// Splits s at every sep into views of s: n separators give n + 1 fields.
void DecoupeVues(std::string_view s, char sep, std::vector<std::string_view>& champs) {
    champs.clear();
    size_t debut = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == sep) {
            champs.push_back(s.substr(debut, i - debut));
            debut = i + 1;
        }
    champs.push_back(s.substr(debut));
}

void AjouteLigneElement(std::string& ligne, const TElement& e) {
    auto entier = [&](int32_t v) {
        AjouteEntier(ligne, v);
        ligne += '\t';
    };
    auto texte = [&](const std::string& s) {
        AjouteSurUneLigne(ligne, s, true);
        ligne += '\t';
    };
    entier(e.Genre);
    entier(e.Id);
    texte(e.Designation);
    texte(e.Categorie);
    texte(e.Marque);
    texte(e.Reference);
    entier(e.Energie);
    entier(e.Glucides);
    entier(e.Lipides);
    entier(e.Proteines);
    texte(e.Commentaire);
    texte(e.Etat);
    AjouteReel(ligne, e.Poids);
    ligne += '\t';
    entier(e.Volume);
    AjouteSurUneLigne(ligne, e.Lien, true);
}

} // namespace

void AjouteSurUneLigne(std::string& ligne, std::string_view texte, bool tabAussi) {
    const size_t debut = ligne.size();
    ligne += texte;
    for (size_t i = debut; i < ligne.size(); ++i)
        if (ligne[i] == '\r' || ligne[i] == '\n' || (tabAussi && ligne[i] == '\t')) ligne[i] = ' ';
}

TChaines Decoupe(std::string_view s, char sep) {
    std::vector<std::string_view> vues;
    DecoupeVues(s, sep, vues);
    return TChaines(vues.begin(), vues.end());
}

bool LitLigneElement(TElement& e, std::string_view ligne) {
    // One buffer of fields per thread: the reader calls this once per line.
    thread_local std::vector<std::string_view> c;
    DecoupeVues(ligne, '\t', c);
    if (c.size() < NbChamps - 1) return false;
    if (!LitEntier(c[0], e.Genre) || !LitEntier(c[1], e.Id)) return false;
    e.Designation = TTexte::DansArene(c[2]);
    e.Categorie = TTexte::Partage(c[3]);
    e.Marque = TTexte::DansArene(c[4]);
    e.Reference = TTexte::DansArene(c[5]);
    if (!LitEntier(c[6], e.Energie) || !LitEntier(c[7], e.Glucides) || !LitEntier(c[8], e.Lipides) ||
        !LitEntier(c[9], e.Proteines))
        return false;
    e.Commentaire = TTexte::DansArene(c[10]);
    e.Etat = TTexte::DansArene(c[11]);
    if (!LitReel(c[12], e.Poids) || !LitEntier(c[13], e.Volume)) return false;
    // The link only when the line has exactly its 15 fields.
    if (c.size() == NbChamps) e.Lien = TTexte::DansArene(c[14]);
    return true;
}

std::string LigneElement(const TElement& e) {
    std::string ligne;
    AjouteLigneElement(ligne, e);
    return ligne;
}

void LitElements(const std::string& fichier, char mode) {
    if (!FichierExiste(fichier)) return;
    LecteurTexte f;
    if (!f.Ouvre(fichier)) return;
    if (mode == 'C') Elements.clear();
    // Room for every line at once: growing the array would move every entry read so far, again and again.
    Elements.reserve(Elements.size() + CompteLignes(fichier));
    ConseilleGrandesPages(Elements.data() + Elements.size(),
                          (Elements.capacity() - Elements.size()) * sizeof(TElement));
    // The entries' texts packed end to end, each category path once.
    TArene arene;
    std::string ligne;
    while (f.LitLigne(ligne)) {
        // Each line is read into a new empty record at the end, taken back when the line is bad.
        if (LitLigneElement(Elements.emplace_back(), ligne)) continue;
        Elements.pop_back();
        MessageDlg("La liste des affaires contient un élément incorrect. Il n'est pas pris en compte",
                   mtError, {mbOK});
    }
    // An input error ends the reading; the entries read so far stay.
    f.Ferme();
}

void EnregistreElements(TTreeView& arbo) {
    const std::string fichier = RepDonnees + "Elements.txt";
    const TIssueRemplacement issue = RemplaceFichier(fichier, [&](EcrivainTexte& f) {
        std::string ligne;
        for (TTreeNode* n : arbo.Items().InOrder()) {
            if (!n->Data) continue;
            ligne.clear();
            AjouteLigneElement(ligne, *static_cast<const TElement*>(n->Data));
            ligne += '\n';
            if (!f.Ecrit(ligne)) return false;
        }
        return true;
    });
    switch (issue) {
    case TIssueRemplacement::Remplace:
        break;
    case TIssueRemplacement::CreationImpossible:
        throw EInOutError("Le fichier \"" + fichier + "\" n'a pas pu être créé");
    case TIssueRemplacement::RotationImpossible:
        MessageDlg("Le fichier de sauvegarde n'a pas pu être enregistré", mtError, {mbOK});
        break;
    case TIssueRemplacement::EcritureImpossible:
        MessageDlg("Le fichier des affaires n'a pas pu être enregistré", mtError, {mbOK});
        break;
    }
}
