#pragma once
// The catalogue file: one entry per line, 15 TAB-separated fields.
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "inventory/Elements.h"
#include "runtime/Nombres.h"

class EcrivainTexte;
class TTreeView;

// A file that could not be created; left to the caller's error handling.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of s between separators; an empty string gives one empty field.
TChaines Decoupe(std::string_view s, char sep);
// Fills e from a catalogue line; false when the line is bad (e is then not to be used). The weight's decimal
// point is sep.
bool LitLigneElement(TElement& e, std::string_view ligne, char sep);
inline bool LitLigneElement(TElement& e, std::string_view ligne) {
    return LitLigneElement(e, ligne, SepDecimal());
}
// The catalogue line of e, without line end.
std::string LigneElement(const TElement& e);

// Appends texte to ligne with every CR and LF, and every TAB when tabAussi, made a blank: the line formats
// have no escaping, and such a byte would end the line or the field.
void AjouteSurUneLigne(std::string& ligne, std::string_view texte, bool tabAussi);

// The entries of a reading, handed one by one, as they are read, to work that follows the reading on a
// thread of its own (see PrelitElements). The reading keeps them where they are; if it cannot (the file
// grew once counted), it gives up handing them and waits for that work to stop first.
class TSuiteLecture {
public:
    explicit TSuiteLecture(std::function<void(TSuiteLecture&)> travail) : travail_(std::move(travail)) {}
    TSuiteLecture(const TSuiteLecture&) = delete;
    TSuiteLecture& operator=(const TSuiteLecture&) = delete;
    ~TSuiteLecture();

    // For the work: the next entry, once read; null when the reading is over or gave up.
    TElement* Suivant();
    // For the work: the reading gave up; what was made of its entries is to be dropped.
    bool Abandonnee() const;
    // For the work: how many entries the reading has room for (the most it can hand).
    size_t Capacite() const { return capacite_; }

    // For the reading: starts the work on the entries to come at the end of elements, which has its room.
    void Debute(TElements& elements);
    // For the reading: the entries of elements up to n are read and stay.
    void Publie(size_t n) {
        if (n % 64 == 0) Annonce(n, EnCours);
    }
    // For the reading: the last entry is read (n in all), or the entries are about to move; both wait
    // for the work to end.
    void Termine(size_t n) { Arrete(n, Fini); }
    void Abandonne(size_t n) { Arrete(n, Abandon); }

private:
    // The count of entries ready and the state of the reading, in one word that the work waits on.
    static constexpr uint64_t EnCours = 0, Fini = 1, Abandon = 2;
    static constexpr int DecalageEtat = 62;
    void Annonce(size_t n, uint64_t etat);
    void Arrete(size_t n, uint64_t etat);

    std::function<void(TSuiteLecture&)> travail_;
    std::thread fil_;
    TElement* debut_ = nullptr;
    size_t suivant_ = 0, capacite_ = 0;
    std::atomic<uint64_t> etat_{0};
};

// Starts reading the catalogue file on a thread of its own, while the windows are made: the next
// LitElements(fichier, 'C') of the same file takes its entries (and tells the bad lines) instead of reading.
// The file is read as LitElements reads it after the decimal point is fixed to '.'. The work suite, when
// given, runs meanwhile on a thread of its own with the entries as they are read (see TSuiteLecture); the
// entries taken by LitElements are the ones it was given, at the same places.
void PrelitElements(const std::string& fichier, std::function<void(TSuiteLecture&)> suite = {});
// True from PrelitElements until a LitElements takes (or drops) what it read.
bool LectureAnticipee();
// Reads a catalogue or export file into Elements: mode 'C' replaces the catalogue, any other appends.
// True when the entries are the ones read ahead by PrelitElements.
bool LitElements(const std::string& fichier, char mode);
// Writes the catalogue lines of the item nodes of the tree, in tree order, to f; false when f failed.
bool EcritElements(TTreeView& arbo, EcrivainTexte& f);
// Replaces RepDonnees + "Elements.txt" by the item nodes of the tree, in tree order, keeping the previous
// catalogue in "Elements.bak". Throws EInOutError when the missing file cannot be created.
void EnregistreElements(TTreeView& arbo);
