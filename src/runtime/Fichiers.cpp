/*
 * Wraps POSIX file calls, reducing each result to a bool or a small enum, and splits paths as
 * plain strings on the last '/'; opens retry while interrupted by a signal.
 */
#include "runtime/Fichiers.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

bool FichierExiste(const std::string& chemin) {
    struct stat st;
    return ::stat(chemin.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

TOuverture OuvreLectureOrdinaire(int dossier, const std::string& nom, bool suitLiens, int& fd) {
    // O_NONBLOCK lets a FIFO open without waiting for a writer; it is cleared once fstat shows a
    // regular file.
    do
        fd = ::openat(dossier, nom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (suitLiens ? 0 : O_NOFOLLOW));
    while (fd < 0 && errno == EINTR);
    // With O_NOFOLLOW a final symbolic link fails with ELOOP, which is reported as not ordinary.
    if (fd < 0) return errno == ELOOP && !suitLiens ? TOuverture::PasOrdinaire : TOuverture::Impossible;
    struct stat st;
    const bool ordinaire = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ordinaire && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) return TOuverture::Ouvert;
    ::close(fd);
    fd = -1;
    // A regular file whose blocking mode could not be restored gives Impossible.
    return ordinaire ? TOuverture::Impossible : TOuverture::PasOrdinaire;
}

bool DossierExiste(const std::string& chemin) {
    struct stat st;
    return ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RenommeFichier(const std::string& de, const std::string& vers) {
    return std::rename(de.c_str(), vers.c_str()) == 0;
}

bool SupprimeFichier(const std::string& chemin) {
    return ::unlink(chemin.c_str()) == 0;
}

bool CreeDossier(const std::string& chemin) {
    return ::mkdir(chemin.c_str(), 0777) == 0;
}

bool CreeFichierVide(const std::string& chemin) {
    int fd;
    do
        fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // An interrupted close still counts as success, since open already created or emptied the
    // file.
    return ::close(fd) == 0 || errno == EINTR;
}

std::string CheminExecutable() {
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink adds no NUL and truncates silently, so only a result shorter than the buffer is
        // whole: n equal to 256 retries with 512.
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2); // possibly truncated: try again with more room
    }
}

std::string ExtraitChemin(const std::string& fichier) {
    size_t p = fichier.rfind('/');
    return p == std::string::npos ? std::string() : fichier.substr(0, p + 1);
}

std::string ExtraitNom(const std::string& fichier) {
    size_t p = fichier.rfind('/');
    return p == std::string::npos ? fichier : fichier.substr(p + 1);
}

std::string ChangeExtension(const std::string& fichier, const std::string& ext) {
    size_t point = fichier.rfind('.');
    size_t slash = fichier.rfind('/');
    // A '.' before the last '/' is in a folder name: "a.d/f" with ".bak" gives "a.d/f.bak".
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) return fichier + ext;
    return fichier.substr(0, point) + ext;
}

std::string AvecSlashFinal(const std::string& chemin) {
    if (!chemin.empty() && chemin.back() == '/') return chemin;
    return chemin + '/';
}
