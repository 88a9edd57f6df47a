#include "inventory/Echange.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "inventory/Donnees.h"
#include "runtime/Fichiers.h"
#include "runtime/Nombres.h"
#include "runtime/TexteFichier.h"
#include "toolkit/Dialogs.h"
#include "toolkit/TreeView.h"

namespace {

constexpr size_t TailleBloc = 2048;

// A file descriptor closed with the object (a close error matters only for the target: see CopieFichier).
class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int Fd() const { return fd_; }
    bool Ferme() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

int Ouvre(const std::string& chemin, int drapeaux) {
    int fd;
    do
        fd = ::open(chemin.c_str(), drapeaux | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool EcritTout(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t r = ::write(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool MemeTexteAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    auto minuscule = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    return true;
}

// The extensions of a filter's patterns, read as the export has always read them: after each "|*." comes an
// extension that runs to the next '|'; the last pattern, which no '|' follows, gives an empty one.
TExtn Extensions(const std::string& filtre) {
    TExtn r;
    size_t p = 0;
    while ((p = filtre.find("|*.", p)) != std::string::npos) {
        p += 2; // the dot
        const size_t barre = filtre.find('|', p);
        r.push_back(barre == std::string::npos ? std::string() : filtre.substr(p, barre - p));
    }
    return r;
}

// Where the extension of the file name's last component starts (its last '.'), or npos.
size_t DebutExtension(const std::string& nom) {
    const size_t point = nom.rfind('.');
    const size_t slash = nom.rfind('/');
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) return std::string::npos;
    return point;
}

} // namespace

ECopieFichier::ECopieFichier(const std::string& source, const std::string& cible)
    : EInOutError("Le fichier « " + source + " » n'a pas pu être copié vers « " + cible + " »"),
      Source(source), Cible(cible) {}

std::string NomAvecExtension(const TFileDialog& dialogue) {
    const std::string& nom = dialogue.FileName;
    const size_t debut = DebutExtension(nom);
    const std::string extension = debut == std::string::npos ? std::string() : nom.substr(debut);
    const TExtn table = Extensions(dialogue.Filter);
    bool trouvee = false;
    for (const std::string& e : table)
        trouvee = trouvee || MemeTexteAscii(extension, e);
    const int i = dialogue.FilterIndex - 1;
    if (!trouvee || i < 0 || i >= static_cast<int>(table.size())) return nom;
    return nom.substr(0, debut) + table[static_cast<size_t>(i)];
}

std::string DossierPhotos(const std::string& fichier) {
    return ExtraitChemin(fichier) + "Img/";
}

void ExporteElements(const std::string& fichier, TTreeView& arbo) {
    const std::string photos = DossierPhotos(fichier);
    EcrivainTexte f;
    bool ok = f.Cree(fichier);
    std::string ligne;
    try {
        for (TTreeNode* n : arbo.Selections()) {
            if (!ok) break;
            if (!n->Data) continue; // a category
            const TElement& e = *static_cast<const TElement*>(n->Data);
            ligne = LigneElement(e);
            ligne += '\n';
            ok = f.Ecrit(ligne);
            const std::string photo = "El" + EntierEnTexte(e.Id) + ".jpg";
            if (!ok || !FichierExiste(RepImages + photo)) continue;
            // A folder that cannot be created shows as the failure of the copy into it.
            if (!DossierExiste(photos)) CreeDossier(photos);
            CopieFichier(RepImages + photo, photos + photo);
        }
    } catch (const ECopieFichier&) {
        ok = false;
    }
    // The lines written before a failure stay in the file.
    if (!f.Ferme() || !ok) MessageDlg("L'exportation a échoué", mtError, {mbOK});
}

void ImportePhotos(const std::string& source) {
    std::vector<std::string> noms;
    if (DIR* d = ::opendir(source.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string nom = e->d_name;
            // "*.jpg", case-sensitive as the platform's file-name match.
            if (nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".jpg") == 0) noms.push_back(nom);
        }
        ::closedir(d);
    }
    if (noms.empty()) return;
    if (!DossierExiste(RepImages)) CreeDossier(RepImages);
    for (const std::string& nom : noms)
        CopieFichier(source + nom, RepImages + nom);
}

void CopieFichier(const std::string& source, const std::string& cible) {
    Descripteur src(Ouvre(source, O_RDONLY));
    struct stat s, c;
    if (src.Fd() < 0 || ::fstat(src.Fd(), &s) != 0) throw ECopieFichier(source, cible);
    // Copying a file onto itself would empty it before reading it: a photo already in place stays as it is.
    if (::stat(cible.c_str(), &c) == 0 && c.st_dev == s.st_dev && c.st_ino == s.st_ino) return;
    Descripteur dst(Ouvre(cible, O_WRONLY | O_CREAT | O_TRUNC));
    if (dst.Fd() < 0) throw ECopieFichier(source, cible);
    char bloc[TailleBloc];
    for (;;) {
        const ssize_t n = ::read(src.Fd(), bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ECopieFichier(source, cible);
        if (n == 0) break;
        if (!EcritTout(dst.Fd(), bloc, static_cast<size_t>(n))) throw ECopieFichier(source, cible);
    }
    if (!dst.Ferme()) throw ECopieFichier(source, cible);
}
