/*
 * Prints through the local CUPS server, loading libcups only when first needed and calling it
 * solely through a table of function pointers. LibCups tries the load once; every public method
 * checks it first, so without the library the lists are empty, resolution and paper come back
 * empty, and Submit throws. Each call builds a fresh TListeDests and finds the queue by "name" or
 * "name/instance". Resolution and Paper try the queue's saved options before the server's
 * defaults, which they read through TInfosDest. Both wrappers free their CUPS memory when they
 * leave scope, and Cups() may only be used once LibCups() has returned non-null.
 */
#include "toolkit/gtk/CupsPrinter.h"

#include "runtime/Nombres.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <memory>
#include <string_view>
#include <type_traits>

namespace {

// The print system's library is loaded when first needed: most sessions never print, and loading it
// with its dependencies at start-up costs about as much as building the main window. The functions the
// program calls are named once, for the table and for its loading.
#define RANDOSAC_FONCTIONS_CUPS(F)                                                                           \
    F(cupsCopyDestInfo)                                                                                      \
    F(cupsEncryption)                                                                                        \
    F(cupsFindDestDefault)                                                                                   \
    F(cupsFreeDestInfo)                                                                                      \
    F(cupsFreeDests)                                                                                         \
    F(cupsFreeJobs)                                                                                          \
    F(cupsGetDest)                                                                                           \
    F(cupsGetDestMediaByName)                                                                                \
    F(cupsGetDestMediaDefault)                                                                               \
    F(cupsGetDests2)                                                                                         \
    F(cupsGetJobs2)                                                                                          \
    F(cupsGetOption)                                                                                         \
    F(cupsLastErrorString)                                                                                   \
    F(cupsPrintFile2)                                                                                        \
    F(cupsServer)                                                                                            \
    F(httpClose)                                                                                             \
    F(httpConnect2)                                                                                          \
    F(ippFindAttribute)                                                                                      \
    F(ippGetCollection)                                                                                      \
    F(ippGetInteger)                                                                                         \
    F(ippGetResolution)                                                                                      \
    F(ippGetString)                                                                                          \
    F(ippGetValueTag)                                                                                        \
    F(ippPort)

struct TLibCups {
// Each field takes its type from the header's own declaration through decltype, so a signature
// that differs from the table is a compile error rather than a bad call.
#define RANDOSAC_CHAMP(f) decltype(&::f) f;
    RANDOSAC_FONCTIONS_CUPS(RANDOSAC_CHAMP)
#undef RANDOSAC_CHAMP
};

const TLibCups* ChargeCups() {
    // RTLD_NOW resolves the library's symbols at load time, and RTLD_LOCAL keeps them out of the
    // global symbol namespace.
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Static so that the returned pointer outlives this call. The library handle is not closed,
    // which keeps every loaded pointer valid for the rest of the process.
    static TLibCups c;
    bool complete = true;
    auto charge = [&](auto& f, const char* nom) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, nom));
        // A single missing symbol rejects the whole table. Callers then see "no library" and never
        // call through a null pointer.
        complete = complete && f;
    };
#define RANDOSAC_CHARGE(f) charge(c.f, #f);
    RANDOSAC_FONCTIONS_CUPS(RANDOSAC_CHARGE)
#undef RANDOSAC_CHARGE
    return complete ? &c : nullptr;
}

// Null when the library cannot be loaded: no printers then.
const TLibCups* LibCups() {
    // A function-local static is initialised once, so dlopen is attempted once per process and a
    // failed load is not retried.
    static const TLibCups* c = ChargeCups();
    return c;
}

// Precondition: LibCups() is non-null. Each public entry point below checks it before any helper
// calls this.
const TLibCups& Cups() {
    return *LibCups();
}

// The destinations as the server lists them, freed on leaving.
class TListeDests {
public:
    TListeDests() { Count_ = Cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &Dests_); }
    ~TListeDests() { Cups().cupsFreeDests(Count_, Dests_); }
    TListeDests(const TListeDests&) = delete;
    TListeDests& operator=(const TListeDests&) = delete;

    int Count() const { return Count_; }
    cups_dest_t& operator[](int i) const { return Dests_[i]; }
    // Splits at the first slash: "bureau/recto" gives name "bureau" and instance "recto". "bureau"
    // gives an empty instance, passed as null so the destination without an instance matches. The
    // pointer returned points into Dests_ and is valid only while this list lives.
    cups_dest_t* Find(const std::string& destination) const {
        const size_t slash = destination.find('/');
        const std::string name = destination.substr(0, slash);
        const std::string instance =
            slash == std::string::npos ? std::string() : destination.substr(slash + 1);
        return Cups().cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), Count_,
                                  Dests_);
    }

private:
    int Count_ = 0;
    cups_dest_t* Dests_ = nullptr;
};

// The inverse of Find's split: the name, plus "/instance" only when the instance is non-empty. A
// null name yields "".
std::string NomDe(const cups_dest_t& d) {
    std::string name = d.name ? d.name : "";
    if (d.instance && *d.instance) name += std::string("/") + d.instance;
    return name;
}

// Owns a destination's capability information. A null destination or a failed copy leaves Info_
// null, which callers test through Get before use.
class TInfosDest {
public:
    explicit TInfosDest(cups_dest_t* dest) {
        if (dest) Info_ = Cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    }
    ~TInfosDest() {
        if (Info_) Cups().cupsFreeDestInfo(Info_);
    }
    TInfosDest(const TInfosDest&) = delete;
    TInfosDest& operator=(const TInfosDest&) = delete;
    cups_dinfo_t* Get() const { return Info_; }

private:
    cups_dinfo_t* Info_ = nullptr;
};

// "600dpi", "600x300dpi" or the same in dots per centimetre.
TPrinterResolution LitResolution(std::string_view s) {
    // unit 1 is dpi and 2 is dpcm. The size tests require at least one character before the
    // suffix.
    int32_t unit = 0;
    if (s.size() > 3 && s.substr(s.size() - 3) == "dpi")
        unit = 1;
    else if (s.size() > 4 && s.substr(s.size() - 4) == "dpcm")
        unit = 2;
    if (!unit) return {};
    s.remove_suffix(unit == 1 ? 3 : 4);
    const size_t x = s.find('x');
    int32_t rx = 0, ry = 0;
    // With no 'x', substr(0, npos) takes the whole number and ry copies it: "600dpi" gives 600 x
    // 600, while "600x300dpi" gives 600 x 300.
    if (!LitEntier(s.substr(0, x), rx)) return {};
    ry = rx;
    if (x != std::string_view::npos && !LitEntier(s.substr(x + 1), ry)) return {};
    if (rx <= 0 || ry <= 0) return {};
    // dpcm becomes dpi: "118dpcm" is 118 × 2.54 = 299.72 before Arrondi, computed in long double.
    if (unit == 2) rx = int32_t(Arrondi(rx * 2.54L)), ry = int32_t(Arrondi(ry * 2.54L));
    return {rx, ry};
}

// A media-col collection: size and margins in hundredths of millimetres.
bool LitMediaCol(ipp_t* col, cups_size_t& size) {
    if (!col) return false;
    // The dimensions sit one level down, inside the media-size collection. The margins are direct
    // members of col, and a missing one counts as 0.
    ipp_attribute_t* dims = Cups().ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* d = dims ? Cups().ippGetCollection(dims, 0) : nullptr;
    ipp_attribute_t* x = d ? Cups().ippFindAttribute(d, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t* y = d ? Cups().ippFindAttribute(d, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (!x || !y) return false;
    // Cleared first so that fields not set here, such as the media name, do not keep an earlier
    // value.
    size = {};
    size.width = Cups().ippGetInteger(x, 0);
    size.length = Cups().ippGetInteger(y, 0);
    const auto marge = [col](const char* name) {
        ipp_attribute_t* a = Cups().ippFindAttribute(col, name, IPP_TAG_INTEGER);
        return a ? Cups().ippGetInteger(a, 0) : 0;
    };
    size.left = marge("media-left-margin");
    size.top = marge("media-top-margin");
    size.right = marge("media-right-margin");
    size.bottom = marge("media-bottom-margin");
    // A zero width or length counts as not found, so Paper moves on to its next source.
    return size.width > 0 && size.length > 0;
}

} // namespace

std::vector<std::string> TCupsPrinterBackend::Destinations() {
    if (!LibCups()) return {};
    TListeDests dests;
    std::vector<std::string> names;
    for (int i = 0; i < dests.Count(); ++i)
        names.push_back(NomDe(dests[i]));
    return names;
}

std::string TCupsPrinterBackend::DefaultDestination() {
    if (!LibCups()) return {};
    TListeDests dests;
    for (int i = 0; i < dests.Count(); ++i)
        if (dests[i].is_default) return NomDe(dests[i]);
    return {};
}

TPrinterResolution TCupsPrinterBackend::Resolution(const std::string& destination) {
    if (!LibCups()) return {};
    TListeDests dests;
    cups_dest_t* dest = dests.Find(destination);
    if (!dest) return {};
    // The user's own default for the queue first, then what the printer announces.
    for (const char* option : {"printer-resolution", "Resolution"})
        if (const char* v = Cups().cupsGetOption(option, dest->num_options, dest->options)) {
            const TPrinterResolution r = LitResolution(v);
            // A value that does not parse falls through to the next option name, then to the
            // server's default.
            if (r.X > 0) return r;
        }
    TInfosDest info(dest);
    if (!info.Get()) return {};
    ipp_attribute_t* attr =
        Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.Get(), "printer-resolution");
    // Only a value actually typed as a resolution is read; any other tag gives the empty result.
    if (!attr || Cups().ippGetValueTag(attr) != IPP_TAG_RESOLUTION) return {};
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int xres = Cups().ippGetResolution(attr, 0, &yres, &units);
    if (units == IPP_RES_PER_CM) xres = int(Arrondi(xres * 2.54L)), yres = int(Arrondi(yres * 2.54L));
    if (xres <= 0 || yres <= 0) return {};
    return {xres, yres};
}

TPrinterPaper TCupsPrinterBackend::Paper(const std::string& destination) {
    if (!LibCups()) return {};
    TListeDests dests;
    cups_dest_t* dest = dests.Find(destination);
    if (!dest) return {};
    TInfosDest info(dest);
    if (!info.Get()) return {};
    cups_size_t size{};
    bool found = false;
    // The user's own choice for the queue, then the queue's default paper with its margins.
    if (const char* media = Cups().cupsGetOption("media", dest->num_options, dest->options))
        found = Cups().cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info.Get(), media, 0, &size);
    if (!found) {
        ipp_attribute_t* col = Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.Get(), "media-col");
        // Only the first value of the default media-col is read.
        if (col && Cups().ippGetValueTag(col) == IPP_TAG_BEGIN_COLLECTION)
            found = LitMediaCol(Cups().ippGetCollection(col, 0), size);
    }
    if (!found) {
        ipp_attribute_t* media = Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.Get(), "media");
        if (const char* name = media ? Cups().ippGetString(media, 0, nullptr) : nullptr)
            found = Cups().cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info.Get(), name, 0, &size);
    }
    // Last resort only: CUPS picks it from the locale, not from the queue.
    if (!found) found = Cups().cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.Get(), 0, &size);
    if (!found) return {};
    // CUPS gives hundredths of millimetres.
    return {size.width / 100.0, size.length / 100.0, size.left / 100.0,
            size.top / 100.0,   size.right / 100.0,  size.bottom / 100.0};
}

int32_t TCupsPrinterBackend::Submit(const std::string& destination, const std::string& pdfPath,
                                    const std::string& title) {
    // A missing library is reported in the same words as a printer that has vanished.
    if (!LibCups()) throw EPrinter("L'imprimante « " + destination + " » n'existe plus.");
    TListeDests dests;
    cups_dest_t* dest = dests.Find(destination);
    if (!dest) throw EPrinter("L'imprimante « " + destination + " » n'existe plus.");
    // The queue's saved options, as the lp command applies them; the page size is the document's own.
    const int job = Cups().cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, pdfPath.c_str(), title.c_str(),
                                          dest->num_options, dest->options);
    // Success is tested as a positive job id; anything else throws with the server's last error
    // text.
    if (job <= 0)
        throw EPrinter("L'impression sur « " + destination + " » a échoué : " + Cups().cupsLastErrorString());
    return job;
}

int32_t TCupsPrinterBackend::ActiveJobs(const std::string& destination) {
    if (!LibCups()) return -1;
    // Jobs belong to the queue, so the instance is dropped and every instance of a queue shares
    // one count.
    const std::string name = destination.substr(0, destination.find('/'));
    cups_job_t* jobs = nullptr;
    // The 0 argument asks for every user's jobs, not only this user's.
    const int n = Cups().cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    if (jobs) Cups().cupsFreeJobs(n, jobs);
    return n < 0 ? -1 : n;
}

bool ServeurCupsJoignable() {
    if (!LibCups()) return false;
    // A blocking connection to the configured server and port, given up after 3000 ms. It is
    // closed at once, since it only tests whether the server answers.
    http_t* http = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                       Cups().cupsEncryption(), 1, 3000, nullptr);
    if (!http) return false;
    Cups().httpClose(http);
    return true;
}

void InstalleImprimantesCups() {
    InstallePrinterBackend(std::make_unique<TCupsPrinterBackend>());
}
