// Number texts: halves round away from zero and the decimal separator is a point.
#pragma once

#include <string>

namespace eng {

std::string FormatWhole(double value);       // "without decimals": 20.5 -> "21"
std::string FormatOneDecimal(double value);  // "with one decimal": 2.25 -> "2.3"

}  // namespace eng
