#pragma once

// The program body: creates the eight windows, the main one first, and runs the event loop until the
// application ends. The widget set must be installed. Gives the exit code.
int CorpsProgramme();
