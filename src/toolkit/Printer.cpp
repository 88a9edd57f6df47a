/*
 * Prints by drawing on a canvas attached to a Cairo PDF surface written to a temporary file, which
 * EndDoc hands to a backend that knows the destinations. The destination list is read from the
 * backend on first use and kept until Refresh or a new backend. Resolution and paper are asked for
 * the chosen destination on each call and fall back to 300 dpi and A4. The calls go BeginDoc, then
 * any number of NewPage, then EndDoc or Abort.
 */
#include "toolkit/Printer.h"

#include "runtime/Nombres.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr int32_t ResolutionParDefaut = 300;
constexpr TPrinterPaper PapierA4{210.0, 297.0, 0, 0, 0, 0};

// Nothing to print to: what the program has until a print system is installed.
class TAucuneImprimante : public TPrinterBackend {
public:
    // Lists nothing, so the printer index stays -1 and BeginDoc refuses to start before Submit is
    // ever reached.
    std::vector<std::string> Destinations() override { return {}; }
    std::string DefaultDestination() override { return {}; }
    TPrinterResolution Resolution(const std::string&) override { return {}; }
    TPrinterPaper Paper(const std::string&) override { return {}; }
    int32_t Submit(const std::string&, const std::string&, const std::string&) override {
        throw EPrinter("Aucune imprimante n'est configurée.");
    }
};

// The paper as seen in the orientation: landscape turns the portrait sheet a quarter turn.
TPrinterPaper Oriente(const TPrinterPaper& p, TPrinterOrientation o) {
    if (o == TPrinterOrientation::poPortrait) return p;
    // Width and height swap, and the four margins move round with the sheet.
    return {p.Height, p.Width, p.Top, p.Right, p.Bottom, p.Left};
}

int32_t EnPoints(double mm, int32_t dpi) {
    // Millimetres to dots: 210 mm at 300 dpi is 2480.3 before Arrondi.
    return int32_t(Arrondi(static_cast<long double>(mm) / 25.4L * dpi));
}

} // namespace

struct TPrinter::TDocument {
    std::string Path;
    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;

    ~TDocument() {
        if (Cr) cairo_destroy(Cr);
        if (Surface) cairo_surface_destroy(Surface);
        // The file is removed whenever the document goes, after a successful submit as well as on
        // failure.
        if (!Path.empty()) ::unlink(Path.c_str());
    }
};

TPrinter::TPrinter() : TPrinter(std::make_unique<TAucuneImprimante>()) {}

TPrinter::TPrinter(std::unique_ptr<TPrinterBackend> backend) : Canvas_(ResolutionParDefaut) {
    SetBackend(std::move(backend));
}

TPrinter::~TPrinter() {
    CloseDocument();
}

void TPrinter::SetBackend(std::unique_ptr<TPrinterBackend> backend) {
    if (Printing()) throw EPrinter("L'imprimante ne peut pas changer pendant une impression.");
    // Null installs the printer with no destinations; the list is marked unread so the next query
    // asks the new backend.
    Backend_ = backend ? std::move(backend) : std::make_unique<TAucuneImprimante>();
    Printers_.clear();
    Read_ = false;
    Index_ = -1;
}

void TPrinter::Refresh() {
    // The chosen name is taken before the list is replaced: with [A, B] and index 1, a new list
    // [B, C] keeps B at index 0.
    const std::string chosen = Read_ && Index_ >= 0 ? Printers_[size_t(Index_)] : std::string();
    Printers_ = Backend_->Destinations();
    Read_ = true;
    Index_ = -1;
    // Keep the user's choice when it is still there, else take the default destination, else the first.
    for (const std::string& wanted : {chosen, Backend_->DefaultDestination()}) {
        if (wanted.empty()) continue;
        for (size_t i = 0; i < Printers_.size(); ++i)
            if (Printers_[i] == wanted) {
                Index_ = int32_t(i);
                return;
            }
    }
    // With no match, the first destination is taken, or -1 stays for an empty list.
    if (!Printers_.empty()) Index_ = 0;
}

void TPrinter::EnsureRead() {
    if (!Read_) Refresh();
}

const std::vector<std::string>& TPrinter::Printers() {
    EnsureRead();
    return Printers_;
}

int32_t TPrinter::PrinterIndex() {
    EnsureRead();
    return Index_;
}

void TPrinter::SetPrinterIndex(int32_t index) {
    EnsureRead();
    if (Printing()) throw EPrinter("L'imprimante ne peut pas changer pendant une impression.");
    if (index < -1 || index >= int32_t(Printers_.size()))
        throw EPrinter("Cette imprimante n'existe pas (numéro " + EntierEnTexte(index) + ").");
    Index_ = index;
}

std::string TPrinter::PrinterName() {
    EnsureRead();
    return Index_ >= 0 ? Printers_[size_t(Index_)] : std::string();
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    if (orientation == Orientation_) return;
    if (Printing()) throw EPrinter("L'orientation ne peut pas changer pendant une impression.");
    Orientation_ = orientation;
}

TPrinterResolution TPrinter::ChosenResolution() {
    TPrinterResolution r;
    const std::string name = PrinterName();
    if (!name.empty()) r = Backend_->Resolution(name);
    // One missing axis copies the other, so {600, 0} becomes {600, 600}; both missing gives 300 by
    // 300.
    if (r.X <= 0 && r.Y <= 0) r = {ResolutionParDefaut, ResolutionParDefaut};
    if (r.X <= 0) r.X = r.Y;
    if (r.Y <= 0) r.Y = r.X;
    return r;
}

TPrinterPaper TPrinter::ChosenPaper() {
    TPrinterPaper p;
    const std::string name = PrinterName();
    if (!name.empty()) p = Backend_->Paper(name);
    // A4 replaces any paper with no area, a negative margin or margins that meet across the sheet:
    // 210 mm wide with 105 mm on each side falls back.
    if (!(p.Width > 0 && p.Height > 0) || p.Left < 0 || p.Top < 0 || p.Right < 0 || p.Bottom < 0 ||
        p.Left + p.Right >= p.Width || p.Top + p.Bottom >= p.Height)
        p = PapierA4;
    return Oriente(p, Orientation_);
}

int32_t TPrinter::XDPI() {
    return ChosenResolution().X;
}
int32_t TPrinter::YDPI() {
    return ChosenResolution().Y;
}

int32_t TPrinter::PageWidth() {
    const TPrinterPaper p = ChosenPaper();
    return EnPoints(p.Width - p.Left - p.Right, XDPI());
}

int32_t TPrinter::PageHeight() {
    const TPrinterPaper p = ChosenPaper();
    return EnPoints(p.Height - p.Top - p.Bottom, YDPI());
}

void TPrinter::BeginDoc() {
    if (Printing()) throw EPrinter("Une impression est déjà en cours.");
    // A destination that appeared since the list was read is welcome.
    if (PrinterIndex() < 0) Refresh();
    if (Index_ < 0) throw EPrinter("Aucune imprimante n'est configurée.");

    auto doc = std::make_unique<TDocument>();
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string model = (dir / "randosac-impression-XXXXXX.pdf").string();
    // The suffix length 4 keeps the final ".pdf" while the six X before it are replaced; the
    // descriptor is closed at once and only the unique name is kept.
    const int fd = ::mkstemps(model.data(), 4);
    if (fd < 0) throw EPrinter("Le document à imprimer n'a pas pu être créé dans « " + dir.string() + " ».");
    ::close(fd);
    // From here on, any exception destroys doc and with it the file and surface, since Doc_ is
    // assigned only after every step has succeeded.
    doc->Path = model;

    const TPrinterResolution res = ChosenResolution();
    const TPrinterPaper paper = ChosenPaper();
    // Cairo PDF sizes are in points of 1/72 inch: A4 gives about 595.3 by 841.9.
    const double wpt = paper.Width / 25.4 * 72.0, hpt = paper.Height / 25.4 * 72.0;
    doc->Surface = cairo_pdf_surface_create(doc->Path.c_str(), wpt, hpt);
    if (cairo_surface_status(doc->Surface) != CAIRO_STATUS_SUCCESS)
        throw EPrinter(std::string("Le document à imprimer n'a pas pu être créé : ") +
                       cairo_status_to_string(cairo_surface_status(doc->Surface)));
    cairo_pdf_surface_set_metadata(doc->Surface, CAIRO_PDF_METADATA_TITLE, Title.c_str());
    cairo_pdf_surface_set_metadata(doc->Surface, CAIRO_PDF_METADATA_CREATOR, "Randosac");
    doc->Cr = cairo_create(doc->Surface);
    // The canvas draws in printer dots from the corner of the printable area.
    cairo_scale(doc->Cr, 72.0 / res.X, 72.0 / res.Y);
    // The translation comes after the scale, so it is in dots: a 5 mm left margin at 300 dpi moves
    // the origin by about 59 dots.
    cairo_translate(doc->Cr, paper.Left / 25.4 * res.X, paper.Top / 25.4 * res.Y);

    Doc_ = std::move(doc);
    Canvas_.ResetState();
    Canvas_.Attach(Doc_->Cr, res.Y);
    PageNumber_ = 1;
}

void TPrinter::NewPage() {
    if (!Printing()) throw EPrinter("Aucune impression n'est en cours.");
    cairo_show_page(Doc_->Cr);
    ++PageNumber_;
    // Each page starts with the pen back at the top left of the printable area.
    Canvas_.MoveTo(0, 0);
}

void TPrinter::EndDoc() {
    if (!Printing()) throw EPrinter("Aucune impression n'est en cours.");
    cairo_show_page(Doc_->Cr);
    cairo_destroy(Doc_->Cr);
    // Cleared so the document's destructor does not destroy the context a second time.
    Doc_->Cr = nullptr;
    Canvas_.Attach(nullptr, Canvas_.Dpi());
    cairo_surface_finish(Doc_->Surface);
    const cairo_status_t st = cairo_surface_status(Doc_->Surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        CloseDocument();
        throw EPrinter(std::string("Le document à imprimer n'a pas pu être écrit : ") +
                       cairo_status_to_string(st));
    }
    const std::string destination = PrinterName();
    try {
        // Submit must be done with the file when it returns, since CloseDocument removes it right
        // after; a throwing backend still gets the file removed before the exception goes on.
        LastJobId_ = Backend_->Submit(destination, Doc_->Path, Title);
    } catch (...) {
        CloseDocument();
        throw;
    }
    CloseDocument();
}

void TPrinter::Abort() {
    CloseDocument();
}

void TPrinter::CloseDocument() {
    if (!Doc_) return;
    // The canvas lets go of the context before the document's destructor destroys it.
    Canvas_.Attach(nullptr, Canvas_.Dpi());
    Doc_.reset();
    PageNumber_ = 0;
}

namespace {
TPrinter& InstanceImprimante() {
    // Made on first use; at program exit its destructor closes any document still open.
    static TPrinter printer;
    return printer;
}
} // namespace

TPrinter& Printer() {
    return InstanceImprimante();
}

void InstallePrinterBackend(std::unique_ptr<TPrinterBackend> backend) {
    InstanceImprimante().SetBackend(std::move(backend));
}
