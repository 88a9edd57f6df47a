#pragma once

// File and folder operations and path helpers. Paths are '/'-separated byte strings.

#include <string>

// True for an existing file of any kind but a folder (symbolic links followed).
bool FichierExiste(const std::string& chemin);
bool DossierExiste(const std::string& chemin);
// rename(2): replaces an existing target; cannot move across file systems.
bool RenommeFichier(const std::string& de, const std::string& vers);
bool SupprimeFichier(const std::string& chemin);
// One level only: the parent must exist.
bool CreeDossier(const std::string& chemin);
// Creates the file, or empties an existing one.
bool CreeFichierVide(const std::string& chemin);

enum class TOuverture { Ouvert, PasOrdinaire, Impossible };
// Opens nom for reading, relative to the open folder dossier (AT_FDCWD: the working folder), only when it
// is a regular file. Anything else is refused without waiting: a FIFO would hold open(2) or read(2) for
// good, a device may never end, a folder cannot be read; so is a symbolic link unless suitLiens. fd: the
// descriptor (blocking reads, closed on exec) when Ouvert, else -1.
TOuverture OuvreLectureOrdinaire(int dossier, const std::string& nom, bool suitLiens, int& fd);

// The absolute path of the running executable, symbolic links resolved; "" when it cannot be found.
std::string CheminExecutable();

// The folder part, trailing '/' included; "" when there is no '/'.
std::string ExtraitChemin(const std::string& fichier);
// The part after the last '/'.
std::string ExtraitNom(const std::string& fichier);
// Replaces the extension (from the last '.', when it comes after the last '/') by ext, or appends ext.
std::string ChangeExtension(const std::string& fichier, const std::string& ext);
// Appends '/' when the path does not end with one.
std::string AvecSlashFinal(const std::string& chemin);
