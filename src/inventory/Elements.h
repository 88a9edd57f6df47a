#pragma once
// The catalogue in memory and the links that tie tree nodes and list rows to its entries.
#include <cstdint>
#include <string>
#include <vector>

#include "inventory/TableIds.h"
#include "runtime/Texte.h"

class TTreeView;
class TListView;

// One belonging; the fields are in the order of a catalogue line.
struct TElement {
    int32_t Genre = 0; // 1 equipment, 0 food
    int32_t Id = 0;
    TTexte Designation;
    TTexte Categorie; // "/"-joined category path
    TTexte Marque;
    TTexte Reference;
    int32_t Energie = 0; // kcal per 100 g
    int32_t Glucides = 0;
    int32_t Lipides = 0;
    int32_t Proteines = 0;
    TTexte Commentaire; // line breaks held as bytes 0
    TTexte Etat;
    long double Poids = 0; // grams
    int32_t Volume = 0;    // cubic centimetres
    TTexte Lien;
};

// Image indices that tell the kinds of tree nodes and list rows apart (the main window's image list).
constexpr int ImgDossierOuvert = 0; // open category
constexpr int ImgDossierFerme = 1;  // closed category
constexpr int ImgElement = 2;       // item node
constexpr int ImgEnTete = 17;       // header row of a configuration list

using TElements = std::vector<TElement>;
using TChaines = std::vector<std::string>;
// Per list view, the ascending indices of the rows that use one entry.
using TIndLst = std::vector<std::vector<int32_t>>;

// The catalogue. Tree nodes and list rows hold addresses of its entries.
extern TElements Elements;
// While the links are detached: one Id per entry; each link then points at a slot of it.
extern std::vector<int32_t> IdsTemp;

// Before Elements is resized: points every link of the tree and of the two lists at the IdsTemp slot that
// holds its entry's Id.
void DetacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi);
// After the resize: points every link again at the first entry of Elements with the Id of its slot.
void RattacheNoeuds(TTreeView& arbo, TListView& sac, TListView& surSoi);

// The index of the entry stored at e in t; -1 when e is not one of t's entries.
int32_t IndiceElement(const TElement* e, const TElements& t);
// The entry of the first item node, in tree order, whose entry has this Id; nullptr when none.
TElement* ElementParId(int32_t id, TTreeView& arbo);
// Fills ind with, per list, the rows whose Data is e; true when at least one was found.
bool ElementUtilise(const TElement* e, const std::vector<TListView*>& listes, TIndLst& ind);

// ElementParId for many look-ups: the tree is walked once. Valid while the tree and its links do not change.
class IndexParId {
public:
    explicit IndexParId(TTreeView& arbo);
    TElement* Cherche(int32_t id) const;

private:
    std::vector<TElement*> entrees_; // the entries of the item nodes, in tree order
    TableIds premiers_;              // Id -> its first position in entrees_
};

// Swaps each of the characters / \ : * ? " < > | with one of the bytes 0xC8 to 0xD0, and back.
std::string PermuteCaracteres(const std::string& s);
