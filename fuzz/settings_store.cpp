// Any text as a stored settings file, as it is and grown with keys the game does not know to just
// under the size the store reads (so every input is also tried at the reader's limit). The store
// either reads it whole (nothing logged, nothing set aside, nothing rewritten) or sets it aside
// with one log line; either way what it kept survives a save and a reload unchanged, nothing it
// writes is larger than it reads back, and a key with a range reads back inside it.
#include <memory>

#include "Check.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

Values Reload(const std::optional<std::string>& text, eng::Log& log) {
  auto later = std::make_unique<eng::MemoryStorage>();
  later->text = text;
  return eng::SettingsStore(std::move(later), &log).values();
}

void Properties(const std::string& text) {
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->text = text;
  const eng::MemoryStorage& memory = *storage;
  eng::Log log;
  log.Keep(true);
  log.SetEcho(false);
  // The game's progress key known from the start, as the program hands its rules in.
  eng::SettingsStore store(std::move(storage), &log, {}, {{"SaveNivel", {0, 1000, true}}});
  const Values first = store.values();

  if (log.Lines().empty()) {
    fuzz::Check(memory.kept.empty() && memory.writes == 0 && memory.text == text, "a text read whole is left alone");
  } else {
    fuzz::Check(log.Lines().size() == 1, "a damaged text gets one log line");
    fuzz::Check(memory.kept.size() == 1 && memory.writes == 1, "a damaged text is set aside once and rewritten");
    fuzz::Check(text.size() > eng::kMaxSettingsBytes || memory.kept[0] == text,
                "the copy set aside is the text as it was");
  }
  for (const auto& [key, value] : first)
    fuzz::Check(eng::SettingsStore::StorableKey(key), "every key read is storable");
  fuzz::Check(!memory.text || memory.text->size() <= eng::kMaxSettingsBytes,
              "what is written reads back: within the limit");

  eng::Log quiet;
  quiet.Keep(true);
  quiet.SetEcho(false);
  if (!log.Lines().empty()) {
    fuzz::Check(Reload(memory.text, quiet) == store.values() && quiet.Lines().empty(),
                "what was kept is in place at once");
  }
  std::string probe = "probe";
  while (first.count(probe)) probe += '+';
  const size_t linesBefore = log.Lines().size();
  store.SetInt(probe, 1);
  fuzz::Check(!memory.text || memory.text->size() <= eng::kMaxSettingsBytes, "a save stays within the limit");
  const Values now = store.values();
  fuzz::Check(Reload(memory.text, quiet) == now && quiet.Lines().empty(), "a save reloads unchanged");
  fuzz::Check(now.count(probe) == 1 && now.at(probe) == 1, "the key set is kept");
  for (const auto& [key, value] : now) {
    fuzz::Check(key == probe || (first.count(key) == 1 && first.at(key) == value), "a save changes only what was set");
  }
  if (now.size() < first.size() + 1) {
    fuzz::Check(log.Lines().size() == linesBefore + 1 &&
                    log.Lines().back().find("left out keys this game does not use") != std::string::npos,
                "keys left out to stay within the limit are said");
  }

  store.SetRule("SaveNivel", {0, 1000, true});
  const int nivel = store.GetInt("SaveNivel");
  fuzz::Check(nivel >= 0 && nivel <= 1000, "a key with a range reads back inside it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  Properties(text);
  // The same grown to the reader's limit with keys the game does not know, to within a few bytes
  // of it: a save that adds the header and a key of its own must still write what it reads back.
  if (text.size() + 64 < eng::kMaxSettingsBytes) {
    std::string grown = text + "\n";
    // Long keys, so that the text is large but has few lines: each try stays quick.
    for (int i = 1000; grown.size() + 1100 < eng::kMaxSettingsBytes; ++i) {
      grown += "Unknown" + std::to_string(i) + std::string(1000, 'u') + "=" + std::to_string(size) + "\n";
    }
    const size_t last = eng::kMaxSettingsBytes - 1 - size % 4 - grown.size();  // "F...=1\n" fills it up
    grown += "F" + std::string(last - 4, 'f') + "=1\n";
    Properties(grown);
  }
  return 0;
}
