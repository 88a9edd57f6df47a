/*
 * Tests the number helpers: Arrondi rounds halves to even whatever the processor's rounding mode
 * and clamps out-of-range values; FormatReel accepts a single width-and-precision f conversion;
 * ReelEnTexte keeps 15 significant digits, and AjouteReel and EcritReel must give the same text;
 * LitEntier, LitReel and LitNombre each have their own rules for blanks and separators. The
 * decimal separator is process state, written by FixeSepDecimal and read by SepDecimal, with its
 * first value taken from the locale; the fixtures force '.' and restore the previous value, and
 * the French-locale fixture shows that the C library's locale is not followed.
 */
#include "runtime/Nombres.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

const char* const LocaleFr = "fr_FR.UTF-8";

// Probes the locale with newlocale, which leaves the process locale unchanged, so tests can skip
// when it is not installed.
bool LocaleFrDispo() {
    locale_t loc = newlocale(LC_ALL_MASK, LocaleFr, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return false;
    freelocale(loc);
    return true;
}

// Every test starts with '.' as separator and gets the previous one back afterwards.
class Numbers : public testing::Test {
protected:
    // Saving before forcing '.' lets each test start from a known separator and leaves later tests
    // unaffected by any FixeSepDecimal call.
    void SetUp() override {
        ancien_ = SepDecimal();
        FixeSepDecimal('.');
    }
    void TearDown() override { FixeSepDecimal(ancien_); }

private:
    char ancien_ = '.';
};

// The same under the French locale of the C library, whose decimal separator is ','.
class NumbersUnderAFrenchLocale : public Numbers {
protected:
    // The base SetUp runs first and the old locale is saved before the change, so TearDown can
    // restore both even after a skip.
    void SetUp() override {
        Numbers::SetUp();
        ancienLocale_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, LocaleFr) == nullptr) GTEST_SKIP() << "locale " << LocaleFr << " absente";
        // Without a ',' here the locale would not differ from "C" and the test would prove
        // nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override {
        // Restores in the reverse order of SetUp: locale first, then the separator.
        std::setlocale(LC_ALL, ancienLocale_.c_str());
        Numbers::TearDown();
    }

private:
    std::string ancienLocale_;
};

// The first value comes from the environment, read once: check it in a fresh process.
void VerifieSepInitial(const char* lcAll, char attendu) {
    // setenv changes this process too; with the threadsafe style the death test re-runs the
    // binary, so the child reads the new LC_ALL when the separator is first used.
    setenv("LC_ALL", lcAll, 1);
    // The child's exit code carries the comparison: 0 when SepDecimal matches.
    EXPECT_EXIT(std::exit(SepDecimal() == attendu ? 0 : 1), testing::ExitedWithCode(0), "")
        << "LC_ALL=" << lcAll;
}

TEST(DecimalSeparatorDeathTest, InitialValueIsTakenFromTheLocale) {
    if (!LocaleFrDispo()) GTEST_SKIP() << "locale " << LocaleFr << " absente";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // LC_ALL is saved and then restored or unset, because setenv changed it for every later test
    // in this process.
    const char* avant = std::getenv("LC_ALL");
    std::optional<std::string> ancien;
    if (avant) ancien = avant;
    VerifieSepInitial(LocaleFr, ',');
    VerifieSepInitial("C", '.');
    if (ancien)
        setenv("LC_ALL", ancien->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while a hair past the half, as in
// 2.5000001, rounds away; 0.6L + 0.6L is 1.2 and gives 1.
TEST(Rounding, RoundsToNearestWithHalvesToEven) {
    struct Cas {
        long double v;
        int64_t attendu;
    };
    const Cas cas[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999999L, 2},
        {2.5000001L, 3},
        {-2.5000001L, -3},
        {1234.5L, 1234},
        {1.6L, 2},
        {0.6L + 0.6L, 1},
        {4503599627370497.5L, 4503599627370498}, // beyond double precision, exact in long double
        {-4503599627370496.5L, -4503599627370496},
        {0, 0},
    };
    // Whatever rounding mode the processor is left in.
    const int avant = std::fegetround();
    // Each case is checked under all four rounding modes, so Arrondi must not depend on the
    // current mode; the saved mode is put back after.
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Cas& c : cas)
            EXPECT_EQ(Arrondi(c.v), c.attendu) << static_cast<double>(c.v) << ", mode " << mode;
    }
    std::fesetround(avant);
}

// NaN gives 0 and values beyond int64 clamp to its limits; -2^63 is exactly the int64 minimum and
// must come back as such.
TEST(Rounding, OutOfRangeValuesHaveNoUndefinedBehaviour) {
    EXPECT_EQ(Arrondi(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(Arrondi(1e30L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Arrondi(-1e30L), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Arrondi(std::numeric_limits<long double>::infinity()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Arrondi(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
}

struct CasFormat {
    const char* format;
    long double v;
    const char* attendu;
};

// Shared by two tests; each row is a format with one f conversion, optional width and precision
// and literal text around it. Ties at the kept digit go to even: 0.125 at two decimals gives 0.12,
// 12.25 at one gives 12.2.
const CasFormat CasFormats[] = {
    {"%2.f", 5, " 5"},
    {"%2.f", 12, "12"},
    {"%2.f", 1234.5L, "1234"}, // half to even
    {"%2.f", 1235.5L, "1236"},
    {"%2.f", 0.4L, " 0"},
    {"%.2f", 1.499L, "1.50"},
    {"%.2f", 1499 / 1000.0L, "1.50"},
    {"%.2f", 4 / 1000.0L, "0.00"},
    {"%.2f", 0.125L, "0.12"}, // an exact tie
    {"%.2f", 0.375L, "0.38"},
    {"%.2f", 1.005, "1.00"}, // the double below 1.005
    {"%.1f", 15, "15.0"},
    {"%.1f", 12.25L, "12.2"},
    {"%.1f", -2.25L, "-2.2"},
    {"%.0f", 0.5L, "0"},
    {"%.0f", 1.5L, "2"},
    {"%.0f", 2.5L, "2"},
    {"%.0f", 800, "800"},
    {"%.0f", -0.0L, "-0"}, // as printf
    {"%.0f", -0.4L, "-0"},
    {"%.f", 3.7L, "4"},
    {"%6.2f", -1.5L, " -1.50"},
    {"%3.1f", 1234.56L, "1234.6"}, // never cut to the width
    {"%f", 1.5L, "1.500000"},
    {"%.1f g", 2.25L, "2.2 g"},
    {"%%%.0f", 2, "%2"},
};

TEST_F(Numbers, FormattingARealGivesTheExpectedTexts) {
    for (const CasFormat& c : CasFormats)
        EXPECT_EQ(FormatReel(c.format, c.v), c.attendu) << c.format << " " << static_cast<double>(c.v);
}

// LDBL_MAX written without decimals has 4933 digits; infinity is "inf" and a value far below the
// last decimal prints as "0".
TEST_F(Numbers, FormattingHandlesExtremeValues) {
    std::string max = FormatReel("%.0f", LDBL_MAX);
    EXPECT_EQ(max.size(), 4933u);
    EXPECT_EQ(max.substr(0, 19), "1189731495357231765");
    EXPECT_EQ(FormatReel("%.2f", std::numeric_limits<long double>::infinity()), "inf");
    EXPECT_EQ(FormatReel("%.0f", 1e-4000L), "0");
}

// Refused in turn: no conversion, an integer or g conversion, a missing f, two conversions, a lone
// '%' and an oversized width, each with std::invalid_argument.
TEST_F(Numbers, FormattingRefusesUnknownFormats) {
    for (const char* f : {"", "abc", "%d", "%.2", "%.2g", "%.1f%.1f", "%", "%99999.1f"})
        EXPECT_THROW(FormatReel(f, 1), std::invalid_argument) << f;
}

// The separator applies only to the number itself: the '.' in the literal text around it is copied
// unchanged.
TEST_F(Numbers, FormattingFollowsTheProcessSeparator) {
    FixeSepDecimal(',');
    EXPECT_EQ(FormatReel("%.2f", 1.5L), "1,50");
    EXPECT_EQ(FormatReel("%2.f", 5), " 5");
    EXPECT_EQ(FormatReel("%.1f (x.y)", 1.5L), "1,5 (x.y)"); // only the number's point changes
    FixeSepDecimal('.');
    EXPECT_EQ(FormatReel("%.2f", 1.5L), "1.50");
}

// The C library would write and read ',' here, yet every result must match the '.' results, since
// Numbers::SetUp fixed the separator to '.'.
TEST_F(NumbersUnderAFrenchLocale, FormatsIgnoreTheLocale) {
    for (const CasFormat& c : CasFormats)
        EXPECT_EQ(FormatReel(c.format, c.v), c.attendu) << c.format << " " << static_cast<double>(c.v);
    EXPECT_EQ(ReelEnTexte(12.5L), "12.5");
    EXPECT_EQ(ReelEnTexte(1.5e20L), "1.5E+20");
    long double v = 0;
    EXPECT_TRUE(LitReel("12.5", v));
    EXPECT_EQ(v, 12.5L);
    // The French comma is refused because the process separator is '.'.
    EXPECT_FALSE(LitReel("12,5", v));
    EXPECT_TRUE(LitNombre("2.5E-3", v));
    EXPECT_EQ(v, 2.5e-3L);
    EXPECT_FALSE(LitNombre("2,5", v));
}

// Up to 15 significant digits with trailing zeros dropped, -0 written "0", plain notation from
// 0.00001 up to below 1E+15 and mantissa-E-signed-exponent outside it. For 0.0000123456789012345
// the 15 digits, the leading 0 counted, are 0.00001234567890, so the trailing 0 drops;
// 12345678.123456789 keeps 7 decimals and rounds the last up to 8.
TEST_F(Numbers, RealToTextGivesTheExpectedTexts) {
    struct Cas {
        long double v;
        const char* attendu;
    };
    const Cas cas[] = {
        {250, "250"},
        {0.5L, "0.5"},
        {12.5L, "12.5"},
        {0, "0"},
        {-0.0L, "0"},
        {-3, "-3"},
        {0.1L, "0.1"},
        {0.1 + 0.2, "0.3"},             // the double sum 0.30000000000000004
        {1 / 3.0L, "0.33333333333333"}, // 15 digits in all, the leading 0 counted,
        {2 / 3.0L, "0.66666666666666"},
        {-1 / 3.0L, "-0.33333333333333"},
        {0.0000123456789012345L, "0.0000123456789"},
        {12345678.123456789L, "12345678.1234568"},
        {0.00001L, "0.00001"},
        {0.000012345L, "0.000012345"},
        {0.0000099L, "9.9E-6"},
        {1e-6L, "1E-6"},
        {-1.25e-7L, "-1.25E-7"},
        {123456789012345.0L, "123456789012345"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.9L, "1E+15"}, // rounds up to 16 integer digits
        {1e15L, "1E+15"},
        {1e20L, "1E+20"},
        {1.5e20L, "1.5E+20"},
        {LDBL_MAX, "1.18973149535723E+4932"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ReelEnTexte(c.v), c.attendu) << static_cast<double>(c.v);
}

// 15 digits: the text read back is within a unit of the last digit kept, and writing that
// value again gives the same text.
void VerifieAllerRetour(long double v) {
    // Reads the text back with LitReel, so it also checks that the written separator is the one
    // read.
    std::string t = ReelEnTexte(v);
    long double w = -1;
    ASSERT_TRUE(LitReel(t, w)) << t;
    // Below 1 the leading 0 counts among the 15 digits: the last one kept is the 14th decimal.
    long double tolerance = std::fabs(v) >= 1 ? std::fabs(v) * 5.000001e-15L : 1.000001e-14L;
    EXPECT_LE(std::fabs(w - v), tolerance) << t;
    // Writing the read value again must give the same text, so repeated saves do not drift.
    EXPECT_EQ(ReelEnTexte(w), t);
}

TEST_F(Numbers, RealToTextReadsBackToTheSameValue) {
    std::mt19937_64 g(12345);
    std::uniform_real_distribution<double> mantisse(-10, 10);
    std::uniform_int_distribution<int> exposant(-40, 40);
    for (int i = 0; i < 3000; ++i) {
        // Mantissas in (-10, 10) scaled by 10^-40 to 10^40 cover both the plain and the exponent
        // notation.
        long double v = mantisse(g) * std::pow(10.0L, exposant(g));
        VerifieAllerRetour(v);
        if (i % 3 == 0) VerifieAllerRetour(std::round(v * 10) / 10); // weights with one decimal
    }
    // Extremes of long double, a subnormal, and the two edges where the plain notation starts and
    // stops.
    for (long double v : {LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN * 1e10L, 0.00001L, 1e15L, 1e-5L})
        VerifieAllerRetour(v);
    // With ',' the write and the read both use it, so the round trip still holds.
    FixeSepDecimal(',');
    VerifieAllerRetour(12.5L);
    EXPECT_EQ(ReelEnTexte(12.5L), "12,5");
}

// The appending forms take shortcuts for whole numbers of hundredths: same text as the general notation,
// right at the edges of those shortcuts too.
TEST_F(Numbers, AppendedNumbersAreTheirTexts) {
    // Fixed seed, so any failure is reproducible.
    std::mt19937_64 g(99);
    std::vector<long double> valeurs = {250,           0.5L,        12.5L,    0.01L,  0.05L,
                                        0.009999L,     0.1L + 0.2L, -3.25L,   1e13L,  9999999999999.99L,
                                        1e13L - 0.01L, 1120.3L,     1 / 3.0L, 0.015L, 2.675L,
                                        1e-20L,        -0.0L};
    // Halves at each scale, values a hair from the next unit, hundredth or tenth (up or down), the edges of
    // the shortcuts, and what only the general notation writes.
    const long double bords[] = {0,
                                 1.5L,
                                 2.5L,
                                 -0.5L,
                                 0.125L,
                                 0.005L,
                                 0.025L,
                                 99.995L,
                                 9.9999999999999999L,
                                 0.099999999999999999L,
                                 0.0099999999999999999L,
                                 1.0000000000000001L,
                                 4503599627370495.5L,
                                 std::nextafter(0.01L, 0.0L),
                                 std::nextafter(1e13L, 0.0L),
                                 std::nextafter(1e13L, 1e30L),
                                 std::nextafter(1120.1L, 0.0L),
                                 -1e13L,
                                 1e15L,
                                 LDBL_MAX,
                                 -LDBL_MIN,
                                 -LDBL_TRUE_MIN,
                                 -1.23456789012345e-4940L,
                                 std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    valeurs.insert(valeurs.end(), std::begin(bords), std::end(bords));
    std::uniform_real_distribution<double> mantisse(-10, 10);
    // g() % 24 - 6 gives exponents from -6 to 17, on both sides of the notation edges.
    for (int i = 0; i < 5000; ++i)
        valeurs.push_back(mantisse(g) * std::pow(10.0L, static_cast<int>(g() % 24) - 6));
    for (int i = 0; i < 20000; ++i) {
        // Up to 8 digits divided by 10^0 to 10^4 gives numbers with at most 4 decimals, the values
        // the hundredth shortcuts aim at.
        const long double entier = static_cast<long double>(g() % 100000000);
        const long double d = std::pow(10.0L, static_cast<int>(g() % 5));
        long double v = entier / d;
        // One in four is moved to the next long double above, just off the decimal value; one in
        // seven is negated.
        if (i % 4 == 0) v = std::nextafter(v, 1e30L); // just off the decimal grid
        if (i % 7 == 0) v = -v;
        valeurs.push_back(v);
    }
    for (long double v : valeurs) {
        std::string r = "x";
        // Appending to "x" checks that AjouteReel keeps what the string already holds.
        AjouteReel(r, v);
        ASSERT_EQ(r, "x" + ReelEnTexte(v)) << static_cast<double>(v);
        // Written in place, in the room announced for it.
        char place[LongueurMaxReel];
        // EcritReel returns the count of characters written into place, which is LongueurMaxReel
        // long, and those characters must equal the appended text.
        ASSERT_EQ(std::string(place, EcritReel(place, v)), r.substr(1)) << static_cast<double>(v);
    }
    FixeSepDecimal(',');
    std::string virgule;
    for (long double v : {12.5L, -0.05L, 1e-20L})
        AjouteReel(virgule, v);
    // The three texts are appended with no separator between them: "12,5", "-0,05" and "1E-20".
    EXPECT_EQ(virgule, "12,5-0,051E-20");
    std::string r;
    // The int32 minimum then 0, appended without separator.
    AjouteEntier(r, -2147483648LL);
    AjouteEntier(r, 0);
    EXPECT_EQ(r, "-21474836480");
}

// Short decimal texts skip the C library's conversion: the value is the same to the last bit.
TEST_F(Numbers, ShortDecimalsReadToTheSameBitsAsTheCLibrary) {
    // Texts of up to 10 digits, one in five negative; two in three get a '.' inserted up to 11
    // places from the end but never before the sign, and one in eleven is 19 nines, more than a
    // signed 64-bit integer holds, with up to 3 decimals.
    std::mt19937_64 g(5);
    for (int i = 0; i < 20000; ++i) {
        std::string t = i % 5 == 0 ? "-" : "";
        t += std::to_string(g() % 10000000000ULL);
        if (i % 3) t.insert(t.size() - std::min<size_t>(t.size() - (t[0] == '-'), g() % 12), ".");
        if (i % 11 == 0) t = std::string(19, '9') + "." + std::to_string(g() % 1000);
        long double v = -1;
        ASSERT_TRUE(LitReel(t, v)) << t;
        const long double attendu = std::strtold(t.c_str(), nullptr);
        // Compares the first 10 bytes, the significant part of the 80-bit extended long double;
        // the remaining bytes are padding.
        ASSERT_EQ(std::memcmp(&v, &attendu, 10), 0) << t;
    }
}

// The int64 minimum must come out whole, without overflowing when its sign is taken off.
TEST(IntegerToText, GivesTheShortestText) {
    EXPECT_EQ(EntierEnTexte(0), "0");
    EXPECT_EQ(EntierEnTexte(-1), "-1");
    EXPECT_EQ(EntierEnTexte(2147483647), "2147483647");
    EXPECT_EQ(EntierEnTexte(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(ReadingAnInteger, AcceptsAndRefusesTheTextsOfTheTable) {
    struct Cas {
        std::string_view texte;
        bool ok;
        int32_t v;
    };
    using namespace std::string_view_literals;
    // Spaces and tabs may lead, but no other control byte, NUL or trailing character; the value
    // must fit in int32, and a refused text sets v to 0.
    const Cas cas[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"00012", true, 12},
        {"-5", true, -5},
        {"+7", true, 7},
        {"-0", true, 0},
        {"  42", true, 42},
        {"\t 42", true, 42},
        {"\r42", false, 0},
        {"\x01 42", false, 0},
        {"\0"
         "42"sv,
         false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"- 5", false, 0},
        {"12a", false, 0},
        {"12 ", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"$10", false, 0},
        {"\xEF\xBB\xBF"
         "5",
         false, 0}, // a byte-order mark is not a blank
        {"5\0"sv, false, 0},
    };
    for (const Cas& c : cas) {
        // Starting from 99 shows that a refused text resets v to 0 rather than leaving it
        // unchanged.
        int32_t v = 99;
        EXPECT_EQ(LitEntier(c.texte, v), c.ok) << "\"" << c.texte << "\"";
        EXPECT_EQ(v, c.v) << "\"" << c.texte << "\"";
    }
}

struct CasReel {
    std::string texte;
    bool ok;
    long double v;
};

// Takes either reader by pointer; v starts at 99 so a refusal that does not reset v to 0 is
// caught.
void VerifieLecture(bool (*lit)(std::string_view, long double&), const CasReel& c) {
    long double v = 99;
    EXPECT_EQ(lit(c.texte, v), c.ok) << "\"" << c.texte << "\"";
    EXPECT_EQ(v, c.v) << "\"" << c.texte << "\"";
}

// Texts read alike by both rules.
const CasReel CasCommuns[] = {
    {"5", true, 5},         {"12.5", true, 12.5L}, {"-12.5", true, -12.5L},
    {"+3.25", true, 3.25L}, {"0.1", true, 0.1L}, // long double precision, not double
    {"1e5", true, 1e5L},    {"1E+5", true, 1e5L},  {"2.5E-3", true, 2.5e-3L},
    {".5", true, 0.5L},     {"5.", true, 5},       {"0.", true, 0},
    {"-0", true, 0},        {"1e-5000", true, 0}, // too small: zero
    {"", false, 0},         {"-", false, 0},       {"+", false, 0},
    {".", false, 0},        {"+.", false, 0},      {"1e", false, 0},
    {"1e+", false, 0},      {"1E-", false, 0},     {"e5", false, 0},
    {"12,5", false, 0},     {"1,000", false, 0},   {"1.2.3", false, 0},
    {"5..", false, 0},      {"5 5", false, 0},     {"--5", false, 0},
    {"0x10", false, 0},     {"inf", false, 0},     {"nan", false, 0},
    {"1e5000", false, 0}, // beyond long double
    {"1_000", false, 0},
};

// LitReel trims control characters and spaces on both ends, NUL included, but not bytes above
// 0x7F, and not blanks inside the number.
TEST_F(Numbers, ReadingARealSkipsSurroundingControlCharacters) {
    for (const CasReel& c : CasCommuns)
        VerifieLecture(LitReel, c);
    const CasReel propres[] = {
        {" 5 ", true, 5},
        {"\t5\r\n", true, 5},
        {"\x01 -2.5\x1f", true, -2.5L},
        {std::string("\0 7\0", 4), true, 7},
        {"   ", false, 0},
        {"\xA0"
         "5",
         false, 0}, // bytes above 0x7F are not blanks
        {"1 e5", false, 0},
    };
    for (const CasReel& c : propres)
        VerifieLecture(LitReel, c);
}

// The process separator is the only one LitReel takes: with ',' set, "12.5" is refused.
TEST_F(Numbers, ReadingARealTakesTheProcessSeparator) {
    FixeSepDecimal(',');
    VerifieLecture(LitReel, {"12,5", true, 12.5L});
    VerifieLecture(LitReel, {"12.5", false, 0});
    FixeSepDecimal('.');
    VerifieLecture(LitReel, {"12,5", false, 0});
}

// LitNombre allows only spaces and tabs, and only before the number; texts longer than 255
// characters are refused, so 254 blanks plus "5" pass and 255 do not, and likewise "1" followed by
// 254 or 255 zeros.
TEST_F(Numbers, ReadingANumberAcceptsLeadingBlanksOnly) {
    for (const CasReel& c : CasCommuns)
        VerifieLecture(LitNombre, c);
    const CasReel propres[] = {
        {" 5", true, 5},
        {"\t \t-5", true, -5},
        {"5 ", false, 0},
        {"5\t", false, 0},
        {"\r5", false, 0},
        {"\n5", false, 0},
        {std::string("5\0", 2), false, 0},
        {"- 5", false, 0},
        {"1 e5", false, 0},
        {std::string(254, ' ') + "5", true, 5},
        {std::string(255, ' ') + "5", false, 0},
        {"1" + std::string(254, '0'), true, 1e254L},
        {"1" + std::string(255, '0'), false, 0},
        {"0." + std::string(252, '0') + "1", true, 1e-253L},
    };
    for (const CasReel& c : propres)
        VerifieLecture(LitNombre, c);
}

// LitNombre reads '.' whatever the process separator, and refuses ','.
TEST_F(Numbers, ReadingANumberAlwaysAcceptsThePoint) {
    FixeSepDecimal(',');
    VerifieLecture(LitNombre, {"2.5", true, 2.5L});
    VerifieLecture(LitNombre, {"2,5", false, 0});
}

} // namespace
