#pragma once
// The program's folders and the state of the current configuration.
#include <string>

// The program folder, its data sub-folder "Data" and the photo folder "Data/Img", each ending with '/'.
extern std::string RepProgramme, RepDonnees, RepImages;

// The file that a plain save writes to ("" when none) and the configuration's name.
extern std::string FichierConf, NomConf;
// Number of days over which the food is spread.
extern long double NbJours;
// Read to its end from a file or saved; changed since; both lists without rows.
extern bool ConfEnregistree, ConfModifiee, ConfVide;
