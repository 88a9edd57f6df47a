#pragma once

class TPrinter;

// The printer set-up dialog: destination and orientation, kept in the printer object for the
// following previews and prints. Modal; true when the user pressed OK.
bool ExecutePrinterSetupDialog(TPrinter& printer);
