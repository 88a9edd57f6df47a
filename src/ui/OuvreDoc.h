#pragma once
// The help page and the web links, opened with the desktop's opener.
#include <functional>
#include <string>

// Starts the opener on the name in the working folder; warns when it has already failed when looked at.
void LanceOuvreur(const std::string& Dossier, const std::string& Nom);
// "Le fichier "name" n'a pas été trouvé".
void SignaleFichierAbsent(const std::string& Nom);
// The help page beside the executable.
void OuvreAide();
// A web address as typed, from the executable's folder.
void OuvreLien(const std::string& Nom);
void OuvreDocument(const std::string& Dossier, const std::string& Nom);

// The help page of an executable: its folder without the final '/', and its file name with the extension
// (from the last '.') replaced by ".html", or ".html" appended when it has none.
struct TPageAide {
    std::string Dossier, Fichier;
};
TPageAide PageAide(const std::string& executable);

// For tests: run with the opener's process id between its start and the look at its end.
extern std::function<void(int pid)> AvantVerificationOuvreur;
