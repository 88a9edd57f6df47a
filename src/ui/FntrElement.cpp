// The entry editor: showing an entry by mode, the designation field, and the validation.
#include "ui/FntrElement.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <tuple>

#include "inventory/Elements.h"
#include "inventory/FichierElements.h"
#include "runtime/Aleatoire.h"
#include "runtime/Nombres.h"
#include "ui/AffPhoto.h"
#include "ui/FntrBase.h"

// Shared with the main window, which sets it before showing the editor: Ajout fills empty fields
// and adds an entry, Modif changes ElementEdite in place, and Edit only displays it with every
// field read-only.
TActionElement ModeEdition = Ajout;
// Set on every showing: from the Id reserved for a new entry, or from the edited entry's Id.
std::string NomPhoto;
TFntrElem* FntrElem = nullptr;

namespace {

constexpr TColor JaunePale = 0xE0FFFF;

const char* const StatutDesignation =
    "   Dans le champs \"Désignation\", les caractères : / \\ : * ? \" < > | sont interdits.";

// Does nothing while the main window or its status bar is null.
void Statut(const std::string& texte) {
    if (FntrPrinc && FntrPrinc->Statut) FntrPrinc->Statut->SetSimpleText(texte);
}

void FermePhoto() {
    if (FntrPhoto) FntrPhoto->Close();
}

// Resetting the modal result keeps the editor open after Valider, so the user can correct the
// field.
void Refuse(TFntrElem& f, const std::string& message) {
    MessageDlg(message, mtWarning, {mbOK});
    f.SetModalResult(mrNone);
}

// An Id that no entry of the catalogue has: configuration files find their rows by Id.
int32_t IdLibre() {
    // Each random draw is checked against every catalogue entry, and the first unused one is
    // returned.
    for (;;) {
        const int32_t id = AleatoireId();
        bool pris = false;
        for (const TElement& e : Elements)
            if (e.Id == id) {
                pris = true;
                break;
            }
        if (!pris) return id;
    }
}

// The fields checked before anything changes, converted.
struct TSaisieNombres {
    // Held here until every field has passed, and copied into the entry only after that.
    int32_t Energie = 0, Glucides = 0, Lipides = 0, Proteines = 0, Volume = 0;
};

} // namespace

// Stored comments separate lines with NUL characters, and each one becomes CR LF for the memo:
// "a\0b" shows as "a\r\nb".
std::string CommentaireAffiche(const std::string& stocke) {
    std::string r;
    r.reserve(stocke.size());
    for (char c : stocke)
        if (c == '\0')
            r += "\r\n";
        else
            r += c;
    return r;
}

// A CR LF pair, a lone CR and a lone LF each become one NUL: "a\r\nb\nc" is stored as "a\0b\0c",
// which CommentaireAffiche turns back into CR LF lines.
std::string CommentaireStocke(const std::string& affiche) {
    std::string r;
    r.reserve(affiche.size());
    for (size_t i = 0; i < affiche.size(); ++i) {
        const char c = affiche[i];
        if (c == '\r' || c == '\n') {
            r += '\0';
            if (c == '\r' && i + 1 < affiche.size() && affiche[i + 1] == '\n') ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// Rounds to a tenth of a gram by rounding the count of tenths: 12.34 gives 123.4, then 123, then
// 12.3. NaN and huge values come back unchanged.
long double PoidsArrondi(long double grammes) {
    const long double dixiemes = grammes * 10;
    // Beyond 2^62 a long double holds integers only: nothing to round, and nothing may saturate.
    if (std::fabs(dixiemes) >= 4.6e18L || std::isnan(dixiemes)) return grammes;
    return static_cast<long double>(Arrondi(dixiemes)) / 10;
}

TFntrElem::TFntrElem() {
    DecritFntrElem(*this);
}

TFntrElem::~TFntrElem() = default;

void TFntrElem::FormCreate(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();
}

// The category is set before showing because FormShow never clears it, even when adding, and the
// field stays read-only, so the caller alone chooses it. The result is true only when the editor
// closes with mrOK.
bool TFntrElem::SaisitElement(const std::string& Categorie) {
    edCategorie->SetText(Categorie);
    return ShowModal() == mrOK;
}

void TFntrElem::FormShow(TObject* /*Sender*/) {
    Font.Size = 8;
    FontChanged();

    const bool lecture = ModeEdition == Edit;
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(edDesign), static_cast<TCustomEdit*>(edMarque),
                           static_cast<TCustomEdit*>(edRef), static_cast<TCustomEdit*>(edEnergie),
                           static_cast<TCustomEdit*>(edGlucides), static_cast<TCustomEdit*>(edLipides),
                           static_cast<TCustomEdit*>(edProteines), static_cast<TCustomEdit*>(edPoids),
                           static_cast<TCustomEdit*>(edVolume), static_cast<TCustomEdit*>(edEtat),
                           static_cast<TCustomEdit*>(meCmt)}) {
        e->SetReadOnly(lecture);
        e->SetColor(lecture ? JaunePale : clWhite);
    }
    Annuler->SetVisible(!lecture);
    Valider->SetCaption(lecture ? "Fermer" : "Valider");
    edCategorie->SetReadOnly(true);
    edCategorie->SetColor(JaunePale);

    // A new Id is reserved on showing, so the photo name is known before validation.
    if (ModeEdition == Ajout) {
        // The kind stays as the previous use left it.
        Materiel->SetEnabled(true);
        Alimentation->SetEnabled(true);
        for (TEdit* e : {edDesign, edMarque, edRef, edEtat})
            e->SetText("");
        meCmt->SetText("");
        for (TEdit* e : {edEnergie, edGlucides, edLipides, edProteines, edPoids, edVolume})
            e->SetText("0");
        LienCourant.clear();
        NouvelId = IdLibre();
        NomPhoto = "El" + EntierEnTexte(NouvelId) + ".jpg";
    } else if (ElementEdite) {
        const TElement& e = *ElementEdite;
        if (e.Genre == 1) Materiel->SetChecked(true);
        if (e.Genre == 0) Alimentation->SetChecked(true);
        Materiel->SetEnabled(false);
        Alimentation->SetEnabled(false);
        edDesign->SetText(e.Designation);
        edCategorie->SetText(e.Categorie);
        edMarque->SetText(e.Marque);
        edRef->SetText(e.Reference);
        edEnergie->SetText(EntierEnTexte(e.Energie));
        edGlucides->SetText(EntierEnTexte(e.Glucides));
        edLipides->SetText(EntierEnTexte(e.Lipides));
        edProteines->SetText(EntierEnTexte(e.Proteines));
        edEtat->SetText(e.Etat);
        meCmt->SetText(CommentaireAffiche(e.Commentaire));
        edPoids->SetText(FormatReel("%.1f", e.Poids));
        // Volumes are stored in cubic centimetres and shown in dm³: 1500 shows as 1.50.
        edVolume->SetText(FormatReel("%.2f", e.Volume / 1000.0L));
        LienCourant = e.Lien;
        NomPhoto = "El" + EntierEnTexte(e.Id) + ".jpg";
    }

    AdapteFenetre();
    // Only a photo change made during this showing is written on validation.
    PhotoModifiee = false;
}

// When neither kind is checked, the height, panel and caption stay as they were.
void TFntrElem::AdapteFenetre() {
    if (Materiel->Checked()) {
        SetHeight(382);
        Nutrition->Hide();
        SetCaption("Caractéristiques d'un équipement");
    } else if (Alimentation->Checked()) {
        SetHeight(520);
        Nutrition->Show();
        SetCaption("Caractéristiques d'un aliment");
    }
}

void TFntrElem::MaterielChange(TObject* /*Sender*/) {
    AdapteFenetre();
}

void TFntrElem::edDesignEnter(TObject* /*Sender*/) {
    Statut(StatutDesignation);
}

void TFntrElem::edDesignExit(TObject* /*Sender*/) {
    Statut("");
}

// A key set to 0 is dropped by the edit box.
void TFntrElem::edDesignKeyPress(TObject* /*Sender*/, char& Key) {
    // The designation names photo and export files: no character that a file name cannot hold.
    for (char c : std::string("/\\:*?\"<>|"))
        if (Key == c) Key = 0;
}

// Only the removal of a bad character matters here; the value is read again on validation.
void TFntrElem::edPoidsChange(TObject* /*Sender*/) {
    long double v;
    FiltreNombre(*edPoids, v);
}

void TFntrElem::edVolumeChange(TObject* /*Sender*/) {
    long double v;
    FiltreNombre(*edVolume, v);
}

void TFntrElem::AnnulerClick(TObject* /*Sender*/) {
    FermePhoto();
}

void TFntrElem::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    Statut("");
    FermePhoto();
}

void TFntrElem::ValiderClick(TObject* /*Sender*/) {
    FermePhoto();
    // In Edit mode the button only closes the editor.
    if (ModeEdition == Edit) return;

    if (edDesign->Text().empty()) {
        Refuse(*this, "Le champs \"Désignation\" doit être renseigné.");
        return;
    }
    long double poids = 0;
    // A weight that parses but rounds to zero is refused like an empty one.
    if (!FiltreNombre(*edPoids, poids) || Arrondi(poids) == 0) {
        Refuse(*this, "Le champs \"Poids\" doit être renseigné et non nul.");
        return;
    }
    // Every other number is settled before anything changes: no entry is left half filled or half added.
    TSaisieNombres n;
    for (auto [ed, champ, nom] :
         {std::tuple{edEnergie, &n.Energie, "Energie"}, std::tuple{edGlucides, &n.Glucides, "Glucides"},
          std::tuple{edLipides, &n.Lipides, "Lipides"}, std::tuple{edProteines, &n.Proteines, "Protéines"}})
        if (!LitEntier(ed->Text(), *champ)) {
            Refuse(*this, std::string("Le champs \"") + nom + "\" doit contenir un nombre entier.");
            return;
        }
    long double dm3 = 0;
    if (!LitNombre(edVolume->Text(), dm3)) {
        Refuse(*this, "Le champs \"Volume\" doit contenir un nombre.");
        return;
    }
    // Cubic centimetres in 32 bits: a larger volume would wrap round.
    const long double cm3 = dm3 * 1000;
    // Comparisons with NaN are false, so the first test also refuses NaN. For example, 2147483.647
    // dm³ gives 2147483647 cm³ and is accepted, while 2147483.648 dm³ is refused.
    if (!(std::fabs(cm3) <= 2147483647.5L) || std::abs(Arrondi(cm3)) > INT32_MAX) {
        Refuse(*this, "Le champs \"Volume\" doit être compris entre -2147483.647 et 2147483.647.");
        return;
    }
    n.Volume = static_cast<int32_t>(Arrondi(cm3));

    TFntrPrinc& p = *FntrPrinc;
    if (ModeEdition == Ajout) {
        // While the catalogue grows, the tree nodes' and list rows' links are detached, then
        // reattached so they are entry addresses again, as around an import.
        DetacheNoeuds(*p.Arborescence, *p.ListeSac, *p.ListeSurSoi);
        Elements.emplace_back();
        RattacheNoeuds(*p.Arborescence, *p.ListeSac, *p.ListeSurSoi);
        ElementEdite = &Elements.back();
    }

    // Reached only after every check has passed. Genre keeps its value if neither kind is checked,
    // and the Id is set only for a new entry.
    TElement& e = *ElementEdite;
    if (Materiel->Checked())
        e.Genre = 1;
    else if (Alimentation->Checked())
        e.Genre = 0;
    if (ModeEdition == Ajout) e.Id = NouvelId;
    e.Designation = edDesign->Text();
    e.Categorie = edCategorie->Text();
    e.Marque = edMarque->Text();
    e.Reference = edRef->Text();
    e.Energie = n.Energie;
    e.Glucides = n.Glucides;
    e.Lipides = n.Lipides;
    e.Proteines = n.Proteines;
    e.Etat = edEtat->Text();
    e.Commentaire = CommentaireStocke(meCmt->Text());
    e.Poids = PoidsArrondi(poids);
    e.Volume = n.Volume;
    e.Lien = LienCourant;

    // A failure here shows one message, but the entry stays changed in memory and the editor still
    // closes with mrOK.
    try {
        if (ModeEdition == Modif) {
            // The selected node is the one ActionModifierExecute opened the editor on.
            if (TTreeNode* noeud = p.Arborescence->Selected()) noeud->SetText(e.Designation);
            p.MajLignesElement(*p.ListeSac, &e);
            p.MajLignesElement(*p.ListeSurSoi, &e);
            p.CalculeTotauxListes();
            // The food summary follows the changed figures too; the configuration is not marked modified.
            p.CalculeNourriture();
            EnregistreElements(*p.Arborescence);
        }
        // A changed photo is written both when adding and when modifying.
        if (PhotoModifiee) EcritPhoto();
    } catch (const std::exception&) {
        MessageDlg("L'enregistrement des données a échoué.", mtError, {mbOK});
    }
}

// When the text parses, it returns true with the value. Otherwise it removes the character before
// the caret, converting character positions to byte offsets with OctetUtf8, moves the caret back
// one, and returns false with 0. For example, "12a" with the caret at 3 becomes "12" with the
// caret at 2.
bool FiltreNombre(TEdit& ed, long double& valeur) {
    std::string texte = ed.Text();
    const int p = ed.SelStart();
    if (LitNombre(texte, valeur)) return true;
    // The character before the caret, in normal typing the one just typed, goes whole.
    if (p >= 1) {
        const size_t debut = OctetUtf8(texte, p - 1);
        texte.erase(debut, OctetUtf8(texte, p) - debut);
    }
    // A shorter text is a change of its own: the box's change handler filters it again before we go on.
    ed.SetText(texte);
    // With the caret at 0 nothing is erased, and p - 1 gives -1.
    ed.SetSelStart(p - 1); // -1: the end
    valeur = 0;
    return false;
}
