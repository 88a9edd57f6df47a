/*
 * Test fixture that makes a fresh folder under gtest's temporary directory in SetUp and deletes it
 * with its content in TearDown; Chemin joins a name onto it, and the static helpers write or read
 * raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder per test, removed afterwards. Its path ends with '/'.
class DossierTemporaire : public testing::Test {
protected:
    void SetUp() override {
        std::string modele = testing::TempDir() + "randosac_rt_XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so modele then holds the real path.
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier_ = modele + "/";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove_all(dossier_, ec);
    }

    std::string Chemin(const std::string& nom) const { return dossier_ + nom; }

    static void EcritBrut(const std::string& chemin, const std::string& octets) {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f << octets;
        ASSERT_TRUE(f.good()) << chemin;
    }

    static std::string LitBrut(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    std::string dossier_;
};
