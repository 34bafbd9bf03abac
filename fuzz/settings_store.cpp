// Any text as a stored settings file. The store either reads it whole (nothing logged, nothing
// set aside, nothing rewritten) or sets it aside with one log line; either way what it kept
// survives a save and a reload unchanged, and a key with a range reads back inside it.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  auto storage = std::make_unique<eng::MemoryStorage>();
  storage->text = text;
  const eng::MemoryStorage& memory = *storage;
  eng::Log log;
  log.Keep(true);
  log.SetEcho(false);
  eng::SettingsStore store(std::move(storage), &log);
  const Values first = store.values();

  if (log.Lines().empty()) {
    fuzz::Check(memory.kept.empty() && memory.writes == 0 && memory.text == text, "a text read whole is left alone");
  } else {
    fuzz::Check(log.Lines().size() == 1, "a damaged text gets one log line");
    fuzz::Check(memory.kept.size() == 1 && memory.writes == 1, "a damaged text is set aside once and rewritten");
    fuzz::Check(size > eng::kMaxSettingsBytes || memory.kept[0] == text, "the copy set aside is the text as it was");
  }
  for (const auto& [key, value] : first)
    fuzz::Check(eng::SettingsStore::StorableKey(key), "every key read is storable");

  eng::Log quiet;
  quiet.Keep(true);
  quiet.SetEcho(false);
  if (!log.Lines().empty()) {
    fuzz::Check(Reload(memory.text, quiet) == first && quiet.Lines().empty(), "what was kept is in place at once");
  }
  std::string probe = "probe";
  while (first.count(probe)) probe += '+';
  store.SetInt(probe, 1);
  Values expected = first;
  expected[probe] = 1;
  fuzz::Check(Reload(memory.text, quiet) == expected && quiet.Lines().empty(), "a save reloads unchanged");

  store.SetRule("SaveNivel", {0, 1000, true});
  const int nivel = store.GetInt("SaveNivel");
  fuzz::Check(nivel >= 0 && nivel <= 1000, "a key with a range reads back inside it");
  return 0;
}
