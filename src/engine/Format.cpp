#include "engine/Format.h"

#include <cmath>
#include <cstdio>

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

}  // namespace eng
