// The live filter of the numeric edit boxes, driven as the user types, deletes and pastes.
#include "support/Headless.h"

#include "ui/FntrElement.h"

namespace {

// An edit box filtered on every change, as the quantity, weight, volume and days boxes are; it counts the
// runs and keeps the answer of the first one (the user's change; later runs are nested in it).
class FiltreNombreTest : public TestFenetres {
protected:
    void SetUp() override {
        TestFenetres::SetUp();
        ed.OnChange = [this](TObject*) {
            long double v = -1;
            const int n = runs++;
            bool r = FiltreNombre(ed, v);
            if (n == 0) {
                premierResultat = r;
                premiereValeur = v;
            }
        };
    }
    // Starting text (set without filtering) and caret; runs counted from here on.
    void Depart(const std::string& texte, int caret) {
        auto garde = std::move(ed.OnChange);
        ed.SetText(texte);
        ed.OnChange = std::move(garde);
        ed.SetSelStart(caret);
        runs = 0;
    }

    TEdit ed;
    int runs = 0;
    bool premierResultat = false;
    long double premiereValeur = -1;
};

// What one keystroke or paste leaves in the box, and where the caret stands.
struct CasFrappe {
    const char* nom;
    std::string depart;
    int caret;
    std::string tape; // typed one character at a time; empty: the key below instead
    TKey touche;
    std::string attendu;
    int caretAttendu;
};

TEST_F(FiltreNombreTest, WhatTypingLeavesInTheField) {
    const CasFrappe cas[] = {
        {"lettre apres 12", "12", 2, "a", 0, "12", 2},
        {"lettre entre 12 et 34", "1234", 2, "x", 0, "1234", 2},
        {"moins dans une boite vide", "", 0, "-", 0, "", 0},
        {"point dans une boite vide", "", 0, ".", 0, "", 0},
        {"signe devant 5", "5", 0, "-", 0, "-5", 1},
        {"point devant 5", "5", 0, ".", 0, ".5", 1},
        {"0 point", "", 0, "0.", 0, "0.", 2},
        {"second point", "0.", 2, ".", 0, "0.", 2},
        {"virgule", "5", 1, ",", 0, "5", 1},
        {"blanc devant", "5", 0, " ", 0, " 5", 1},
        {"blanc derriere", "5", 1, " ", 0, "5", 1},
        {"e apres 15", "15", 2, "e", 0, "15", 2},
        {"e entre 1 et 5", "15", 1, "e", 0, "1e5", 2},
        {"exposant signe", "2.53", 3, "E-", 0, "2.5E-3", 5},
        {"e accent entier", "12", 2, "é", 0, "12", 2},
        {"e accent au milieu", "12", 1, "é", 0, "12", 1},
        {"retour arriere sur 1e5", "1e5", 3, "", VK_BACK, "1", 1},
        // Nothing before the caret to take out: the text stays, the caret goes to the end.
        {"suppression devant 1e5", "1e5", 0, "", VK_DELETE, "e5", 2},
        {"vider la boite", "7", 1, "", VK_BACK, "", 0},
    };
    for (const CasFrappe& c : cas) {
        SCOPED_TRACE(c.nom);
        Depart(c.depart, c.caret);
        if (!c.tape.empty())
            Tape(ed, c.tape);
        else {
            Focus(ed);
            TForm f;
            Touche(f, c.touche);
        }
        EXPECT_EQ(ed.Text(), c.attendu);
        EXPECT_EQ(ed.SelStart(), c.caretAttendu);
    }
}

// A refused character: the first run answers False with 0, a nested run filters the shortened text.
TEST_F(FiltreNombreTest, ARefusedCharacterIsRemovedByANestedRun) {
    Depart("12", 2);
    Tape(ed, "a");
    EXPECT_FALSE(premierResultat);
    EXPECT_EQ(premiereValeur, 0);
    EXPECT_EQ(runs, 2) << "the corrected text is a change of its own";

    // A text that reads passes untouched, with its value, and is filtered once.
    Depart("15", 1);
    Tape(ed, "e");
    EXPECT_EQ(ed.Text(), "1e5");
    EXPECT_TRUE(premierResultat);
    EXPECT_EQ(premiereValeur, 100000);

    // Backspace on '1e5' leaves '1e': its run takes the 'e' out, the nested run reads '1'.
    Depart("1e5", 3);
    Focus(ed);
    TForm f;
    Touche(f, VK_BACK);
    EXPECT_EQ(ed.Text(), "1");
    EXPECT_EQ(runs, 2);
}

// The values read, and what never reads.
TEST_F(FiltreNombreTest, ValuesReadFromTheText) {
    const struct {
        const char* texte;
        bool lu;
        long double valeur;
    } cas[] = {{"5", true, 5},   {"5.", true, 5},   {".5", true, 0.5L},    {"-5", true, -5},
               {" 5", true, 5},  {"\t5", true, 5},  {"1e5", true, 100000}, {"2.5E-3", true, 0.0025L},
               {"0.", true, 0},  {"", false, 0},    {".", false, 0},       {"-", false, 0},
               {"+.", false, 0}, {"1e", false, 0},  {"1e+", false, 0},     {"1E-", false, 0},
               {"5 ", false, 0}, {"1,5", false, 0}, {"1.5.", false, 0},    {"1e99999", false, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        Depart(c.texte, 0); // caret at the start: nothing can be taken out
        long double v = -1;
        EXPECT_EQ(FiltreNombre(ed, v), c.lu);
        EXPECT_EQ(v, c.valeur);
        EXPECT_EQ(ed.Text(), c.texte);
        EXPECT_EQ(runs, 0) << "an unchanged text is no change";
    }
}

// A text of 256 bytes never reads, even of digits only; once one character is gone it does.
TEST_F(FiltreNombreTest, ATextOf256BytesNeverReads) {
    const std::string chiffres(256, '1');
    Depart(chiffres, -1);
    long double v = -1;
    EXPECT_FALSE(FiltreNombre(ed, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(ed.Text(), std::string(255, '1'));
    EXPECT_TRUE(FiltreNombre(ed, v));
    EXPECT_GT(v, 1e254L);

    // Pasted at the end of an empty box: the last character goes, the nested run reads the rest.
    Depart("", 0);
    Colle(ed, chiffres);
    EXPECT_EQ(ed.Text(), std::string(255, '1'));
    EXPECT_EQ(ed.SelStart(), 255);
}

// A pasted text loses the character before the caret; the nested run finds the caret at the start of the
// text written back and takes nothing more.
TEST_F(FiltreNombreTest, APastedTextLosesTheCharacterBeforeTheCaret) {
    Depart("5", 1);
    Colle(ed, "ab");
    EXPECT_EQ(ed.Text(), "5a");
    EXPECT_EQ(ed.SelStart(), 2);
    EXPECT_EQ(runs, 2);

    // Multi-byte characters go whole, the text left stays valid UTF-8.
    Depart("", 0);
    Colle(ed, "3€");
    EXPECT_EQ(ed.Text(), "3");
}

} // namespace
