#pragma once

// The one way the program replaces a file it saves, keeping the previous generation as a backup.

#include <functional>
#include <string>

class EcrivainTexte;

enum class TIssueRemplacement {
    Remplace,
    // The file did not exist and no file can be created in its folder.
    CreationImpossible,
    // The previous generation could not be kept under the backup name.
    RotationImpossible,
    // The new content could not be written in full.
    EcritureImpossible,
};

// Replaces fichier by what ecrit writes (ecrit gives false when it could not write everything), and keeps
// the previous content under the backup name: fichier with its extension replaced by ".bak" (an empty
// backup when fichier did not exist). The folder of fichier is created when it is missing (one level).
// When fichier is a symbolic link, the file it leads to is the one replaced, in its own folder, and the
// link stays; the backup is a plain file beside the link. The file keeps its mode, and so does the backup.
//
// The new content is written beside fichier and flushed to the disk before any name changes; the backup
// and then fichier are each replaced by one rename, and the folder is flushed last. So, whatever stops the
// program or the machine, fichier holds either its previous or its new complete content, and the backup
// a complete earlier generation. On any failure both keep what they had and no other file is left. A save
// killed in the instant of its renames, or at any time where the file system cannot create unnamed files,
// can leave a temporary file (a hidden name derived from the replaced file's), which the next save of it
// removes.
TIssueRemplacement RemplaceFichier(const std::string& fichier,
                                   const std::function<bool(EcrivainTexte&)>& ecrit);

// Replaces fichier as RemplaceFichier does, for files handed on rather than kept (exports, photos): no
// backup, no folder made, and a symbolic link in fichier's place is replaced by the new file instead of
// being written through. A replaced file keeps its mode. Gives Remplace, CreationImpossible (no file can
// be made in the folder, or a folder has the name) or EcritureImpossible; on failure fichier is as it was.
TIssueRemplacement RemplaceFichierSansSauvegarde(const std::string& fichier,
                                                 const std::function<bool(EcrivainTexte&)>& ecrit);

// The backup name of fichier: its extension (from the last '.', when it comes after the last '/') replaced
// by ".bak", or ".bak" appended.
std::string NomSauvegarde(const std::string& fichier);
