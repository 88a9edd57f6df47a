#include "support/DossierTemporaire.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TDossierTemporaire::TDossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "randosac_XXXXXX").string();
    if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp: " + modele);
    chemin_ = modele + "/";
}

TDossierTemporaire::~TDossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
}
