#include "engine/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string FormatWhole(double value) {
  const double r = std::round(value);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", r == 0.0 ? 0.0 : r);
  return buf;
}

std::string FormatOneDecimal(double value) {
  const double tenths = std::round(value * 10.0);
  const bool negative = tenths < 0;
  const long long t = static_cast<long long>(std::fabs(tenths));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld.%lld", negative ? "-" : "", t / 10, t % 10);
  return buf;
}

namespace {

// The fewest significant digits that read back exactly (`readsBack`, up to `most` digits), in
// plain or exponent form, whichever is shorter: printf rounds correctly, so the first precision
// that reads back holds the closest digits of that length.
template <typename ReadsBack>
std::string Shortest(double value, int most, ReadsBack readsBack) {
  char buf[48];
  if (!std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
  }
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    if (readsBack(buf)) break;
  }
  const std::string exponent(buf);  // "-1.5e+03"
  const size_t e = exponent.find('e');
  const bool negative = exponent[0] == '-';
  std::string mantissa;  // the significant digits alone: "15"
  for (size_t i = negative ? 1 : 0; i < e; ++i) {
    if (exponent[i] != '.') mantissa += exponent[i];
  }
  const int power = std::atoi(exponent.c_str() + e + 1);
  const int count = static_cast<int>(mantissa.size());
  std::string plain = negative ? "-" : "";
  if (power < 0) {
    plain += "0." + std::string(static_cast<size_t>(-power - 1), '0') + mantissa;
  } else if (power >= count - 1) {
    plain += mantissa + std::string(static_cast<size_t>(power - count + 1), '0');
  } else {
    plain += mantissa.substr(0, static_cast<size_t>(power) + 1) + "." + mantissa.substr(static_cast<size_t>(power) + 1);
  }
  return exponent.size() < plain.size() ? exponent : plain;
}

}  // namespace

std::string FormatShortest(double value) {
  return Shortest(value, 17, [value](const char* text) { return std::strtod(text, nullptr) == value; });
}

std::string FormatShortestFloat(float value) {
  return Shortest(value, 9, [value](const char* text) { return std::strtof(text, nullptr) == value; });
}

}  // namespace eng
