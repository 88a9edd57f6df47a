/*
 * Defines the shared folder paths and configuration state; a fresh start has one day and an empty,
 * unsaved configuration.
 */
#include "inventory/Donnees.h"

std::string RepProgramme, RepDonnees, RepImages;

std::string FichierConf, NomConf;
long double NbJours = 1;
bool ConfEnregistree = false, ConfModifiee = false, ConfVide = true;
