// Number texts: halves round away from zero and the decimal separator is a point.
#pragma once

#include <string>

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

}  // namespace eng
