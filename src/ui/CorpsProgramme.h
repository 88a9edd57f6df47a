#pragma once

// Initialises the application and creates the eight windows, the main one first, none shown. The widget
// set must be installed.
void CreeFenetres();
// The program body: creates the eight windows and runs the event loop until the application ends. Gives
// the exit code.
int CorpsProgramme();
