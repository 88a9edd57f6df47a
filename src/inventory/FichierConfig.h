#pragma once
// The configuration file: the name, the number of days, the bag rows, "**", the worn rows.
#include <string>

class TListView;
class TTreeView;

// Reads fichier into the two lists, matching item rows to the entries of the tree's nodes by Id. Mode 'C'
// empties the bag list first and the worn list at the separator; any other mode appends. Sets NomConf and
// NbJours as it reads them. True when the whole file was read; false, after its message, on a failure, and
// without a message when the file does not exist.
bool LitConfiguration(const std::string& fichier, TListView& sac, TListView& surSoi, TTreeView& arbo,
                      char mode);
// Writes the two lists to fichier after the backup rotation; true when it was written.
bool EcritConfiguration(const std::string& fichier, TListView& sac, TListView& surSoi);
