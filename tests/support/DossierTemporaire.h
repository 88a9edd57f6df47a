#pragma once
// Test helpers on files that need nothing of the program, so that every layer's tests can use them.
#include <csignal>
#include <string>
#include <sys/resource.h>

// A temporary folder removed with the object; the path ends with '/'.
class TDossierTemporaire {
public:
    TDossierTemporaire();
    ~TDossierTemporaire();
    TDossierTemporaire(const TDossierTemporaire&) = delete;
    TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;
    const std::string& Chemin() const { return chemin_; }
    std::string Chemin(const std::string& nom) const { return chemin_ + nom; }

private:
    std::string chemin_;
};

// The whole file, byte for byte; empty when it cannot be read.
std::string ContenuFichier(const std::string& chemin);

// Writes contenu as the whole file, creating its missing folders; throws when the file cannot be written.
void EcritFichier(const std::string& chemin, const std::string& contenu);

// Files written by the process cannot grow beyond octets while the object lives: a write past the limit
// fails (its signal ignored), as on a full disk.
class LimiteTailleFichiers {
public:
    explicit LimiteTailleFichiers(rlim_t octets) {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = avant_;
        r.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTailleFichiers() {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }
    LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
    LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

private:
    rlimit avant_{};
    void (*signal_)(int) = nullptr;
};
