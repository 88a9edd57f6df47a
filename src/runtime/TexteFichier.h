#pragma once

// Buffered text files as raw bytes: no character-set conversion, no locale.

#include <string>
#include <string_view>
#include <vector>

// Reads a file line by line. A line ends at LF, at CR, or at CR LF; the end is not part of the line; the
// last line may lack its end. Every other byte, 0 included, belongs to the line.
class LecteurTexte {
public:
    LecteurTexte() = default;
    ~LecteurTexte();
    LecteurTexte(const LecteurTexte&) = delete;
    LecteurTexte& operator=(const LecteurTexte&) = delete;

    // False when the file cannot be opened for reading (missing, a folder, no permission).
    bool Ouvre(const std::string& chemin);
    // The next line; false at the end of the file or on an input error, ligne then being empty.
    bool LitLigne(std::string& ligne);
    // True once no line is left (end of file reached, an error, or no file open).
    bool Fin() const { return fin_; }
    bool Erreur() const { return erreur_; }
    void Ferme();

private:
    bool Remplit();

    int fd_ = -1;
    std::vector<char> tampon_;
    size_t debut_ = 0;
    size_t finTampon_ = 0;
    size_t posLF_ = 0; // when lfConnu_: the next LF at or after debut_, or finTampon_ when none
    bool lfConnu_ = false;
    bool fin_ = true;
    bool erreur_ = false;
};

// Writes a file through a buffer. Every error (creating, writing, closing) is reported by false and sticks
// until the file is closed.
class EcrivainTexte {
public:
    EcrivainTexte() = default;
    ~EcrivainTexte();
    EcrivainTexte(const EcrivainTexte&) = delete;
    EcrivainTexte& operator=(const EcrivainTexte&) = delete;

    // Creates the file, or empties an existing one.
    bool Cree(const std::string& chemin);
    // Writes to a file already open for writing; the writer closes it.
    void Adopte(int fd);
    bool Ecrit(std::string_view octets);
    // Writes what is buffered and flushes the file to the disk; false when any error happened so far.
    bool Synchronise();
    // Writes what is buffered and closes; false when any error happened since Cree.
    bool Ferme();

private:
    bool Vide();
    bool EcritTout(const char* p, size_t n);

    int fd_ = -1;
    std::vector<char> tampon_;
    size_t rempli_ = 0;
    bool erreur_ = false;
};

// The whole content of a file, as bytes.
bool LitFichier(const std::string& chemin, std::string& contenu);

// The number of lines LecteurTexte reads from a file; 0 when it cannot be opened.
size_t CompteLignes(const std::string& chemin);
