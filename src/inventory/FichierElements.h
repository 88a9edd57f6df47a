#pragma once
// The catalogue file: one entry per line, 15 TAB-separated fields.
#include <stdexcept>
#include <string>
#include <string_view>

#include "inventory/Elements.h"

class EcrivainTexte;
class TTreeView;

// A file that could not be created; left to the caller's error handling.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of s between separators; an empty string gives one empty field.
TChaines Decoupe(std::string_view s, char sep);
// Fills e from a catalogue line; false when the line is bad (e is then not to be used).
bool LitLigneElement(TElement& e, std::string_view ligne);
// The catalogue line of e, without line end.
std::string LigneElement(const TElement& e);

// Appends texte to ligne with every CR and LF, and every TAB when tabAussi, made a blank: the line formats
// have no escaping, and such a byte would end the line or the field.
void AjouteSurUneLigne(std::string& ligne, std::string_view texte, bool tabAussi);

// Reads a catalogue or export file into Elements: mode 'C' replaces the catalogue, any other appends.
void LitElements(const std::string& fichier, char mode);
// Writes the catalogue lines of the item nodes of the tree, in tree order, to f; false when f failed.
bool EcritElements(TTreeView& arbo, EcrivainTexte& f);
// Replaces RepDonnees + "Elements.txt" by the item nodes of the tree, in tree order, keeping the previous
// catalogue in "Elements.bak". Throws EInOutError when the missing file cannot be created.
void EnregistreElements(TTreeView& arbo);
