#include "runtime/TexteFichier.h"

#include "runtime/Fichiers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t TailleTampon = 64 * 1024;

// Regular files only, links followed: a FIFO or a device named as a file reads as one that cannot be opened.
int OuvreLecture(const std::string& chemin) {
    int fd;
    OuvreLectureOrdinaire(AT_FDCWD, chemin, true, fd);
    return fd;
}

// read(2) retried on interruption; -1 on error.
ssize_t Lit(int fd, char* p, size_t n) {
    ssize_t r;
    do
        r = ::read(fd, p, n);
    while (r < 0 && errno == EINTR);
    return r;
}

} // namespace

// ---- LecteurTexte

LecteurTexte::~LecteurTexte() {
    Ferme();
}

bool LecteurTexte::Ouvre(const std::string& chemin) {
    Ferme();
    erreur_ = false;
    fd_ = OuvreLecture(chemin);
    if (fd_ < 0) return false;
    tampon_.resize(TailleTampon);
    debut_ = finTampon_ = 0;
    fin_ = !Remplit();
    return true;
}

void LecteurTexte::Ferme() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fin_ = true;
    debut_ = finTampon_ = 0;
}

// Refills the empty buffer; false at the end of the file or on an error.
bool LecteurTexte::Remplit() {
    debut_ = finTampon_ = 0;
    lfConnu_ = false;
    if (fd_ < 0) return false;
    ssize_t r = Lit(fd_, tampon_.data(), tampon_.size());
    if (r < 0) erreur_ = true;
    if (r <= 0) return false;
    finTampon_ = static_cast<size_t>(r);
    return true;
}

bool LecteurTexte::LitLigne(std::string& ligne) {
    ligne.clear();
    if (fin_) return false;
    for (;;) {
        const char* p = tampon_.data() + debut_;
        const size_t n = finTampon_ - debut_;
        // The next LF is remembered, so that a file of CR line ends is not scanned again for every line.
        if (!lfConnu_ || posLF_ < debut_) {
            const void* lf = std::memchr(p, '\n', n);
            posLF_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - tampon_.data()) : finTampon_;
            lfConnu_ = true;
        }
        const char* lf = posLF_ < finTampon_ ? tampon_.data() + posLF_ : nullptr;
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', posLF_ - debut_));
        const char* finLigne = cr ? cr : lf;
        if (finLigne) {
            ligne.append(p, static_cast<size_t>(finLigne - p));
            debut_ += static_cast<size_t>(finLigne - p) + 1;
            if (*finLigne == '\r') {
                // A LF right after the CR belongs to the same line end, maybe in the next buffer.
                if (debut_ == finTampon_ && !Remplit()) break;
                if (tampon_[debut_] == '\n') ++debut_;
            }
            break;
        }
        ligne.append(p, n);
        if (!Remplit()) {
            if (erreur_) {
                ligne.clear();
                fin_ = true;
                return false;
            }
            break; // the last line has no end
        }
    }
    if (erreur_) {
        // The line was complete; the error shows on the next call.
        fin_ = true;
        return true;
    }
    if (debut_ == finTampon_ && !Remplit()) fin_ = true;
    return true;
}

// ---- EcrivainTexte

EcrivainTexte::~EcrivainTexte() {
    Ferme();
}

bool EcrivainTexte::Cree(const std::string& chemin) {
    Ferme();
    erreur_ = false;
    rempli_ = 0;
    do
        fd_ = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        erreur_ = true;
        return false;
    }
    tampon_.resize(TailleTampon);
    return true;
}

void EcrivainTexte::Adopte(int fd) {
    Ferme();
    erreur_ = fd < 0;
    rempli_ = 0;
    fd_ = fd;
    tampon_.resize(TailleTampon);
}

bool EcrivainTexte::Synchronise() {
    if (fd_ < 0 || erreur_ || !Vide()) return false;
    int r;
    do
        r = ::fsync(fd_);
    while (r != 0 && errno == EINTR);
    if (r != 0) erreur_ = true;
    return !erreur_;
}

bool EcrivainTexte::EcritTout(const char* p, size_t n) {
    while (n > 0) {
        ssize_t r = ::write(fd_, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            erreur_ = true;
            return false;
        }
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool EcrivainTexte::Vide() {
    if (rempli_ == 0) return true;
    bool ok = EcritTout(tampon_.data(), rempli_);
    rempli_ = 0;
    return ok;
}

bool EcrivainTexte::Ecrit(std::string_view octets) {
    if (fd_ < 0 || erreur_) return false;
    if (rempli_ + octets.size() <= tampon_.size()) {
        std::memcpy(tampon_.data() + rempli_, octets.data(), octets.size());
        rempli_ += octets.size();
        return true;
    }
    if (!Vide()) return false;
    if (octets.size() >= tampon_.size()) return EcritTout(octets.data(), octets.size());
    std::memcpy(tampon_.data(), octets.data(), octets.size());
    rempli_ = octets.size();
    return true;
}

bool EcrivainTexte::Ferme() {
    if (fd_ < 0) return !erreur_;
    if (!erreur_) Vide();
    // close(2) may report a deferred write error (EIO, ENOSPC on network file systems).
    if (::close(fd_) != 0 && errno != EINTR) erreur_ = true;
    fd_ = -1;
    rempli_ = 0;
    return !erreur_;
}

// ---- LitFichier

bool LitFichier(const std::string& chemin, std::string& contenu) {
    contenu.clear();
    int fd = OuvreLecture(chemin);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) contenu.reserve(static_cast<size_t>(st.st_size));
    char tampon[TailleTampon];
    bool ok = true;
    for (;;) {
        ssize_t r = Lit(fd, tampon, sizeof tampon);
        if (r < 0) ok = false;
        if (r <= 0) break;
        contenu.append(tampon, static_cast<size_t>(r));
    }
    ::close(fd);
    if (!ok) contenu.clear();
    return ok;
}

// ---- CompteLignes

size_t CompteLignes(const std::string& chemin) {
    int fd = OuvreLecture(chemin);
    if (fd < 0) return 0;
    std::vector<char> tampon(TailleTampon);
    size_t lignes = 0;
    char dernier = '\n';
    for (;;) {
        ssize_t r = Lit(fd, tampon.data(), tampon.size());
        if (r <= 0) break;
        const char* p = tampon.data();
        const char* fin = p + r;
        // A CR ends a line unless a LF follows it; the LF then counts for both.
        if (dernier == '\r' && *p != '\n') ++lignes;
        for (const char* q = p;
             (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(fin - q)))); ++q)
            ++lignes;
        for (const char* q = p;
             (q = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(fin - q)))); ++q)
            if (q + 1 < fin && q[1] != '\n') ++lignes;
        dernier = fin[-1];
    }
    ::close(fd);
    if (dernier != '\n') ++lignes; // a last line without end, or a last CR
    return lignes;
}
