#pragma once

// A print system for tests: fixed destinations, and every submitted PDF kept in a folder.

#include "toolkit/Printer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class TTestPrinterBackend : public TPrinterBackend {
public:
    struct TJob {
        std::string Destination, Title, Pdf, SubmittedPath;
    };

    explicit TTestPrinterBackend(std::string folder) : Folder(std::move(folder)) {}

    std::vector<std::string> Names{"Bureau", "Atelier"};
    std::string Default = "Atelier";
    TPrinterResolution Dpi{600, 600};
    TPrinterPaper Sheet{210.0, 297.0, 0, 0, 0, 0};
    std::string Folder;  // where submitted PDFs are copied
    std::string Failure; // when set, Submit throws it
    std::vector<TJob> Jobs;

    std::vector<std::string> Destinations() override { return Names; }
    std::string DefaultDestination() override { return Default; }
    TPrinterResolution Resolution(const std::string&) override { return Dpi; }
    TPrinterPaper Paper(const std::string&) override { return Sheet; }
    int32_t Submit(const std::string& destination, const std::string& pdfPath,
                   const std::string& title) override {
        if (!Failure.empty()) throw EPrinter(Failure);
        const int32_t id = int32_t(Jobs.size()) + 1;
        const std::string copy = Folder + "/job" + std::to_string(id) + ".pdf";
        std::filesystem::copy_file(pdfPath, copy, std::filesystem::copy_options::overwrite_existing);
        Jobs.push_back({destination, title, copy, pdfPath});
        return id;
    }
};

// What a command (pdftotext, pdfinfo...) prints on its standard output.
inline std::string SortieCommande(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// The PDF that cups-pdf wrote into folder for our job: waits for the queue to empty (activeJobs gives the
// jobs still in it), then takes the PDF written since start whose text (pdftotext with options) holds
// token; other tests may print at the same time. Empty path when none came; its text goes into text.
template <class ActiveJobs>
std::filesystem::path PdfDeLaFile(ActiveJobs activeJobs, const std::filesystem::path& folder,
                                  std::filesystem::file_time_type start, const std::string& token,
                                  const std::string& options, std::string& text) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 600 && activeJobs() != 0; ++i)
        std::this_thread::sleep_for(50ms);
    for (int i = 0; i < 100; ++i) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".pdf" || e.last_write_time() < start - 1s)
                continue;
            text = SortieCommande("pdftotext " + options + " '" + e.path().string() + "' - 2>/dev/null");
            if (text.find(token) != std::string::npos) return e.path();
        }
        std::this_thread::sleep_for(50ms);
    }
    return {};
}
