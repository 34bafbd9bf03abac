#include "host/AdsNote.h"

#include <cstdlib>

namespace host {

std::vector<std::string> AdsConfigNote(const AdsConfigSource& source) {
  if (source.origin.empty()) return {""};
  if (!source.text) return {source.origin, "missing", source.missing};
  AdsConfig config;
  int badLine = 0;
  if (!AdsConfig::Parse(*source.text, config, badLine)) return {source.origin, "damaged", std::to_string(badLine)};
  return {source.origin, "read"};
}

AdsConfigSource AdsConfigFromNote(const std::vector<std::string>& note) {
  AdsConfigSource source;
  if (note.size() < 2 || note[0].empty()) return source;
  source.origin = note[0];
  if (note[1] == "missing" && note.size() == 3) {
    source.missing = note[2];
  } else if (note[1] == "damaged" && note.size() == 3) {
    // A text that fails at the same line: the game writes the same line about it.
    const long line = std::strtol(note[2].c_str(), nullptr, 10);
    source.text = std::string(static_cast<size_t>(line > 1 && line < 100000 ? line - 1 : 0), '\n') + "?";
  } else {
    source.text = "";  // it was read: the identifiers themselves are not kept, and the game plays the same
  }
  return source;
}

}  // namespace host
