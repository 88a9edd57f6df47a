#pragma once

#include "toolkit/Canvas.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

enum class TPrinterOrientation { poPortrait, poLandscape };

// Resolution in dots per inch; 0 where the destination does not tell.
struct TPrinterResolution {
    int32_t X = 0, Y = 0;
};

// Paper of a destination in portrait, in millimetres, with the margins that cannot be printed;
// width and height 0 when the destination does not tell.
struct TPrinterPaper {
    double Width = 0, Height = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where documents go: the print system (CUPS in the program), or a stand-in for tests.
class TPrinterBackend {
public:
    virtual ~TPrinterBackend() = default;
    virtual std::vector<std::string> Destinations() = 0;
    // Empty when there is no default destination.
    virtual std::string DefaultDestination() = 0;
    virtual TPrinterResolution Resolution(const std::string& destination) = 0;
    virtual TPrinterPaper Paper(const std::string& destination) = 0;
    // Sends a finished PDF file as one job and gives the job's id; throws EPrinter on failure.
    // The file may be removed as soon as this returns.
    virtual int32_t Submit(const std::string& destination, const std::string& pdfPath,
                           const std::string& title) = 0;
};

class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The printer object: the chosen destination and orientation, and the document being printed.
// A document is drawn on Canvas() in printer dots, from the top-left corner of the printable area,
// into a PDF file that EndDoc submits as one job.
class TPrinter {
public:
    TPrinter();
    explicit TPrinter(std::unique_ptr<TPrinterBackend> backend);
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    ~TPrinter();

    // Replaces the backend; the destination list is read again and the choice goes back to the default.
    void SetBackend(std::unique_ptr<TPrinterBackend> backend);
    TPrinterBackend* Backend() const { return Backend_.get(); }

    // The destinations, read from the backend on first use and by Refresh.
    const std::vector<std::string>& Printers();
    void Refresh();
    // Index into Printers(); -1 when none is chosen (no destination at all).
    int32_t PrinterIndex();
    void SetPrinterIndex(int32_t index);
    // The chosen destination's name, empty when none.
    std::string PrinterName();

    TPrinterOrientation Orientation() const { return Orientation_; }
    void SetOrientation(TPrinterOrientation orientation);

    // Resolution of the chosen destination; 300 when it gives none.
    int32_t XDPI();
    int32_t YDPI();
    // Printable area in dots for the orientation; A4 without margins when the destination gives no paper.
    int32_t PageWidth();
    int32_t PageHeight();

    std::string Title = "Randosac";

    void BeginDoc();
    void NewPage();
    // Finishes the document and submits it; throws EPrinter when it cannot, the document being dropped.
    void EndDoc();
    // Drops the document; nothing is submitted.
    void Abort();
    bool Printing() const { return Doc_ != nullptr; }
    // The number of the page being drawn, from 1.
    int32_t PageNumber() const { return PageNumber_; }
    // The id of the last job submitted, 0 before any.
    int32_t LastJobId() const { return LastJobId_; }

    TCanvas& Canvas() { return Canvas_; }

private:
    struct TDocument;
    std::unique_ptr<TPrinterBackend> Backend_;
    std::vector<std::string> Printers_;
    bool Read_ = false;
    int32_t Index_ = -1;
    TPrinterOrientation Orientation_ = TPrinterOrientation::poPortrait;
    std::unique_ptr<TDocument> Doc_;
    int32_t PageNumber_ = 0;
    int32_t LastJobId_ = 0;
    TCairoCanvas Canvas_;

    void EnsureRead();
    TPrinterResolution ChosenResolution();
    TPrinterPaper ChosenPaper();
    void CloseDocument();
};

// The program's printer object.
TPrinter& Printer();
void InstallePrinterBackend(std::unique_ptr<TPrinterBackend> backend);
