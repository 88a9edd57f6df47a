/*
 * Gives tests a unique folder that mkdtemp creates under the system temporary directory and that
 * is deleted with the object. It also offers helpers that read a whole file in binary, or write
 * one after creating its missing parent folders.
 */
#include "support/DossierTemporaire.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TDossierTemporaire::TDossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "randosac_XXXXXX").string();
    if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp: " + modele);
    chemin_ = modele + "/";
}

TDossierTemporaire::~TDossierTemporaire() {
    std::error_code ec;
    // The error_code overload keeps removal failures from throwing out of the destructor.
    std::filesystem::remove_all(chemin_, ec);
}

std::string ContenuFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcritFichier(const std::string& chemin, const std::string& contenu) {
    const std::filesystem::path dossier = std::filesystem::path(chemin).parent_path();
    std::error_code ec;
    if (!dossier.empty()) std::filesystem::create_directories(dossier, ec);
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << contenu;
    f.close();
    if (!f) throw std::runtime_error("écriture impossible : " + chemin);
}
