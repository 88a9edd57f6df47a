#include "inventory/FichierElements.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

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

bool LitLigneElement(TElement& e, std::string_view ligne, char sep) {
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
    if (!LitReel(c[12], e.Poids, sep) || !LitEntier(c[13], e.Volume)) return false;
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

namespace {

// Appends the good lines of the file to elements (emptied first when remplace), sep being the decimal
// point; each bad line is told to signale. False, elements untouched, when the file is missing or cannot
// be opened. An input error ends the reading; the entries read so far stay.
bool LitLignes(const std::string& fichier, TElements& elements, bool remplace, char sep,
               const std::function<void()>& signale, TSuiteLecture* suite = nullptr) {
    if (!FichierExiste(fichier)) return false;
    LecteurTexte f;
    if (!f.Ouvre(fichier)) return false;
    if (remplace) elements.clear();
    // Room for every line at once: growing the array would move every entry read so far, again and again.
    elements.reserve(elements.size() + CompteLignes(fichier));
    ConseilleGrandesPages(elements.data() + elements.size(),
                          (elements.capacity() - elements.size()) * sizeof(TElement));
    if (suite) suite->Debute(elements);
    // The entries' texts packed end to end, each category path once.
    TArene arene;
    std::string ligne;
    while (f.LitLigne(ligne)) {
        // A line more than counted: the array is about to move under the work that follows.
        if (suite && elements.size() == elements.capacity()) {
            suite->Abandonne(elements.size());
            suite = nullptr;
        }
        // Each line is read into a new empty record at the end, taken back when the line is bad.
        if (LitLigneElement(elements.emplace_back(), ligne, sep)) {
            if (suite) suite->Publie(elements.size());
            continue;
        }
        elements.pop_back();
        signale();
    }
    f.Ferme();
    if (suite) suite->Termine(elements.size());
    return true;
}

void SignaleLigneIncorrecte() {
    MessageDlg("La liste des affaires contient un élément incorrect. Il n'est pas pris en compte", mtError,
               {mbOK});
}

// A reading started ahead by PrelitElements.
struct TPrelecture {
    std::string fichier;
    std::unique_ptr<TSuiteLecture> suite;
    std::thread fil;
    bool lu = false; // the file was there and opened
    TElements elements;
    size_t incorrectes = 0;
    std::exception_ptr erreur;
    // A program that ends before taking the entries still waits for the reading.
    ~TPrelecture() {
        if (fil.joinable()) fil.join();
    }
};
std::unique_ptr<TPrelecture> prelecture;

} // namespace

void PrelitElements(const std::string& fichier, std::function<void(TSuiteLecture&)> suite) {
    if (prelecture) return;
    prelecture = std::make_unique<TPrelecture>();
    prelecture->fichier = fichier;
    if (suite) prelecture->suite = std::make_unique<TSuiteLecture>(std::move(suite));
    prelecture->fil = std::thread([p = prelecture.get()] {
        try {
            p->lu = LitLignes(
                p->fichier, p->elements, false, '.', [p] { ++p->incorrectes; }, p->suite.get());
        } catch (...) {
            p->erreur = std::current_exception();
        }
        // Whatever happened, the work that follows is over before the entries are taken.
        p->suite.reset();
    });
}

bool LectureAnticipee() {
    return prelecture != nullptr;
}

TSuiteLecture::~TSuiteLecture() {
    if (fil_.joinable()) Abandonne(0);
}

void TSuiteLecture::Debute(TElements& elements) {
    debut_ = elements.data();
    suivant_ = elements.size();
    capacite_ = elements.capacity() - elements.size();
    fil_ = std::thread([this] {
        // The work's own failure leaves the reading as it is.
        try {
            travail_(*this);
        } catch (...) {
        }
    });
}

void TSuiteLecture::Annonce(size_t n, uint64_t etat) {
    etat_.store(static_cast<uint64_t>(n) | etat << DecalageEtat, std::memory_order_release);
    etat_.notify_one();
}

void TSuiteLecture::Arrete(size_t n, uint64_t etat) {
    if (!fil_.joinable()) return;
    Annonce(n, etat);
    fil_.join();
}

TElement* TSuiteLecture::Suivant() {
    constexpr uint64_t MasqueNombre = (uint64_t(1) << DecalageEtat) - 1;
    for (;;) {
        const uint64_t v = etat_.load(std::memory_order_acquire);
        if (v >> DecalageEtat == Abandon) return nullptr;
        if (suivant_ < (v & MasqueNombre)) return debut_ + suivant_++;
        if (v >> DecalageEtat == Fini) return nullptr;
        etat_.wait(v, std::memory_order_acquire);
    }
}

bool TSuiteLecture::Abandonnee() const {
    return etat_.load(std::memory_order_acquire) >> DecalageEtat == Abandon;
}

bool LitElements(const std::string& fichier, char mode) {
    if (prelecture) {
        std::unique_ptr<TPrelecture> p = std::move(prelecture);
        p->fil.join();
        if (mode == 'C' && p->fichier == fichier && SepDecimal() == '.') {
            if (p->erreur) std::rethrow_exception(p->erreur);
            if (!p->lu) return false;
            // Moved, not copied: the entries stay where they were read.
            Elements = std::move(p->elements);
            for (size_t i = 0; i < p->incorrectes; ++i)
                SignaleLigneIncorrecte();
            return true;
        }
    }
    LitLignes(fichier, Elements, mode == 'C', SepDecimal(), SignaleLigneIncorrecte);
    return false;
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
