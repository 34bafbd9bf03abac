#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// A whole number's digits, as printf's %lld writes them, without printf: labels are written
// every frame.
void AppendWhole(std::string& out, long long n) {
  char buf[24];
  const auto written = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, written.ptr);
}

}  // namespace

std::string FormatWhole(double value) {
  const double r = std::round(value);
  std::string out;
  if (std::fabs(r) < 9.2e18) {  // a long long holds it exactly: the same digits as "%.0f"
    AppendWhole(out, static_cast<long long>(r));
    return out;
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

std::string FormatOneDecimal(double value) {
  const double tenths = std::round(value * 10.0);
  const bool negative = tenths < 0;
  const long long t = static_cast<long long>(std::fabs(tenths));
  std::string out(negative ? "-" : "");
  AppendWhole(out, t / 10);
  out += '.';
  AppendWhole(out, t % 10);
  return out;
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
