/*
 * Turns text into the quoted form that recording lines use, and splits such lines back into words.
 * What QuoteText writes, Tokens reads back to the same bytes, so an escape added to one has to be
 * added to the other. Tokens hands its words over in `out` and, when it fails, the cause in `why`.
 */
#include "engine/RecordingFormat.h"

namespace eng {

std::string QuoteText(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then pass
    // the control test below; this way UTF-8 bytes go through unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (c == '\n') {
      q += "\\n";
    } else if (c == '\r') {
      q += "\\r";
    } else if (c == '\t') {
      q += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      q += "\\x";
      q += "0123456789abcdef"[u >> 4];
      q += "0123456789abcdef"[u & 15];
    } else {
      q += c;
    }
  }
  return q + "\"";
}

std::string QuoteForMessage(std::string_view text) {
  if (text.size() <= kQuotedAtMost) return QuoteText(text);
  // Steps back over UTF-8 continuation bytes (10xxxxxx), so that the cut never splits a character.
  size_t at = kQuotedAtMost;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return QuoteText(text.substr(0, at)) + "...";
}

namespace recording {

bool Tokens(std::string_view line, std::vector<Token>& out, std::string& why) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // Reached only where a word would start: 'a#b' stays one word.
    if (c == '#') return true;
    Token t;
    if (c != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
      out.push_back(std::move(t));
      continue;
    }
    t.quoted = true;
    ++i;
    for (;;) {
      if (i >= line.size()) {
        why = "a quoted text is not closed";
        return false;
      }
      const char q = line[i++];
      if (q == '"') break;
      if (q != '\\') {
        t.text += q;
        continue;
      }
      // A backslash that ends the line gives '\0' here, which falls to the unknown escape error.
      const char e = i < line.size() ? line[i++] : '\0';
      switch (e) {
        case '"':
        case '\\':
          t.text += e;
          break;
        case 'n':
          t.text += '\n';
          break;
        case 'r':
          t.text += '\r';
          break;
        case 't':
          t.text += '\t';
          break;
        case 'x': {
          const int hi = i < line.size() ? HexValue(line[i]) : -1;
          const int lo = i + 1 < line.size() ? HexValue(line[i + 1]) : -1;
          if (hi < 0 || lo < 0) {
            why = "'\\x' takes two hexadecimal digits";
            return false;
          }
          t.text += static_cast<char>(hi * 16 + lo);
          i += 2;
          break;
        }
        default:
          why = "a quoted text holds an unknown escape (\\\", \\\\, \\n, \\r, \\t, \\xHH)";
          return false;
      }
    }
    if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
      why = "a quoted text runs into the next word";
      return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

}  // namespace recording
}  // namespace eng
