// An import file of any bytes: every line either appends one entry, after the entries already there, or
// gives one message; an appended entry writes back to a line that reads to the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"
#include "toolkit/Forms.h"
#include "toolkit/WidgetSet.h"

namespace {

// Answers the reader's messages and counts them; nothing else may be asked.
class Muet : public TWidgetSet {
public:
    int messages = 0;
    void FormCreated(TForm&) override {}
    void ShowForm(TForm&) override {}
    void HideForm(TForm&) override {}
    TModalResult ShowModal(TForm&) override { std::abort(); }
    void Run() override {}
    void Terminate() override {}
    void ProcessMessages() override {}
    void RecueilleAuTerme(int) override { std::abort(); }
    TModalResult MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override {
        ++messages;
        return mrOK;
    }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { std::abort(); }
    bool ExecuteFileDialog(TFileDialog&) override { std::abort(); }
    bool ExecutePrinterSetup(TPrinterSetupDialog&) override { std::abort(); }
    void Popup(TPopupMenu&, int, int) override { std::abort(); }
};

// Lines as the reader must cut them: at LF, CR or CR LF; a last line without end counts.
size_t NombreDeLignes(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' || s[i] == '\r') {
            ++n;
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        }
    if (!s.empty() && s.back() != '\n' && s.back() != '\r') ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Muet ws;
    static int fd = -1;
    static std::string chemin;
    if (fd < 0) {
        FixeSepDecimal('.');
        SetWidgetSet(&ws);
        // The file lives in memory, reached by a path as any file the user chooses.
        fd = memfd_create("import", 0);
        if (fd < 0) std::abort();
        chemin = "/proc/self/fd/" + std::to_string(fd);
    }
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

    TElement deja;
    deja.Id = 42;
    deja.Designation = "déjà là";
    Elements.assign(1, deja);
    ws.messages = 0;
    LitElements(chemin, 'I');

    if (Elements.empty() || LigneElement(Elements[0]) != LigneElement(deja)) std::abort();
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    if (Elements.size() - 1 + static_cast<size_t>(ws.messages) != NombreDeLignes(texte)) std::abort();
    for (size_t i = 1; i < Elements.size(); ++i) {
        const std::string ligne = LigneElement(Elements[i]);
        TElement relu;
        if (!LitLigneElement(relu, ligne) || LigneElement(relu) != ligne) std::abort();
    }
    return 0;
}
