#pragma once
// Helpers of the inventory tests: folder listings, sockets, the start-up state of the globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "runtime/Nombres.h"
#include "support/Headless.h"

namespace outils {

namespace fs = std::filesystem;

inline std::vector<std::string> NomsDuDossier(const std::string& dossier) {
    std::vector<std::string> noms;
    for (auto& e : fs::directory_iterator(dossier))
        noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

// A Unix socket at chemin: it exists as a file but cannot be opened, even by the superuser. Closed (and
// left in place) with the object.
class Socket {
public:
    explicit Socket(const std::string& chemin) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adr{};
        adr.sun_family = AF_UNIX;
        if (fd_ < 0 || chemin.size() >= sizeof adr.sun_path) throw std::runtime_error("socket");
        std::copy(chemin.begin(), chemin.end(), adr.sun_path);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&adr), sizeof adr) != 0) throw std::runtime_error("bind");
    }
    ~Socket() { close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

private:
    int fd_ = -1;
};

// Every test starts from an empty catalogue, the start-up configuration state, '.' as decimal separator
// and its temporary folder as data folder; the messages are those the test scripts on ws.
class TestInventaire : public TestFenetres {
protected:
    void SetUp() override {
        TestFenetres::SetUp();
        ancienSep_ = SepDecimal();
        FixeSepDecimal('.');
        Elements.clear();
        RepDonnees = Dossier();
        FichierConf.clear();
        NomConf.clear();
        NbJours = 1;
        ConfEnregistree = false;
        ConfModifiee = false;
        ConfVide = true;
    }
    void TearDown() override {
        Elements.clear();
        RepDonnees.clear();
        FixeSepDecimal(ancienSep_);
        TestFenetres::TearDown();
    }

private:
    char ancienSep_ = '.';
};

} // namespace outils
