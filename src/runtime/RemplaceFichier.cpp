#include "runtime/RemplaceFichier.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/Fichiers.h"
#include "runtime/TexteFichier.h"

namespace {

int Ouvre(const std::string& chemin, int options, mode_t mode = 0666) {
    int fd;
    do
        fd = ::open(chemin.c_str(), options | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The hidden name under which a file bound for chemin is prepared, in chemin's folder. Always the same for
// one target, so that a copy left by a killed save is found and replaced by the next one.
std::string NomTemporaire(const std::string& chemin) {
    return ExtraitChemin(chemin) + "." + ExtraitNom(chemin) + "~tmp";
}

// A new file written in a folder, flushed to the disk, then named and moved in place. Where the file
// system allows it the file has no name until it is complete, so that a killed save leaves nothing behind;
// elsewhere it is created under its name. Removed with the object unless it was moved in place.
class Temporaire {
public:
    explicit Temporaire(const std::string& cible)
        : dossier_(ExtraitChemin(cible)), nom_(NomTemporaire(cible)) {}
    ~Temporaire() {
        ecrivain_.Ferme();
        if (nomme_) ::unlink(nom_.c_str());
    }
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;

    // False, errno telling why, when no file can be created in the folder. Given a mode, the file takes
    // exactly that one before anything is written in it (the file it replaces had it); else the usual mode
    // of a new file.
    bool Cree(std::optional<mode_t> mode) {
        const mode_t creation = mode ? 0600 : 0666;
        fd_ = Ouvre(dossier_.empty() ? "." : dossier_, O_TMPFILE | O_WRONLY, creation);
        if (fd_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
            ::unlink(nom_.c_str());
            fd_ = Ouvre(nom_, O_WRONLY | O_CREAT | O_EXCL, creation);
            if (fd_ < 0) return false;
            nomme_ = true;
        }
        ecrivain_.Adopte(fd_);
        return !mode || ::fchmod(fd_, *mode) == 0;
    }

    EcrivainTexte& Ecrivain() { return ecrivain_; }

    // Flushes the content to the disk, names the file and closes it.
    bool Termine() {
        if (!ecrivain_.Synchronise()) return false;
        if (!nomme_) {
            ::unlink(nom_.c_str());
            const std::string lien = "/proc/self/fd/" + std::to_string(fd_);
            if (::linkat(AT_FDCWD, lien.c_str(), AT_FDCWD, nom_.c_str(), AT_SYMLINK_FOLLOW) != 0)
                return false;
            nomme_ = true;
        }
        return ecrivain_.Ferme();
    }

    bool Renomme(const std::string& cible) {
        if (::rename(nom_.c_str(), cible.c_str()) != 0) return false;
        nomme_ = false;
        return true;
    }

private:
    std::string dossier_;
    std::string nom_;
    int fd_ = -1;
    bool nomme_ = false;
    EcrivainTexte ecrivain_;
};

// The mode of an existing file, for the file that replaces it.
std::optional<mode_t> ModeDe(const struct stat* st) {
    if (!st) return std::nullopt;
    return st->st_mode & 07777;
}

// Makes sauvegarde a complete copy of what fichier holds now (existant: its status), empty when fichier
// does not exist, replacing it in one rename. fichier itself is never moved.
bool GardeGeneration(const std::string& fichier, const struct stat* existant, const std::string& sauvegarde) {
    if (existant) {
        // A second name for the current file: nothing to copy.
        const std::string temp = NomTemporaire(sauvegarde);
        ::unlink(temp.c_str());
        if (::link(fichier.c_str(), temp.c_str()) == 0) {
            const bool ok = ::rename(temp.c_str(), sauvegarde.c_str()) == 0;
            // Also when the rename had nothing to do (the backup name is the file's own).
            ::unlink(temp.c_str());
            return ok;
        }
    }
    // No file yet, a file system without hard links, or a file on another one: a copy, which nobody may
    // read who could not read the file.
    std::string contenu;
    if (existant && !LitFichier(fichier, contenu)) return false;
    Temporaire copie(sauvegarde);
    return copie.Cree(ModeDe(existant)) && copie.Ecrivain().Ecrit(contenu) && copie.Termine() &&
           copie.Renomme(sauvegarde);
}

// So that the renames reach the disk; some file systems cannot flush a folder, which changes nothing.
void SynchroniseDossier(const std::string& dossier) {
    const int fd = Ouvre(dossier.empty() ? "." : dossier, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What a symbolic link holds; empty when chemin is not one.
std::string LienDe(const std::string& chemin) {
    std::vector<char> tampon(256);
    for (;;) {
        const ssize_t n = ::readlink(chemin.c_str(), tampon.data(), tampon.size());
        if (n <= 0) return {};
        if (static_cast<size_t>(n) < tampon.size()) return std::string(tampon.data(), static_cast<size_t>(n));
        tampon.resize(tampon.size() * 2);
    }
}

// The file that chemin leads to through symbolic links, each link's relative name taken from the folder
// that holds it; chemin itself when it is no link. False for a loop of links.
bool SuitLiens(std::string& chemin) {
    for (int i = 0; i < 40; ++i) {
        struct stat st;
        if (::lstat(chemin.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        const std::string lien = LienDe(chemin);
        if (lien.empty()) return false;
        chemin = lien.front() == '/' ? lien : ExtraitChemin(chemin) + lien;
    }
    return false;
}

} // namespace

std::string NomSauvegarde(const std::string& fichier) {
    return ChangeExtension(fichier, ".bak");
}

TIssueRemplacement RemplaceFichier(const std::string& fichier,
                                   const std::function<bool(EcrivainTexte&)>& ecrit) {
    const std::string dossier = ExtraitChemin(fichier);
    if (!dossier.empty() && !DossierExiste(dossier)) CreeDossier(dossier);
    // A file kept elsewhere through a link (in a synced folder, say) is written there, and the link stays.
    std::string cible = fichier;
    if (!SuitLiens(cible)) return TIssueRemplacement::CreationImpossible;
    struct stat st;
    const bool existe = ::stat(cible.c_str(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) return TIssueRemplacement::CreationImpossible;

    Temporaire nouveau(cible);
    if (!nouveau.Cree(ModeDe(existe ? &st : nullptr))) {
        if (!existe) return TIssueRemplacement::CreationImpossible;
        // A folder that takes no new name refuses the renames of the rotation as well.
        return errno == EACCES || errno == EPERM || errno == EROFS ? TIssueRemplacement::RotationImpossible
                                                                   : TIssueRemplacement::EcritureImpossible;
    }
    if (!ecrit(nouveau.Ecrivain()) || !nouveau.Termine()) return TIssueRemplacement::EcritureImpossible;
    // The backup lies beside the name the program uses, where the user looks for it, not in the folder a
    // link leads to. A file named as its own backup ("x.bak") has no other place for a generation.
    const std::string sauvegarde = NomSauvegarde(fichier);
    if (sauvegarde != fichier && !GardeGeneration(cible, existe ? &st : nullptr, sauvegarde))
        return TIssueRemplacement::RotationImpossible;
    if (!nouveau.Renomme(cible)) return TIssueRemplacement::EcritureImpossible;
    SynchroniseDossier(ExtraitChemin(cible));
    if (ExtraitChemin(cible) != dossier) SynchroniseDossier(dossier);
    return TIssueRemplacement::Remplace;
}

TIssueRemplacement RemplaceFichierSansSauvegarde(const std::string& fichier,
                                                 const std::function<bool(EcrivainTexte&)>& ecrit) {
    // The name itself, not what a link there leads to: the rename replaces the link.
    struct stat st;
    const bool existe = ::lstat(fichier.c_str(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) return TIssueRemplacement::CreationImpossible;
    Temporaire nouveau(fichier);
    if (!nouveau.Cree(ModeDe(existe && S_ISREG(st.st_mode) ? &st : nullptr)))
        return TIssueRemplacement::CreationImpossible;
    if (!ecrit(nouveau.Ecrivain()) || !nouveau.Termine() || !nouveau.Renomme(fichier))
        return TIssueRemplacement::EcritureImpossible;
    SynchroniseDossier(ExtraitChemin(fichier));
    return TIssueRemplacement::Remplace;
}
