// A configuration file of any bytes: reading it never fails badly, and a configuration read in full writes
// to a file that reads back to the same rows, name and number of days.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "inventory/FichierConfig.h"
#include "runtime/Nombres.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"
#include "toolkit/WidgetSet.h"

namespace {

// Answers every message with its first button; nothing else is expected of it.
class SansFenetres : public TWidgetSet {
public:
    void FormCreated(TForm&) override { std::abort(); }
    void ShowForm(TForm&) override { std::abort(); }
    void HideForm(TForm&) override { std::abort(); }
    TModalResult ShowModal(TForm&) override { std::abort(); }
    void Run() override { std::abort(); }
    void Terminate() override { std::abort(); }
    void ProcessMessages() override {}
    void RecueilleAuTerme(int) override { std::abort(); }
    TModalResult MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override {
        return mrOK;
    }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { std::abort(); }
    bool ExecuteFileDialog(TFileDialog&) override { std::abort(); }
    bool ExecutePrinterSetup(TPrinterSetupDialog&) override { std::abort(); }
    void Popup(TPopupMenu&, int, int) override { std::abort(); }
};

struct Banc {
    SansFenetres ws;
    TTreeView arbo;
    TListView sac, surSoi;
    std::string dossier;

    Banc() {
        SetWidgetSet(&ws);
        FixeSepDecimal('.');
        // Entries with small Ids, the 32-bit limits, and one Id twice (the first node in tree order wins).
        for (int32_t id : {0, 1, 2, 3, 7, 11, -1, -2, 2147483647, -2147483647 - 1, 3}) {
            TElement e;
            e.Id = id;
            e.Designation = "Article " + std::to_string(id);
            e.Poids = id * 0.25L;
            e.Volume = id % 1000;
            Elements.push_back(e);
        }
        TTreeNode* c = arbo.Items().AddChild(nullptr, "Tout");
        for (TElement& e : Elements)
            arbo.Items().AddChildObject(c, e.Designation, &e)->SetImageIndex(ImgElement);
        // On a memory file system where there is one: each save is flushed to the disk.
        std::string modele =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzzconf_XXXXXX");
        if (!mkdtemp(modele.data())) std::abort();
        dossier = modele + "/";
        RepDonnees = dossier;
    }
    ~Banc() {
        for (const char* nom : {"lu.trk", "ecrit.trk", "ecrit.bak"})
            unlink((dossier + nom).c_str());
        rmdir(dossier.c_str());
    }
};

// The rows of both lists, with every column, link and image, and the name and days as the writer puts them.
std::vector<std::string> Etat(const Banc& b) {
    std::vector<std::string> r = {NomConf, ReelEnTexte(NbJours)};
    for (const TListView* l : {&b.sac, &b.surSoi}) {
        for (int i = 0; i < l->Items().Count(); ++i) {
            const TListItem& it = *l->Items().Item(i);
            std::string s = it.Caption();
            for (const std::string& t : it.SubItems().All())
                s += '\x01' + t;
            s += '\x02' + std::to_string(reinterpret_cast<uintptr_t>(it.Data)) + '\x02' +
                 std::to_string(it.ImageIndex());
            r.push_back(s);
        }
        r.push_back("**");
    }
    return r;
}

// A header title longer than the writer's line keeps is cut: the same cut as a second reading makes.
constexpr size_t TitreMax = 247;

void Verifie(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Banc b;
    const std::string lu = b.dossier + "lu.trk", ecrit = b.dossier + "ecrit.trk";
    const int fd = open(lu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Verifie(fd >= 0 && write(fd, data, size) == static_cast<ssize_t>(size) && close(fd) == 0);
    NomConf = "avant";
    NbJours = 1;
    b.sac.Items().Clear();
    b.surSoi.Items().Clear();
    if (!LitConfiguration(lu, b.sac, b.surSoi, b.arbo, 'C')) return 0;
    for (TListView* l : {&b.sac, &b.surSoi})
        for (int i = 0; i < l->Items().Count(); ++i) {
            TListItem& it = *l->Items().Item(i);
            if (!it.Data && it.Caption().size() > TitreMax) it.SetCaption(it.Caption().substr(0, TitreMax));
        }
    const std::vector<std::string> avant = Etat(b);

    Verifie(EcritConfiguration(ecrit, b.sac, b.surSoi));
    NomConf = "autre";
    NbJours = 2;
    b.sac.Items().Clear();
    b.surSoi.Items().Clear();
    Verifie(LitConfiguration(ecrit, b.sac, b.surSoi, b.arbo, 'C'));
    Verifie(Etat(b) == avant);
    return 0;
}
