#pragma once

// Number formatting and reading. Everything here is independent of the C library's locale: the only
// decimal separator used is the process-wide one below.

#include <cstdint>
#include <string>
#include <string_view>

// The process-wide decimal separator. Its first value is the separator of the user's locale (taken from
// the environment once, on first use); the main window forces '.' for the whole run.
char SepDecimal();
void FixeSepDecimal(char c);

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour. NaN gives 0; values
// beyond the 64-bit range saturate.
int64_t Arrondi(long double v);

// Formats one real with a printf-like format: "%.Nf", "%W.f", "%W.Nf", "%.f", "%Wf", "%f" (W the minimum
// width, padded with blanks on the left; N the number of decimals, 6 when no '.' is given, 0 for "%.f").
// Text around the conversion is copied, "%%" gives '%'. The decimal point is SepDecimal(); the last
// decimal is rounded on the exact binary value, halves to even, as printf does. Throws
// std::invalid_argument for a format that is not of these forms.
std::string FormatReel(std::string_view format, long double v);

// The general notation, at most 15 digits in all (a leading 0 counted): plain decimals without trailing zeros
// (250, 0.5, 12.5), or mantissa and exponent (1E-6, 1.5E+20) when the magnitude is below 0.00001 or the
// integer part needs more than 15 digits. Infinities and NaN give "INF", "-INF" and "NAN".
std::string ReelEnTexte(long double v);

// Shortest decimal text of an integer.
std::string EntierEnTexte(int64_t v);

// ReelEnTexte and EntierEnTexte appended to r, without a text of their own in the common cases.
void AjouteReel(std::string& r, long double v);
void AjouteEntier(std::string& r, int64_t v);

// The most bytes ReelEnTexte gives ("-1.23456789012345E-4951" and the like).
constexpr size_t LongueurMaxReel = 32;
// ReelEnTexte(v) written at d, which has room for LongueurMaxReel bytes; returns the end of the text.
char* EcritReel(char* d, long double v);

// A 32-bit signed integer: leading blanks (spaces and TABs; any other control byte is refused), an
// optional sign, decimal digits and nothing after them. On failure v is 0.
bool LitEntier(std::string_view s, int32_t& v);

// A decimal real: blanks and control characters ignored at both ends, an optional sign, digits with an
// optional SepDecimal() point (at least one digit), an optional exponent. A value beyond the range of
// long double does not read. On failure v is 0.
bool LitReel(std::string_view s, long double& v);

// The strict rule of the numeric edit boxes: at most 255 bytes, leading spaces and TABs only, an optional
// sign, digits with an optional '.' (always '.', whatever SepDecimal()), at least one digit, an optional
// exponent, nothing after. A value beyond the range of long double does not read. On failure v is 0.
bool LitNombre(std::string_view s, long double& v);
