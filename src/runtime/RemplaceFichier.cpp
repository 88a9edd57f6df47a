#include "runtime/RemplaceFichier.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Fichiers.h"
#include "runtime/TexteFichier.h"

namespace {

int Ouvre(const std::string& chemin, int options) {
    int fd;
    do
        fd = ::open(chemin.c_str(), options | O_CLOEXEC, 0666);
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

    // False, errno telling why, when no file can be created in the folder.
    bool Cree() {
        fd_ = Ouvre(dossier_.empty() ? "." : dossier_, O_TMPFILE | O_WRONLY);
        if (fd_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
            ::unlink(nom_.c_str());
            fd_ = Ouvre(nom_, O_WRONLY | O_CREAT | O_EXCL);
            if (fd_ < 0) return false;
            nomme_ = true;
        }
        ecrivain_.Adopte(fd_);
        return true;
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

// Makes sauvegarde a complete copy of what fichier holds now, empty when fichier does not exist, replacing
// it in one rename. fichier itself is never moved.
bool GardeGeneration(const std::string& fichier, bool existe, const std::string& sauvegarde) {
    if (existe) {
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
    // No file yet, or a file system without hard links: a copy.
    std::string contenu;
    if (existe && !LitFichier(fichier, contenu)) return false;
    Temporaire copie(sauvegarde);
    return copie.Cree() && copie.Ecrivain().Ecrit(contenu) && copie.Termine() && copie.Renomme(sauvegarde);
}

// So that the renames reach the disk; some file systems cannot flush a folder, which changes nothing.
void SynchroniseDossier(const std::string& dossier) {
    const int fd = Ouvre(dossier.empty() ? "." : dossier, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string NomSauvegarde(const std::string& fichier) {
    return ChangeExtension(fichier, ".bak");
}

TIssueRemplacement RemplaceFichier(const std::string& fichier,
                                   const std::function<bool(EcrivainTexte&)>& ecrit) {
    const std::string dossier = ExtraitChemin(fichier);
    if (!dossier.empty() && !DossierExiste(dossier)) CreeDossier(dossier);
    struct stat st;
    const bool existe = ::stat(fichier.c_str(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) return TIssueRemplacement::CreationImpossible;

    Temporaire nouveau(fichier);
    if (!nouveau.Cree()) {
        if (!existe) return TIssueRemplacement::CreationImpossible;
        // A folder that takes no new name refuses the renames of the rotation as well.
        return errno == EACCES || errno == EPERM || errno == EROFS ? TIssueRemplacement::RotationImpossible
                                                                   : TIssueRemplacement::EcritureImpossible;
    }
    if (!ecrit(nouveau.Ecrivain()) || !nouveau.Termine()) return TIssueRemplacement::EcritureImpossible;
    if (!GardeGeneration(fichier, existe, NomSauvegarde(fichier)))
        return TIssueRemplacement::RotationImpossible;
    if (!nouveau.Renomme(fichier)) return TIssueRemplacement::EcritureImpossible;
    SynchroniseDossier(dossier);
    return TIssueRemplacement::Remplace;
}
