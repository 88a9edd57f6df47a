#include "inventory/FichierElements.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>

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

// Splits s at every sep into views of s: n separators give n + 1 fields. Eight bytes at a time, the
// separators found in each word one after the other: a byte-by-byte walk stumbles at every separator of a
// line, and a catalogue line is mostly short fields.
void DecoupeVues(std::string_view s, char sep, std::vector<std::string_view>& champs) {
    champs.clear();
    const char* const d = s.data();
    const size_t n = s.size();
    size_t debut = 0, i = 0;
    auto coupe = [&](size_t fin) {
        champs.emplace_back(d + debut, fin - debut);
        debut = fin + 1;
    };
    constexpr uint64_t uns = 0x0101010101010101, bas = 0x7f7f7f7f7f7f7f7f;
    const uint64_t motif = uns * static_cast<unsigned char>(sep);
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, d + i, 8);
        x ^= motif;
        // The high bit of exactly the bytes that were sep (no carry crosses from byte to byte); the first
        // byte in memory is the lowest.
        for (uint64_t m = ~(((x & bas) + bas) | x | bas); m != 0; m &= m - 1)
            coupe(i + static_cast<size_t>(std::countr_zero(m)) / 8);
    }
    for (; i < n; ++i)
        if (d[i] == sep) coupe(i);
    champs.emplace_back(d + debut, n - debut);
}

// A text field as bytes, whatever string type holds it.
template <class Chaine> std::string_view Vue(const Chaine& s) {
    return {s.data(), s.size()};
}

// The longest integer field (a sign and 10 digits).
constexpr size_t LongueurMaxEntier = 11;

// The texts of an entry, each read once, and the most bytes its line can take, without its end.
struct TextesElement {
    explicit TextesElement(const TElement& e)
        : designation(Vue(e.Designation)), categorie(Vue(e.Categorie)), marque(Vue(e.Marque)),
          reference(Vue(e.Reference)), commentaire(Vue(e.Commentaire)), etat(Vue(e.Etat)), lien(Vue(e.Lien)) {
    }
    size_t LongueurMaxLigne() const {
        return designation.size() + categorie.size() + marque.size() + reference.size() + commentaire.size() +
               etat.size() + lien.size() + 8 * LongueurMaxEntier + LongueurMaxReel + (NbChamps - 1);
    }
    std::string_view designation, categorie, marque, reference, commentaire, etat, lien;
};

char Blanchit(char c, bool tabAussi) {
    return c == '\r' || c == '\n' || (tabAussi && c == '\t') ? ' ' : c;
}

// texte copied to d with every CR and LF, and every TAB when tabAussi, made a blank; d may be texte itself.
// Returns the end of the copy. Eight bytes at a time: most texts hold no control byte at all.
char* CopieSurUneLigne(char* d, std::string_view texte, bool tabAussi) {
    const char* s = texte.data();
    const size_t n = texte.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, s + i, 8);
        std::memcpy(d + i, &x, 8);
        // Non-zero when one of the eight bytes is below 14, CR the highest of the three.
        constexpr uint64_t uns = 0x0101010101010101, hauts = 0x8080808080808080;
        if (((x - 14 * uns) & ~x & hauts) != 0)
            for (size_t k = i; k < i + 8; ++k)
                d[k] = Blanchit(d[k], tabAussi);
    }
    for (; i < n; ++i)
        d[i] = Blanchit(s[i], tabAussi);
    return d + n;
}

// The line of e, whose texts are t, written at d, which has room for t.LongueurMaxLigne() bytes; returns
// its end.
char* EcritLigneElement(char* d, const TElement& e, const TextesElement& t) {
    auto entier = [&](int32_t v) {
        d = std::to_chars(d, d + LongueurMaxEntier, v).ptr;
        *d++ = '\t';
    };
    auto texte = [&](std::string_view s) {
        d = CopieSurUneLigne(d, s, true);
        *d++ = '\t';
    };
    entier(e.Genre);
    entier(e.Id);
    texte(t.designation);
    texte(t.categorie);
    texte(t.marque);
    texte(t.reference);
    entier(e.Energie);
    entier(e.Glucides);
    entier(e.Lipides);
    entier(e.Proteines);
    texte(t.commentaire);
    texte(t.etat);
    d = EcritReel(d, e.Poids);
    *d++ = '\t';
    entier(e.Volume);
    return CopieSurUneLigne(d, t.lien, true);
}

// The entries of a large catalogue lie scattered in memory, in no relation to the tree order: waiting for
// each node, then its entry, then its texts, one after the other, would cost more than writing them. So
// they are asked for ahead of their turn, in that order, and the waits overlap. Always inlined: a routine
// that only prefetches looks free of effects to the compiler, which would drop its calls.
[[gnu::always_inline]] inline void Anticipe(const std::vector<TTreeNode*>& noeuds, size_t i) {
    constexpr size_t Distance = 8;
    // The cache lines of the n bytes from debut.
    auto lignes = [](uintptr_t debut, size_t n) {
        constexpr uintptr_t Ligne = 64;
        for (uintptr_t a = debut & ~(Ligne - 1); a < debut + n; a += Ligne)
            __builtin_prefetch(reinterpret_cast<const void*>(a));
    };
    if (i + 3 * Distance < noeuds.size()) __builtin_prefetch(noeuds[i + 3 * Distance]);
    if (i + 2 * Distance < noeuds.size())
        if (const void* e = noeuds[i + 2 * Distance]->Data)
            lignes(reinterpret_cast<uintptr_t>(e), sizeof(TElement));
    if (i + Distance < noeuds.size())
        if (const void* d = noeuds[i + Distance]->Data) {
            // The first bytes of each text, and the few before them, where a text may keep its length:
            // its address alone, without reading anything that may still be far.
            const TElement& e = *static_cast<const TElement*>(d);
            for (const char* t : {e.Designation.data(), e.Categorie.data(), e.Marque.data(),
                                  e.Reference.data(), e.Commentaire.data(), e.Etat.data(), e.Lien.data()})
                lignes(reinterpret_cast<uintptr_t>(t) - 8, 8 + 48);
        }
}

} // namespace

void AjouteSurUneLigne(std::string& ligne, std::string_view texte, bool tabAussi) {
    const size_t debut = ligne.size();
    ligne += texte;
    CopieSurUneLigne(ligne.data() + debut, std::string_view(ligne).substr(debut), tabAussi);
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
    const TextesElement t(e);
    std::string ligne(t.LongueurMaxLigne(), '\0');
    ligne.resize(static_cast<size_t>(EcritLigneElement(ligne.data(), e, t) - ligne.data()));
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

bool EcritElements(TTreeView& arbo, EcrivainTexte& f) {
    // The lines go into one block, written whenever the next line might not fit: a few large writes, in
    // memory that stays in the cache. A line longer than the block gets a block of its own size.
    size_t taille = 256 * 1024;
    auto bloc = std::make_unique_for_overwrite<char[]>(taille);
    char* p = bloc.get();
    const std::vector<TTreeNode*>& noeuds = arbo.Items().InOrder();
    for (size_t i = 0; i < noeuds.size(); ++i) {
        Anticipe(noeuds, i);
        const TTreeNode* n = noeuds[i];
        if (!n->Data) continue;
        const TElement& e = *static_cast<const TElement*>(n->Data);
        const TextesElement t(e);
        const size_t max = t.LongueurMaxLigne() + 1;
        if (static_cast<size_t>(bloc.get() + taille - p) < max) {
            if (!f.Ecrit({bloc.get(), static_cast<size_t>(p - bloc.get())})) return false;
            if (taille < max) {
                taille = max;
                bloc = std::make_unique_for_overwrite<char[]>(taille);
            }
            p = bloc.get();
        }
        p = EcritLigneElement(p, e, t);
        *p++ = '\n';
    }
    return f.Ecrit({bloc.get(), static_cast<size_t>(p - bloc.get())});
}

void EnregistreElements(TTreeView& arbo) {
    const std::string fichier = RepDonnees + "Elements.txt";
    const TIssueRemplacement issue =
        RemplaceFichier(fichier, [&](EcrivainTexte& f) { return EcritElements(arbo, f); });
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
