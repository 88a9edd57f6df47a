#pragma once
// Exchanging entries with a friend: the export of selected entries with their photos to a file in the
// catalogue's line format, the photos taken in by an import, and the name helper of the export dialog.
#include <string>
#include <vector>

#include "inventory/FichierElements.h"

class TFileDialog;
class TTreeView;

// One file extension (dot included) per pattern of a file dialog's filter.
using TExtn = std::vector<std::string>;

// A file that could not be copied: the source could not be opened or read, or the target created,
// written or closed.
class ECopieFichier : public EInOutError {
public:
    ECopieFichier(const std::string& source, const std::string& cible);
    std::string Source, Cible;
};

// The dialog's file name with the extension of its selected filter, when the name ends with the extension
// of one of its filters (or with none); else the name unchanged.
std::string NomAvecExtension(const TFileDialog& dialogue);

// The photo folder of an export or import file: the folder "Img" beside it, ending with '/'.
std::string DossierPhotos(const std::string& fichier);

// Writes the lines of the entries of the selected nodes, in selection order, to fichier, each entry's
// photo copied into the photo folder right after its line. A failure ends the export with a message and
// leaves fichier as it was (the file is written beside it and renamed over it).
void ExporteElements(const std::string& fichier, TTreeView& arbo);

// Copies every "*.jpg" file of source (a folder ending with '/') into RepImages, replacing files of the
// same names. A name that is not a regular file (a link, a folder, a FIFO, a device) is not copied, nor
// even read: a warning names it and the copying goes on. A failed copy throws ECopieFichier and ends the
// copying.
void ImportePhotos(const std::string& source);

// Copies source, a regular file, onto cible in blocks of 2048 bytes, through a file written beside cible
// and renamed over it: cible is replaced whole or not at all, and a link at cible is replaced, not written
// through; a replaced file keeps its mode. Nothing happens when both names lead to the same file on disk.
// Throws ECopieFichier on any failure, a source that is not a regular file included.
void CopieFichier(const std::string& source, const std::string& cible);
