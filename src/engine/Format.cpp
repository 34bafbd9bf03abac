#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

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

namespace eng {

namespace {

// Whether `text` is a number of the grammar: whole ones take digits and a sign only.
bool Decimal(std::string_view text, bool whole) {
  size_t i = 0;
  const size_t n = text.size();
  auto digits = [&] {
    const size_t from = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t count = digits();
  if (whole) return count > 0 && i == n;
  if (i < n && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

}  // namespace

bool ReadNumber(std::string_view text, double& out) {
  if (!Decimal(text, false)) return false;
  const std::string s(text);
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool ReadNumber(std::string_view text, float& out) {
  if (!Decimal(text, false)) return false;
  const std::string s(text);
  const float f = std::strtof(s.c_str(), nullptr);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

bool ReadNumber(std::string_view text, int64_t& out) {
  if (!Decimal(text, true)) return false;
  if (text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ReadNumber(std::string_view text, uint64_t& out) {
  if (!Decimal(text, true) || text.front() == '-') return false;
  if (text.front() == '+') text.remove_prefix(1);
  uint64_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string Shown(std::string_view text, size_t most) {
  bool cut = false;
  if (text.size() > most) {
    size_t at = most;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;  // not inside a character
    text = text.substr(0, at);
    cut = true;
  }
  auto hex = [](std::string& to, unsigned char u) {
    to += "\\x";
    to += "0123456789abcdef"[u >> 4];
    to += "0123456789abcdef"[u & 15];
  };
  std::string shown;
  shown.reserve(text.size() + 3);
  for (size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u >= 0x20 && u < 0x7f) {
      shown += text[i++];
      continue;
    }
    // A character of UTF-8 stays as it is; a byte outside one (a control, a stray byte) is escaped.
    const size_t length = u >= 0xC2 && u <= 0xDF ? 2 : u >= 0xE0 && u <= 0xEF ? 3 : u >= 0xF0 && u <= 0xF4 ? 4 : 0;
    size_t k = 1;
    while (length && k < length && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
    if (length && k == length) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      hex(shown, u);
      ++i;
    }
  }
  if (cut) shown += "...";
  return shown;
}

}  // namespace eng
