// A numeric edit box filtered on every change, as the quantity, weight, volume and days boxes are, driven
// by a script of user actions: typing, pasting, deleting, moving the caret and selecting, and the program
// setting a text. After each action the caret and selection lie inside the text, the text is valid UTF-8
// when everything put into it was, and a character typed into a box that read (or was empty) leaves it
// reading or empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Nombres.h"
#include "toolkit/StdCtrls.h"
#include "ui/FntrElement.h"

namespace {

void Verifie(bool condition) {
    if (!condition) std::abort();
}

bool Utf8Valide(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else
            return false;
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string EnUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80)
        s += static_cast<char>(cp);
    else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The script's bytes, read in turn; zeros past the end.
class Script {
public:
    Script(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool Fini() const { return i_ >= n_; }
    uint8_t Octet() { return i_ < n_ ? d_[i_++] : 0; }
    std::string Octets(size_t n) {
        std::string s;
        while (n-- > 0 && !Fini())
            s += static_cast<char>(Octet());
        return s;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// What the widget set does for the user: the selection (or nothing) replaced by s, the caret after it.
void Insere(TEdit& ed, const std::string& s) {
    const std::string& t = ed.Text();
    const size_t a = OctetUtf8(t, ed.SelStart()), b = OctetUtf8(t, ed.SelStart() + ed.SelLength());
    ed.UserEdit(t.substr(0, a) + s + t.substr(b), ed.SelStart() + LongueurUtf8(s));
}

// The selection, or the character before (arriere) or after the caret, deleted.
void Efface(TEdit& ed, bool arriere) {
    const std::string& t = ed.Text();
    int debut = ed.SelStart(), fin = ed.SelStart() + ed.SelLength();
    if (debut == fin) {
        if (arriere && debut > 0) --debut;
        if (!arriere && fin < ed.Length()) ++fin;
    }
    const size_t a = OctetUtf8(t, debut), b = OctetUtf8(t, fin);
    ed.UserEdit(t.substr(0, a) + t.substr(b), debut);
}

bool LitOuVide(const std::string& s) {
    long double v;
    return s.empty() || LitNombre(s, v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool init = (FixeSepDecimal('.'), true);
    (void)init;
    TEdit ed;
    int profondeur = 0;
    ed.OnChange = [&](TObject*) {
        // Each run takes out at most one character, and a nested run finds the caret at the start.
        Verifie(++profondeur <= 2);
        long double v = -1;
        const bool lu = FiltreNombre(ed, v);
        Verifie(lu || v == 0);
        --profondeur;
    };
    Script script(data, size);
    bool toutValide = true;
    while (!script.Fini()) {
        const std::string avant = ed.Text();
        const bool avantLisible = LitOuVide(avant);
        const bool sansSelection = ed.SelLength() == 0;
        bool frappe = false;
        switch (script.Octet() % 7) {
        case 0: { // a character typed
            uint32_t cp = script.Octet();
            if (cp >= 0x80) cp = (cp << 8 | script.Octet()) % 0x110000;
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = '?';
            Insere(ed, EnUtf8(cp));
            frappe = true;
            break;
        }
        case 1: { // a paste of any bytes
            const std::string s = script.Octets(script.Octet());
            toutValide = toutValide && Utf8Valide(s);
            Insere(ed, s);
            break;
        }
        case 2:
            Efface(ed, true);
            break;
        case 3:
            Efface(ed, false);
            break;
        case 4: { // the caret moved, with or without a selection
            const int debut = script.Octet() % (ed.Length() + 2);
            ed.SelectionFromWidget(debut, script.Octet() % 4);
            break;
        }
        case 5: // the caret placed by the program, -1 being the end
            ed.SetSelStart(static_cast<int>(script.Octet()) - 1);
            break;
        case 6: { // the program fills the box
            const std::string s = script.Octets(script.Octet() % 32);
            toutValide = toutValide && Utf8Valide(s);
            ed.SetText(s);
            break;
        }
        }
        Verifie(ed.SelStart() >= 0 && ed.SelLength() >= 0 && ed.SelStart() + ed.SelLength() <= ed.Length());
        if (toutValide) Verifie(Utf8Valide(ed.Text()));
        if (frappe && avantLisible && sansSelection) Verifie(LitOuVide(ed.Text()));
    }
    return 0;
}
