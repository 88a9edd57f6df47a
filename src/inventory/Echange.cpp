#include "inventory/Echange.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "inventory/Donnees.h"
#include "runtime/Fichiers.h"
#include "runtime/Nombres.h"
#include "runtime/RemplaceFichier.h"
#include "runtime/TexteFichier.h"
#include "toolkit/Dialogs.h"
#include "toolkit/TreeView.h"

namespace {

constexpr size_t TailleBloc = 2048;

// A file descriptor closed with the object.
class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Opens a source to copy, regular files only, without ever waiting; st: its status once open.
TOuverture OuvreSource(int dossier, const std::string& nom, bool suitLiens, int& fd, struct stat& st) {
    const TOuverture t = OuvreLectureOrdinaire(dossier, nom, suitLiens, fd);
    if (t != TOuverture::Ouvert || ::fstat(fd, &st) == 0) return t;
    ::close(fd);
    fd = -1;
    return TOuverture::Impossible;
}

// Copies the open regular file onto cible through a new file renamed over it: until the rename, cible
// keeps what it had, whatever fails.
void Copie(int fd, const struct stat& s, const std::string& source, const std::string& cible) {
    // The same file under another name (a hard link, a linked folder): nothing to do.
    struct stat c;
    if (::lstat(cible.c_str(), &c) == 0 && c.st_dev == s.st_dev && c.st_ino == s.st_ino) return;
    char bloc[TailleBloc];
    const TIssueRemplacement issue = RemplaceFichierSansSauvegarde(cible, [&](EcrivainTexte& f) {
        for (;;) {
            const ssize_t n = ::read(fd, bloc, sizeof bloc);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            if (!f.Ecrit({bloc, static_cast<size_t>(n)})) return false;
        }
    });
    if (issue != TIssueRemplacement::Remplace) throw ECopieFichier(source, cible);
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
    std::string ligne;
    // Written beside the previous export and renamed over it: a failed export leaves that one whole.
    const TIssueRemplacement issue = RemplaceFichierSansSauvegarde(fichier, [&](EcrivainTexte& f) {
        try {
            for (TTreeNode* n : arbo.Selections()) {
                if (!n->Data) continue; // a category
                const TElement& e = *static_cast<const TElement*>(n->Data);
                ligne = LigneElement(e);
                ligne += '\n';
                if (!f.Ecrit(ligne)) return false;
                const std::string photo = "El" + EntierEnTexte(e.Id) + ".jpg";
                if (!FichierExiste(RepImages + photo)) continue;
                // A folder that cannot be created shows as the failure of the copy into it.
                if (!DossierExiste(photos)) CreeDossier(photos);
                CopieFichier(RepImages + photo, photos + photo);
            }
        } catch (const ECopieFichier&) {
            return false;
        }
        return true;
    });
    if (issue != TIssueRemplacement::Remplace) MessageDlg("L'exportation a échoué", mtError, {mbOK});
}

void ImportePhotos(const std::string& source) {
    // The folder is opened once and its entries opened in it, whatever its name comes to lead to meanwhile.
    DIR* d = ::opendir(source.c_str());
    if (!d) return;
    struct Ferme {
        DIR* d;
        ~Ferme() { ::closedir(d); }
    } ferme{d};
    std::vector<std::string> noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        // "*.jpg", case-sensitive as the platform's file-name match.
        if (nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".jpg") == 0) noms.push_back(nom);
    }
    if (noms.empty()) return;
    if (!DossierExiste(RepImages)) CreeDossier(RepImages);
    for (const std::string& nom : noms) {
        // The folder may come from anyone: only regular files are taken, never what a link leads to (any
        // file of this machine, an endless device), and nothing that could make the program wait. What is
        // not taken is told, and the other photos are copied all the same.
        struct stat st;
        int fd = -1;
        const TOuverture t = ::fstatat(::dirfd(d), nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
                                 ? TOuverture::Impossible
                             : !S_ISREG(st.st_mode) ? TOuverture::PasOrdinaire
                                                    : OuvreSource(::dirfd(d), nom, false, fd, st);
        const Descripteur src(fd);
        if (t == TOuverture::Impossible) throw ECopieFichier(source + nom, RepImages + nom);
        if (t == TOuverture::PasOrdinaire)
            MessageDlg("La photo « " + nom +
                           " » n'est pas copiée dans le dossier des photos : ce n'est pas un fichier "
                           "ordinaire (lien, dossier ou fichier spécial)",
                       mtWarning, {mbOK});
        else
            Copie(src.Fd(), st, source + nom, RepImages + nom);
    }
}

void CopieFichier(const std::string& source, const std::string& cible) {
    struct stat s;
    int fd = -1;
    const TOuverture t = OuvreSource(AT_FDCWD, source, true, fd, s);
    const Descripteur src(fd);
    if (t != TOuverture::Ouvert) throw ECopieFichier(source, cible);
    Copie(src.Fd(), s, source, cible);
}
