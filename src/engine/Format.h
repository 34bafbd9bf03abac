// Number texts, both ways: written with halves rounding away from zero and a point as the decimal
// separator; read by one grammar wherever the program takes a number (the command line, scripts,
// recordings). Also what a message may quote of what it was given.
//
// The settings file keeps its own, lenient reading (engine/Settings.h: blanks around '=', values past
// int read as its end), which files written by earlier versions rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

std::string FormatWhole(double value);       // "without decimals": 20.5 -> "21"
std::string FormatOneDecimal(double value);  // "with one decimal": 2.25 -> "2.3"
// The shortest decimal that reads back as the same double, in plain or exponent form, whichever is
// shorter (plain on a tie): 10 -> "10", 2.5 -> "2.5", 1e6 -> "1e+06". Built on printf alone, so
// every standard library writes it alike.
std::string FormatShortest(double value);
// The same for a float: the fewest digits that read back as the same float (recordings write
// touch places so).
std::string FormatShortestFloat(float value);

// The one grammar of numbers given to the program: decimal digits with an optional sign, an
// optional fraction and an optional exponent, as FormatShortest writes them ("-2", "0.5", ".5",
// "1e+05"); nothing before or after (no blanks), no hexadecimal, no "inf" or "nan". False when
// `text` is not such a number or the type cannot hold its value (a float reads as strtof rounds,
// so what FormatShortestFloat wrote reads back exactly).
bool ReadNumber(std::string_view text, double& out);
bool ReadNumber(std::string_view text, float& out);
// Whole numbers: digits with an optional sign, nothing else; the unsigned one takes no '-'.
bool ReadNumber(std::string_view text, int64_t& out);
bool ReadNumber(std::string_view text, uint64_t& out);

// Outside text as a message quotes it: control bytes as \xHH (an escape sequence never reaches
// the terminal), and at most `most` bytes of it, cut at a character and marked "...".
inline constexpr size_t kQuotedAtMost = 80;
std::string Shown(std::string_view text, size_t most = kQuotedAtMost);

}  // namespace eng
