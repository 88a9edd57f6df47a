#pragma once
// Starting other programs: an argument vector, a working folder, no shell, never waited for (the widget
// set's event loop collects them when they end).
#include <string>
#include <vector>

// Starts programme, found by the usual search of PATH, with the arguments exactly as given, in the
// working folder. Gives its process id. Throws std::runtime_error with a French message when it cannot be
// started (not found, not executable, folder missing).
int LanceProcessus(const std::string& programme, const std::vector<std::string>& arguments,
                   const std::string& dossier);
// Asks once, without waiting, whether the process has ended; when it has, it is collected and statut
// is its exit status (128 + the signal for a process killed by one).
bool ProcessusTermine(int pid, int& statut);
