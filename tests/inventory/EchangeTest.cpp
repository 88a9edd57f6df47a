#include "inventory/Echange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "OutilsTest.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

const std::string MsgEchec = "L'exportation a échoué";

// Bytes of every value, so that a copy that stops at a byte 0 or mangles a line end shows.
std::string Octets(size_t n, unsigned graine) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + graine * 17 + i / 251) & 0xFF);
    return s;
}

// The data folder is the test's folder; its photos are in Img/. The export goes to another folder.
class EchangeTest : public TestInventaire {
protected:
    void SetUp() override {
        TestInventaire::SetUp();
        RepImages = Chemin("Img/");
        fs::create_directories(Chemin("export"));
    }
    void TearDown() override {
        RepImages.clear();
        TestInventaire::TearDown();
    }

    std::string Export() { return Chemin("export/sortie.xpl"); }
    std::string PhotoExportee(int32_t id) { return Chemin("export/Img/El" + std::to_string(id) + ".jpg"); }
    void Photo(int32_t id, const std::string& contenu) {
        fs::create_directories(RepImages);
        EcritFichier(RepImages + "El" + std::to_string(id) + ".jpg", contenu);
    }

    // One category per entry's path, the item nodes below it; the nodes in the order of Elements.
    void Arbre() {
        for (TElement& e : Elements) {
            TTreeNode* c = nullptr;
            for (TTreeNode* n : arbo.Items().InOrder())
                if (!n->Data && n->Text() == e.Categorie) c = n;
            if (!c) c = arbo.Items().AddChild(nullptr, e.Categorie);
            arbo.Items().AddChildObject(c, e.Designation, &e)->SetImageIndex(ImgElement);
        }
    }
    TTreeNode* Noeud(const std::string& texte) {
        for (TTreeNode* n : arbo.Items().InOrder())
            if (n->Text() == texte) return n;
        ADD_FAILURE() << "no node " << texte;
        return nullptr;
    }
    // Selects the nodes one after the other, as Ctrl-clicks do, in place of the previous selection.
    void Selectionne(std::initializer_list<const char*> textes) {
        arbo.MultiSelect = true;
        arbo.ClearSelection();
        for (const char* t : textes)
            Noeud(t)->SetMultiSelected(true);
    }
    std::string Lignes(std::initializer_list<size_t> indices) {
        std::string r;
        for (size_t i : indices)
            r += LigneElement(Elements[i]) + "\n";
        return r;
    }

    TTreeView arbo;
};

TEST_F(EchangeTest, CopyReproducesEveryByteAcrossBlockBoundariesAndReplacesTheTarget) {
    for (size_t taille : {0, 1, 2047, 2048, 2049, 3 * 2048 + 5}) {
        SCOPED_TRACE(taille);
        const std::string contenu = Octets(taille, static_cast<unsigned>(taille));
        EcritFichier(Chemin("source"), contenu);
        EcritFichier(Chemin("cible"), Octets(7000, 1)); // longer than any source: must not show through
        CopieFichier(Chemin("source"), Chemin("cible"));
        EXPECT_EQ(ContenuFichier(Chemin("cible")), contenu);
    }
}

// The same file reached by its own name, through a hard link, or through a linked folder: the copy must
// not empty it.
TEST_F(EchangeTest, CopyOntoTheSameFileLeavesItIntact) {
    const std::string photo = Octets(5000, 3);
    Photo(5, photo);
    fs::create_hard_link(RepImages + "El5.jpg", Chemin("lien.jpg"));
    fs::create_directory_symlink(RepImages, Chemin("Images"));
    for (const std::string& cible : {RepImages + "El5.jpg", Chemin("lien.jpg"), Chemin("Images/El5.jpg")}) {
        SCOPED_TRACE(cible);
        CopieFichier(RepImages + "El5.jpg", cible);
        EXPECT_EQ(ContenuFichier(RepImages + "El5.jpg"), photo);
    }
}

TEST_F(EchangeTest, CopyFailuresAreRaisedToTheCaller) {
    EcritFichier(Chemin("source"), "x");
    fs::create_directories(Chemin("dossier"));
    struct Cas {
        const char* quoi;
        std::string source, cible;
    };
    for (const Cas& c : {Cas{"missing source", Chemin("absent"), Chemin("cible")},
                         Cas{"source is a folder", Chemin("dossier"), Chemin("cible")},
                         Cas{"target folder missing", Chemin("source"), Chemin("nulle/part/cible")},
                         Cas{"target is a folder", Chemin("source"), Chemin("dossier")}}) {
        SCOPED_TRACE(c.quoi);
        try {
            CopieFichier(c.source, c.cible);
            ADD_FAILURE() << "no error";
        } catch (const ECopieFichier& e) {
            EXPECT_EQ(e.Source, c.source);
            EXPECT_EQ(e.Cible, c.cible);
        }
    }
}

// A write that the disk refuses half way (here the file size limit) is an error, not a shorter copy.
TEST_F(EchangeTest, CopyThatCannotWriteEverythingFails) {
    EcritFichier(Chemin("source"), Octets(10000, 2));
    LimiteTailleFichiers limite(3000);
    EXPECT_THROW(CopieFichier(Chemin("source"), Chemin("cible")), ECopieFichier);
}

// Lines in the order the nodes were selected, not in tree order; categories skipped; each photo copied
// beside the export, an earlier export and its photos replaced without backup.
TEST_F(EchangeTest, ExportWritesTheSelectedEntriesInSelectionOrderWithTheirPhotos) {
    Elements = {
        TElement{
            .Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri", .Poids = 1290, .Volume = 3500},
        TElement{.Genre = 1,
                 .Id = 2,
                 .Designation = "Réchaud",
                 .Categorie = "Cuisine",
                 .Poids = 80,
                 .Volume = 400},
        TElement{.Genre = 1,
                 .Id = 3,
                 .Designation = "Popote",
                 .Categorie = "Cuisine",
                 .Poids = 120.5L,
                 .Volume = 900},
        TElement{.Genre = 1, .Id = -4, .Designation = "Veste", .Categorie = "Vêtements", .Poids = 350}};
    Elements[1].Commentaire = std::string("deux\0lignes", 11);
    Arbre();
    Photo(2, "photo réchaud");
    Photo(-4, "photo veste");
    Photo(1, "photo tente, pas exportée");
    EcritFichier(Export(), "ancien export plus long que le nouveau\n");
    fs::create_directories(Chemin("export/Img"));
    EcritFichier(PhotoExportee(2), "ancienne photo");

    Selectionne({"Veste", "Cuisine", "Réchaud", "Popote"});
    ExporteElements(Export(), arbo);

    EXPECT_EQ(ContenuFichier(Export()), Lignes({3, 1, 2}));
    EXPECT_EQ(ContenuFichier(PhotoExportee(-4)), "photo veste");
    EXPECT_EQ(ContenuFichier(PhotoExportee(2)), "photo réchaud");
    EXPECT_EQ(NomsDuDossier(Chemin("export/Img")), (std::vector<std::string>{"El-4.jpg", "El2.jpg"}));
    EXPECT_EQ(NomsDuDossier(Chemin("export")), (std::vector<std::string>{"Img", "sortie.xpl"}));
}

// Only categories: an empty file and no message; entries without photos: no photo folder.
TEST_F(EchangeTest, ExportWithoutEntriesOrPhotosMakesNoPhotoFolder) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri"},
                TElement{.Genre = 1, .Id = 2, .Designation = "Réchaud", .Categorie = "Cuisine"}};
    Arbre();
    Selectionne({"Cuisine", "Abri"});
    ExporteElements(Export(), arbo);
    EXPECT_EQ(ContenuFichier(Export()), "");

    Selectionne({"Tente", "Réchaud"});
    ExporteElements(Export(), arbo);
    EXPECT_EQ(ContenuFichier(Export()), Lignes({0, 1}));
    EXPECT_FALSE(fs::exists(Chemin("export/Img")));
}

// The photo folder cannot be created (a file holds its name): the export stops at the first photo, and the
// previous export stays as it was.
TEST_F(EchangeTest, ExportStopsAtTheFirstFailure) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri"},
                TElement{.Genre = 1, .Id = 2, .Designation = "Réchaud", .Categorie = "Cuisine"},
                TElement{.Genre = 1, .Id = 3, .Designation = "Popote", .Categorie = "Cuisine"}};
    Arbre();
    Photo(2, "photo");
    Photo(3, "photo");
    EcritFichier(Export(), "export précédent\n");
    EcritFichier(Chemin("export/Img"), "pas un dossier");
    Selectionne({"Tente", "Réchaud", "Popote"});
    ws.AttendErreur(MsgEchec);
    ExporteElements(Export(), arbo);
    EXPECT_EQ(ContenuFichier(Export()), "export précédent\n");
    EXPECT_EQ(NomsDuDossier(Chemin("export")), (std::vector<std::string>{"Img", "sortie.xpl"}));
}

TEST_F(EchangeTest, ExportToAFileThatCannotBeCreatedFails) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri"}};
    Arbre();
    Selectionne({"Tente"});
    ws.AttendErreur(MsgEchec);
    ExporteElements(Chemin("nulle/part.xpl"), arbo);
    EXPECT_FALSE(fs::exists(Chemin("nulle")));
}

// Saved in the data folder, the export's photo folder is the program's own: its photos stay whole.
TEST_F(EchangeTest, ExportIntoTheDataFolderKeepsThePhotos) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri"}};
    Arbre();
    const std::string photo = Octets(4000, 9);
    Photo(1, photo);
    Selectionne({"Tente"});
    ExporteElements(Chemin("dans_les_donnees.xpl"), arbo);
    EXPECT_EQ(ContenuFichier(Chemin("dans_les_donnees.xpl")), Lignes({0}));
    EXPECT_EQ(ContenuFichier(RepImages + "El1.jpg"), photo);
}

// Every "*.jpg" (case-sensitive) is copied, whoever it belongs to, into the photo folder, created when
// missing; other names are left.
TEST_F(EchangeTest, PhotoImportCopiesEveryJpgFile) {
    const std::string source = Chemin("export/Img/");
    fs::create_directories(source);
    for (const char* nom : {"El5.jpg", "vacances.jpg", "El6.JPG", "El7.jpeg", "El8.jpg.bak", "notes.txt"})
        EcritFichier(source + nom, std::string("contenu de ") + nom);
    ImportePhotos(source);
    EXPECT_EQ(NomsDuDossier(RepImages), (std::vector<std::string>{"El5.jpg", "vacances.jpg"}));
    EXPECT_EQ(ContenuFichier(RepImages + "El5.jpg"), "contenu de El5.jpg");

    // A photo of the same name is replaced.
    EcritFichier(source + "El5.jpg", "nouvelle");
    ImportePhotos(source);
    EXPECT_EQ(ContenuFichier(RepImages + "El5.jpg"), "nouvelle");
}

TEST_F(EchangeTest, PhotoImportWithoutJpgFilesCreatesNothing) {
    const std::string source = Chemin("export/Img/");
    fs::create_directories(source);
    EcritFichier(source + "El6.JPG", "x");
    ImportePhotos(source);
    EXPECT_FALSE(fs::exists(RepImages));
}

// A photo that cannot be copied ends the photo import with the error, which names it.
TEST_F(EchangeTest, PhotoImportRaisesTheFailedCopy) {
    const std::string source = Chemin("export/Img/");
    fs::create_directories(source);
    EcritFichier(source + "El7.jpg", "x");
    fs::create_directories(RepImages + "El7.jpg");
    try {
        ImportePhotos(source);
        ADD_FAILURE() << "no error";
    } catch (const ECopieFichier& e) {
        EXPECT_EQ(e.Source, source + "El7.jpg");
    }
}

// Frees a reader blocked in opening a FIFO, so that a test of a program that would wait there for good ends
// (and fails) instead of hanging. Libere tells whether it had to.
class DebloqueFifo {
public:
    explicit DebloqueFifo(std::string fifo)
        : fifo_(std::move(fifo)), fil_([this] {
              const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(2);
              while (!arret_) {
                  if (std::chrono::steady_clock::now() > fin) {
                      // Succeeds only while someone is opening the FIFO for reading.
                      const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                      if (fd >= 0) {
                          ::close(fd);
                          libere_ = true;
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~DebloqueFifo() { Arrete(); }
    DebloqueFifo(const DebloqueFifo&) = delete;
    DebloqueFifo& operator=(const DebloqueFifo&) = delete;
    bool Arrete() {
        arret_ = true;
        if (fil_.joinable()) fil_.join();
        return libere_;
    }

private:
    std::string fifo_;
    std::atomic<bool> arret_ = false, libere_ = false;
    std::thread fil_;
};

std::string PasOrdinaire(const std::string& nom) {
    return "La photo « " + nom +
           " » n'est pas copiée dans le dossier des photos : ce n'est pas un fichier ordinaire (lien, "
           "dossier ou fichier spécial)";
}

// An import folder may come from anyone: a "*.jpg" that is a link (to a file outside, to an endless
// device), a FIFO or a folder is not copied and is named in a warning, without waiting on it; the photo of
// that name already in the photo folder stays whole and the other photos are copied.
TEST_F(EchangeTest, PhotoImportSkipsWhatIsNotARegularFile) {
    const std::string secret = Chemin("secret");
    EcritFichier(secret, "root:x:0:0\n");
    const std::string ancienne = "photo d'origine";
    const struct {
        const char* quoi;
        std::function<void(const std::string&)> cree;
    } cas[] = {
        {"a link to a file outside", [&](const std::string& p) { fs::create_symlink(secret, p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const std::string& p) { EcritFichier(p + "/dedans.jpg", "x"); }},
    };
    int i = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string source = Chemin("import" + std::to_string(++i) + "/Img/");
        fs::create_directories(source);
        c.cree(source + "El5.jpg");
        EcritFichier(source + "El6.jpg", "une autre");
        fs::remove_all(RepImages);
        Photo(5, ancienne);
        ws.AttendMessage(PasOrdinaire("El5.jpg"), mtWarning, {mbOK}, mrOK);
        DebloqueFifo debloque(source + "El5.jpg");
        {
            // So that an endless source cannot fill the disk.
            LimiteTailleFichiers limite(1 << 20);
            EXPECT_NO_THROW(ImportePhotos(source));
        }
        EXPECT_FALSE(debloque.Arrete()) << "the import waited on the FIFO";
        ws.VerifieFin();
        EXPECT_EQ(ContenuFichier(RepImages + "El5.jpg"), ancienne);
        EXPECT_EQ(ContenuFichier(RepImages + "El6.jpg"), "une autre");
        EXPECT_EQ(NomsDuDossier(RepImages), (std::vector<std::string>{"El5.jpg", "El6.jpg"}));
    }
    EXPECT_EQ(ContenuFichier(secret), "root:x:0:0\n");
}

// A copy that fails (a source that is a folder or cannot be opened, a full disk) leaves the photo it was to
// replace whole, and no other file.
TEST_F(EchangeTest, AFailedCopyLeavesThePreviousPhotoWhole) {
    const std::string photo = "photo d'origine", cible = RepImages + "El104729.jpg";
    EcritFichier(Chemin("source.jpg"), Octets(10000, 2));
    fs::create_directories(Chemin("dossier.jpg"));
    Socket socket(Chemin("socket.jpg"));
    const struct {
        const char* quoi;
        std::string source;
        rlim_t limite;
    } cas[] = {
        {"a folder", Chemin("dossier.jpg"), RLIM_INFINITY},
        {"a socket", Chemin("socket.jpg"), RLIM_INFINITY},
        {"a full disk", Chemin("source.jpg"), 5000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Photo(104729, photo);
        {
            LimiteTailleFichiers limite(c.limite);
            EXPECT_THROW(CopieFichier(c.source, cible), ECopieFichier);
        }
        EXPECT_EQ(ContenuFichier(cible), photo);
        EXPECT_EQ(NomsDuDossier(RepImages), std::vector<std::string>{"El104729.jpg"});
    }
}

// The copy takes the target's name by a rename: a link there is replaced, not written through, and a
// photo readable by its owner only stays so.
TEST_F(EchangeTest, ACopyReplacesALinkAtTheTargetAndKeepsTheTargetsMode) {
    EcritFichier(Chemin("source.jpg"), "photo");
    EcritFichier(Chemin("ailleurs"), "à garder");
    fs::create_directories(Chemin("export/Img"));
    const std::string lien = Chemin("export/Img/El215443.jpg");
    fs::create_symlink(Chemin("ailleurs"), lien);
    CopieFichier(Chemin("source.jpg"), lien);
    EXPECT_FALSE(fs::is_symlink(lien));
    EXPECT_EQ(ContenuFichier(lien), "photo");
    EXPECT_EQ(ContenuFichier(Chemin("ailleurs")), "à garder");

    fs::permissions(lien, fs::perms::owner_read | fs::perms::owner_write);
    EcritFichier(Chemin("source.jpg"), "nouvelle photo");
    CopieFichier(Chemin("source.jpg"), lien);
    EXPECT_EQ(ContenuFichier(lien), "nouvelle photo");
    EXPECT_EQ(fs::status(lien).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// An export that fails part way (a photo that cannot be read, a full disk) leaves the previous export and
// its photos as they were, and no other file.
TEST_F(EchangeTest, AFailedExportLeavesThePreviousExportWhole) {
    Elements = {TElement{.Genre = 1, .Id = 1, .Designation = "Tente", .Categorie = "Abri"},
                TElement{.Genre = 1, .Id = 2, .Designation = "Réchaud", .Categorie = "Cuisine"}};
    Arbre();
    Selectionne({"Tente", "Réchaud"});
    const struct {
        const char* quoi;
        std::function<void()> prepare;
        rlim_t limite;
    } cas[] = {
        {"a photo that cannot be read", [&] { Socket(RepImages + "El2.jpg"); }, RLIM_INFINITY},
        {"a full disk", [&] { Photo(2, Octets(20000, 4)); }, 10000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        fs::remove_all(Chemin("export"));
        fs::remove_all(RepImages);
        fs::create_directories(RepImages);
        EcritFichier(Export(), "export précédent\n");
        EcritFichier(PhotoExportee(2), "photo exportée avant");
        c.prepare();
        ws.AttendErreur(MsgEchec);
        {
            LimiteTailleFichiers limite(c.limite);
            ExporteElements(Export(), arbo);
        }
        ws.VerifieFin();
        EXPECT_EQ(ContenuFichier(Export()), "export précédent\n");
        EXPECT_EQ(ContenuFichier(PhotoExportee(2)), "photo exportée avant");
        EXPECT_EQ(NomsDuDossier(Chemin("export")), (std::vector<std::string>{"Img", "sortie.xpl"}));
        EXPECT_EQ(NomsDuDossier(Chemin("export/Img")), std::vector<std::string>{"El2.jpg"});
    }
}

} // namespace
