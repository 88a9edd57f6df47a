#pragma once

#include "toolkit/Printer.h"

#include <string>
#include <vector>

// The print system of the program: the local CUPS server's destinations ("name" or "name/instance").
// Every call asks the server afresh, so that queues added while the program runs are seen.
class TCupsPrinterBackend : public TPrinterBackend {
public:
    std::vector<std::string> Destinations() override;
    std::string DefaultDestination() override;
    TPrinterResolution Resolution(const std::string& destination) override;
    TPrinterPaper Paper(const std::string& destination) override;
    int32_t Submit(const std::string& destination, const std::string& pdfPath,
                   const std::string& title) override;

    // Jobs of the destination not yet completed; -1 when the server cannot tell.
    int32_t ActiveJobs(const std::string& destination);
};

// Whether a CUPS server answers at all.
bool ServeurCupsJoignable();

// Called by the program at start: the printer object prints through CUPS from now on.
void InstalleImprimantesCups();
