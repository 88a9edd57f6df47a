#include "runtime/Nombres.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <stdexcept>

namespace {

char SepDuLocale() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char sep = '.';
    // A separator of several bytes (some locales use a non-ASCII one) cannot be kept in a char.
    if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') sep = radix[0];
    freelocale(loc);
    return sep;
}

char& Sep() {
    static char sep = SepDuLocale();
    return sep;
}

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a decimal text once its syntax is checked, written with '.' for strtold.
struct TexteNumerique {
    std::string norme;
    bool ok = false;
};

// Reads sign, digits, point, digits, exponent from s[i..], the point being `point`; the whole rest must
// match. Returns the text normalised with '.'.
TexteNumerique Analyse(std::string_view s, size_t i, char point) {
    TexteNumerique r;
    r.norme.reserve(s.size() - i + 1);
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) r.norme += s[i++];
    size_t chiffres = 0;
    while (i < n && EstChiffre(s[i])) {
        r.norme += s[i++];
        ++chiffres;
    }
    if (i < n && s[i] == point) {
        r.norme += '.';
        ++i;
        while (i < n && EstChiffre(s[i])) {
            r.norme += s[i++];
            ++chiffres;
        }
    }
    if (chiffres == 0) return r;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        r.norme += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) r.norme += s[i++];
        size_t exp = 0;
        while (i < n && EstChiffre(s[i])) {
            r.norme += s[i++];
            ++exp;
        }
        if (exp == 0) return r;
    }
    r.ok = (i == n);
    return r;
}

// Converts a text already checked by Analyse. strtold_l with the C locale reads the exact value, subnormal
// results included; only an overflow is refused.
bool Convertit(const std::string& norme, long double& v) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c == static_cast<locale_t>(0)) {
        auto res = std::from_chars(norme.data(), norme.data() + norme.size(), v);
        return res.ec == std::errc();
    }
    errno = 0;
    long double x = strtold_l(norme.c_str(), nullptr, c);
    if (errno == ERANGE && std::isinf(x)) return false;
    v = x;
    return true;
}

// The common short form, sign, at most 19 digits and a point, without an exponent: the digits are an exact
// integer and the power of ten is exact, so their one division is the correctly rounded value that
// strtold gives, without its text. False when the text is not of that form.
bool LitCourt(std::string_view s, size_t i, char point, long double& v) {
    const size_t n = s.size();
    bool negatif = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negatif = s[i++] == '-';
    uint64_t m = 0;
    int chiffres = 0, decimales = 0;
    bool apresPoint = false;
    for (; i < n; ++i) {
        if (EstChiffre(s[i])) {
            if (++chiffres > 19) return false;
            m = m * 10 + static_cast<uint64_t>(s[i] - '0');
            decimales += apresPoint;
        } else if (s[i] == point && !apresPoint) {
            apresPoint = true;
        } else {
            return false;
        }
    }
    if (chiffres == 0) return false;
    long double puissance = 1;
    for (int k = 0; k < decimales; ++k)
        puissance *= 10;
    const long double x = static_cast<long double>(m) / puissance;
    v = negatif ? -x : x;
    return true;
}

bool LitAvecPoint(std::string_view s, size_t i, char point, long double& v) {
    v = 0;
    if (LitCourt(s, i, point, v)) return true;
    TexteNumerique t = Analyse(s, i, point);
    if (!t.ok) return false;
    return Convertit(t.norme, v);
}

bool EstBlanc(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

char SepDecimal() {
    return Sep();
}

void FixeSepDecimal(char c) {
    Sep() = c;
}

int64_t Arrondi(long double v) {
    if (std::isnan(v)) return 0;
    constexpr long double limite = 9223372036854775808.0L; // 2^63
    if (v >= limite) return std::numeric_limits<int64_t>::max();
    if (v < -limite) return std::numeric_limits<int64_t>::min();
    // floor(v) from one rounding in whatever mode is current, and its conversion, exact since it is whole:
    // the same result as std::floor and a cast, without their two switches of rounding mode, which cost
    // more than the rest on x87 (drawing rounds every coordinate through here).
    long double bas = std::rint(v);
    if (bas > v) bas -= 1;
    // Below 2^63 the fractional part v - floor(v) is exact.
    const long double reste = v - bas;
    const int64_t n = std::llrint(bas);
    if (reste > 0.5L || (reste == 0.5L && (n & 1) != 0))
        return n == std::numeric_limits<int64_t>::max() ? n : n + 1;
    return n;
}

std::string FormatReel(std::string_view format, long double v) {
    std::string avant, apres;
    size_t i = 0;
    bool trouve = false;
    int largeur = 0, precision = 6;
    auto erreur = [&]() {
        return std::invalid_argument("format de nombre incorrect : " + std::string(format));
    };
    auto litNombre = [&](int& n) {
        n = 0;
        while (i < format.size() && EstChiffre(format[i])) {
            n = n * 10 + (format[i++] - '0');
            if (n > 9999) throw erreur();
        }
    };
    while (i < format.size()) {
        char c = format[i++];
        if (c != '%') {
            (trouve ? apres : avant) += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            (trouve ? apres : avant) += '%';
            ++i;
            continue;
        }
        if (trouve) throw erreur();
        trouve = true;
        litNombre(largeur);
        if (i < format.size() && format[i] == '.') {
            ++i;
            litNombre(precision);
        }
        if (i >= format.size() || format[i] != 'f') throw erreur();
        ++i;
    }
    if (!trouve) throw erreur();

    // Enough for most values; the widest ones (up to 4933 integer digits) take the long road.
    char court[128];
    std::string long_;
    char* debut = court;
    auto res = std::to_chars(court, court + sizeof court, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) {
        long_.resize(5000 + static_cast<size_t>(precision));
        debut = long_.data();
        res = std::to_chars(debut, debut + long_.size(), v, std::chars_format::fixed, precision);
        if (res.ec != std::errc()) throw std::runtime_error("nombre impossible à formater");
    }
    std::string_view nombre(debut, static_cast<size_t>(res.ptr - debut));

    std::string r = std::move(avant);
    if (nombre.size() < static_cast<size_t>(largeur))
        r.append(static_cast<size_t>(largeur) - nombre.size(), ' ');
    const size_t posNombre = r.size();
    r += nombre;
    const char sep = SepDecimal();
    if (sep != '.') {
        size_t p = r.find('.', posNombre);
        if (p != std::string::npos && p < posNombre + nombre.size()) r[p] = sep;
    }
    r += apres;
    return r;
}

namespace {

// The nearest integer to 0 <= s < 2^62, halves to even, as a real and in n. With the 64-bit significand
// of the extended reals, s + 2^63 keeps no fraction: the sum is rounded to that integer, and its
// significand is 2^63 + n. This spares both the library call and the change of rounding mode that a
// conversion to an integer costs.
long double Entier(long double s, uint64_t& n) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 8) {
        constexpr long double Deux63 = 9223372036854775808.0L;
        const long double somme = s + Deux63;
        uint64_t significande;
        std::memcpy(&significande, &somme, sizeof significande);
        n = significande - (uint64_t{1} << 63);
        return somme - Deux63;
    } else {
        const long double e = std::nearbyint(s);
        n = static_cast<uint64_t>(e);
        return e;
    }
}

// The general notation of a value that is, within far less than half a unit of its 15th digit, a whole
// number of hundredths below 10^15 (weights in grams mostly are): its 15 digits are then those of that
// number, written here without the detour through the scientific text. nullptr for any other value.
char* EcritReelCourt(char* d, long double v) {
    // The sign apart: rounding to nearest is symmetric, so the magnitude gives the same digits.
    const long double a = std::fabs(v);
    if (!(a >= 0.01L && a < 1e13L)) return nullptr;
    long double echelle = 1;
    for (int k = 0; k <= 2; ++k, echelle *= 10) {
        const long double s = a * echelle;
        uint64_t n;
        const long double e = Entier(s, n);
        if (std::fabs(s - e) > s * 1e-16L) continue;
        if (n == 0) return nullptr;
        if (v < 0) *d++ = '-';
        char buf[24];
        char* fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
        const int longueur = static_cast<int>(fin - buf);
        // Trailing zeros of the decimals are dropped, and the point with them.
        int decimales = k;
        while (decimales > 0 && fin > buf && fin[-1] == '0') {
            --fin;
            --decimales;
        }
        const int entiers = longueur - k;
        if (entiers <= 0) {
            *d++ = '0';
        } else {
            std::memcpy(d, buf, static_cast<size_t>(entiers));
            d += entiers;
        }
        if (decimales > 0) {
            *d++ = SepDecimal();
            for (int z = entiers; z < 0; ++z)
                *d++ = '0';
            const char* debut = buf + std::max(entiers, 0);
            std::memcpy(d, debut, static_cast<size_t>(fin - debut));
            d += fin - debut;
        }
        return d;
    }
    return nullptr;
}

} // namespace

char* EcritReel(char* d, long double v) {
    if (char* fin = EcritReelCourt(d, v)) return fin;
    // Every text of ReelEnTexte fits in LongueurMaxReel bytes.
    const std::string t = ReelEnTexte(v);
    std::memcpy(d, t.data(), t.size());
    return d + t.size();
}

void AjouteReel(std::string& r, long double v) {
    char buf[LongueurMaxReel];
    r.append(buf, EcritReel(buf, v));
}

void AjouteEntier(std::string& r, int64_t v) {
    char buf[24];
    r.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string ReelEnTexte(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";

    // 15 significant digits, rounded on the exact value: "d.dddddddddddddde+XX".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    bool negatif = sci[0] == '-';
    if (negatif) sci.remove_prefix(1);
    size_t e = sci.find('e');
    std::string chiffres;
    chiffres += sci[0];
    chiffres.append(sci.substr(2, e - 2));
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    int exposant = 0;
    std::string_view texteExp = sci.substr(e + 1);
    if (texteExp[0] == '+') texteExp.remove_prefix(1);
    std::from_chars(texteExp.data(), texteExp.data() + texteExp.size(), exposant);

    const char sep = SepDecimal();
    const int n = static_cast<int>(chiffres.size());
    std::string r;
    if (negatif) r += '-';
    if (exposant >= -5 && exposant <= 14) {
        if (exposant >= 0) {
            if (n <= exposant + 1) {
                r += chiffres;
                r.append(static_cast<size_t>(exposant + 1 - n), '0');
            } else {
                r.append(chiffres, 0, static_cast<size_t>(exposant + 1));
                r += sep;
                r.append(chiffres, static_cast<size_t>(exposant + 1));
            }
        } else {
            // At most 15 digits in all, the leading 0 and the zeros after the point counted:
            // the further digits are dropped.
            size_t garde = static_cast<size_t>(15 + exposant);
            if (chiffres.size() > garde) chiffres.resize(garde);
            while (chiffres.size() > 1 && chiffres.back() == '0')
                chiffres.pop_back();
            r += '0';
            r += sep;
            r.append(static_cast<size_t>(-exposant - 1), '0');
            r += chiffres;
        }
    } else {
        r += chiffres[0];
        if (n > 1) {
            r += sep;
            r.append(chiffres, 1);
        }
        r += 'E';
        r += exposant < 0 ? '-' : '+';
        r += EntierEnTexte(exposant < 0 ? -exposant : exposant);
    }
    return r;
}

std::string EntierEnTexte(int64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

bool LitEntier(std::string_view s, int32_t& v) {
    v = 0;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negatif = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negatif = s[i++] == '-';
    if (i == n) return false;
    int64_t x = 0;
    const int64_t max = negatif ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    for (; i < n; ++i) {
        if (!EstChiffre(s[i])) return false;
        x = x * 10 + (s[i] - '0');
        if (x > max) return false;
    }
    v = static_cast<int32_t>(negatif ? -x : x);
    return true;
}

bool LitReel(std::string_view s, long double& v) {
    while (!s.empty() && EstBlanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && EstBlanc(s.back()))
        s.remove_suffix(1);
    return LitAvecPoint(s, 0, SepDecimal(), v);
}

bool LitNombre(std::string_view s, long double& v) {
    v = 0;
    if (s.size() > 255) return false;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return LitAvecPoint(s, i, '.', v);
}
