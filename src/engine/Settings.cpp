#include "engine/Settings.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr std::string_view kHeader = "# artillero settings 1";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kNamedAtMost = 5;  // what one log line lists of the lines it dropped

using Values = SettingsStore::Values;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number with an optional sign; one beyond int reads as the nearest end, and says so.
bool ParseInt(std::string_view s, int& out, bool& clamped) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // One past either end of int once negated, so -2147483648 still reads exactly while 99999999999
  // sticks at 2147483649 and comes out as 2147483647, clamped. Stopping there also keeps v * 10
  // from overflowing, however many digits follow.
  constexpr int64_t kBeyond = int64_t{INT_MAX} + 2;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = std::min(v * 10 + (c - '0'), kBeyond);
  }
  if (negative) v = -v;
  clamped = v < INT_MIN || v > INT_MAX;
  out = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
  return true;
}

// What a log line may quote of a key: short plain text only.
bool Quotable(std::string_view key) {
  // Bytes of 0x80 and above fail whether char is signed or not.
  return key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

struct Reading {
  Values values;
  std::string problem;  // empty: every line was read, each key once
};

using Rules = SettingsStore::Rules;

// Names and line numbers in a log line: the first few, and how many more (`more` beyond the list).
std::string Listed(const std::vector<std::string>& items, size_t more = 0) {
  std::string list;
  for (size_t i = 0; i < items.size() && i < kNamedAtMost; ++i) list += (i ? ", " : "") + items[i];
  more += items.size() > kNamedAtMost ? items.size() - kNamedAtMost : 0;
  if (more > 0) list += ", and " + std::to_string(more) + " more";
  return list;
}

class Reader {
 public:
  explicit Reader(const Rules& rules) : rules_(rules) {}

  Reading Read(const StoredText& now) {
    if (now.status == StoredText::Status::TooLarge) {
      r_.problem = "is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KB";
      return std::move(r_);
    }
    if (now.status != StoredText::Status::Ok) return std::move(r_);
    std::string_view text = now.text;
    if (text.empty()) {
      r_.problem = "is empty";
      return std::move(r_);
    }
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == text.npos ? std::string_view() : text.substr(end + 1);
      ++number;
      // A CR ends a line as well, alone or before the LF.
      for (size_t cr; (cr = line.find('\r')) != line.npos; line.remove_prefix(cr + 1)) Line(line.substr(0, cr), number);
      Line(line, number);
    }
    std::vector<std::string> repeated;
    for (const auto& [key, lines] : repeats_) {
      const KeyRule* rule = RuleOf(key);
      std::string at = "lines " + std::to_string(lines[0]);
      for (size_t i = 1; i < lines.size() && i < kNamedAtMost; ++i) at += ", " + std::to_string(lines[i]);
      if (lines.size() > kNamedAtMost) at += ", ...";
      repeated.push_back((Quotable(key) ? key + " (" : "a key (") + at + ": kept the " +
                         (rule && rule->onlyGrows ? "largest, " : "last, ") + std::to_string(r_.values[key]) + ")");
    }
    if (!dropped_.empty()) r_.problem = "could not be read in full: " + Listed(dropped_, droppedMore_);
    if (!repeated.empty()) {
      r_.problem +=
          (r_.problem.empty() ? "holds" : ", and holds") + std::string(" keys more than once: ") + Listed(repeated);
    }
    return std::move(r_);
  }

 private:
  using KeyRule = SettingsStore::KeyRule;

  const KeyRule* RuleOf(std::string_view key) const {
    auto it = rules_.find(key);
    return it == rules_.end() ? nullptr : &it->second;
  }

  void Line(std::string_view line, int number) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const std::string at = "line " + std::to_string(number);
    const size_t eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    if (eq == line.npos || !SettingsStore::StorableKey(key)) {
      Drop(at);
      return;
    }
    const std::string named = Quotable(key) ? std::string(key) + " (" + at : at + " (";
    int value = 0;
    bool clamped = false;
    if (!ParseInt(Trim(line.substr(eq + 1)), value, clamped)) {
      Drop(Quotable(key) ? named + ")" : at);
      return;
    }
    if (clamped) Drop(named + (Quotable(key) ? ", " : "") + "out of range)");
    // A key there twice: one that only grows keeps its largest value (no writer ever lowers it),
    // any other its last, as an edit further down the file means.
    auto [first, fresh] = firstLine_.emplace(key, number);
    if (fresh) {
      r_.values.emplace(std::string(key), value);
      return;
    }
    int& kept = r_.values.find(key)->second;
    const KeyRule* rule = RuleOf(key);
    kept = rule && rule->onlyGrows ? std::max(kept, value) : value;
    std::vector<int>& lines = repeats_[std::string(key)];
    if (lines.empty()) lines.push_back(first->second);
    lines.push_back(number);
  }

  const Rules& rules_;
  Reading r_;
  // What a log line names of the lines dropped, and how many more there were.
  void Drop(std::string what) {
    if (dropped_.size() < kNamedAtMost) {
      dropped_.push_back(std::move(what));
    } else {
      ++droppedMore_;
    }
  }

  std::vector<std::string> dropped_;
  size_t droppedMore_ = 0;
  std::unordered_map<std::string_view, int> firstLine_;           // where each key was first read (in the text)
  std::map<std::string, std::vector<int>, std::less<>> repeats_;  // the lines of each key read more than once
};

std::string Format(const Values& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';
  return text;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsStorage> storage, Log* log, std::function<void()> saved,
                             Rules rules)
    : storage_(std::move(storage)), log_(log), saved_(std::move(saved)), rules_(std::move(rules)) {
  Load();
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::StorableKey(std::string_view key) {
  // Reading trims blanks around a key, so such a key would come back as a different one.
  if (key.empty() || key.front() == ' ' || key.back() == ' ') return false;
  return std::none_of(key.begin(), key.end(), [](char c) {
    // Without the cast, UTF-8 bytes could be negative and pass for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == '=' || c == '#';
  });
}

const SettingsStore::KeyRule* SettingsStore::RuleOf(std::string_view key) const {
  auto it = rules_.find(key);
  return it == rules_.end() ? nullptr : &it->second;
}

void SettingsStore::SetRule(std::string_view key, KeyRule rule) {
  rules_[std::string(key)] = rule;
}

int SettingsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const KeyRule* rule = RuleOf(key);
  // The rule applies on reading only; values_ keeps the raw number, so a rule may be set after
  // loading.
  return rule ? std::clamp(it->second, rule->min, rule->max) : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!StorableKey(key)) {
    if (log_) log_->Warn("Settings: refused a key that cannot be stored: \"" + std::string(key) + "\"");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  changed_.insert(std::string(key));
  Save();
}

void SettingsStore::Update(std::string_view group, const std::function<void(Values&)>& change) {
  if (!change) return;
  if (storage_ && !detached_) {
    Save(group, &change);
    return;
  }
  const Values before = values_;
  change(values_);
  for (const auto& [key, value] : values_) {
    const auto was = before.find(key);
    if (was == before.end() || was->second != value) changed_.insert(key);
  }
}

void SettingsStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  // Without this the merge in Save would bring the deleted keys back from the storage.
  reset_ = true;
  Save();
}

void SettingsStore::Load() {
  if (!storage_) return;
  const StoredText now = storage_->Read();
  if (now.status == StoredText::Status::Unreadable) {
    detached_ = true;
    if (log_) {
      log_->Warn("Settings file " + storage_->Name() + " cannot be read (" + now.reason +
                 "); running with defaults and leaving it as it is");
    }
    return;
  }
  Reading read = Reader(rules_).Read(now);
  values_ = std::move(read.values);
  if (now.readOnly) {
    // The player made it so: it is read, never replaced, and the run keeps its changes in memory.
    detached_ = true;
    if (log_) {
      log_->Write("Settings file " + storage_->Name() +
                  (read.problem.empty()
                       ? " is read-only; running with what it holds"
                       : " " + read.problem + ", and it is read-only; running with what could be read") +
                  ", keeping changes for this run only and leaving it as it is");
    }
    return;
  }
  // The write sets the damaged text aside and says so.
  if (!read.problem.empty()) Save();
}

// The keys a text must leave out to stay within kMaxSettingsBytes: keys the game knows (a rule)
// stay, the others go, the longest first, until a sixteenth of the room is free.
std::vector<std::string> SettingsStore::Overflow(const std::map<std::string, int, std::less<>>& values,
                                                 size_t size) const {
  if (size <= kMaxSettingsBytes) return {};
  struct Candidate {
    bool mine;      // set in this run: left out last
    size_t length;  // its line
    std::string key;
  };
  std::vector<Candidate> unknown;
  for (const auto& [key, value] : values) {
    if (!RuleOf(key)) unknown.push_back({changed_.count(key) > 0, key.size() + std::to_string(value).size() + 2, key});
  }
  std::sort(unknown.begin(), unknown.end(), [](const Candidate& a, const Candidate& b) {
    if (a.mine != b.mine) return !a.mine;
    return a.length != b.length ? a.length > b.length : a.key < b.key;
  });
  // Room is made for more than this write: the game's later keys then fit without leaving out
  // more, or setting the text aside again.
  constexpr size_t kRoom = kMaxSettingsBytes - kMaxSettingsBytes / 16;
  std::vector<std::string> out;
  for (size_t i = 0; i < unknown.size() && size > kRoom; ++i) {
    size -= unknown[i].length;
    out.push_back(unknown[i].key);
  }
  return out;
}

// What one save found and did, for the steps after the write.
struct SettingsStore::Saving {
  std::string problem;               // what reading the stored text found wrong
  std::vector<std::string> leftOut;  // keys this game does not know, left out to stay readable
  bool kept = false;                 // something is written
  Values written;                    // the group, as the write leaves it
};

void SettingsStore::Save(std::string_view group, const std::function<void(Values&)>* change) {
  if (!storage_ || detached_) return;
  Saving saving;
  const SettingsOutcome out =
      storage_->Replace([&](const StoredText& now) { return Merge(now, group, change, saving); });
  AfterWrite(group, change, out, saving);
  SayHowItWent(out, saving);
}

// This store's values over what is stored now (another instance's newer values taken, growing keys
// kept at their highest), the change applied, and the text of it.
SettingsChange SettingsStore::Merge(const StoredText& now, std::string_view group,
                                    const std::function<void(Values&)>* change, Saving& saving) const {
  Reading stored = Reader(rules_).Read(now);
  saving.problem = std::move(stored.problem);
  Values merged = values_;
  if (!reset_) {
    for (const auto& [key, value] : stored.values) {
      auto mine = merged.find(key);
      const KeyRule* rule = RuleOf(key);
      if (mine == merged.end()) {
        merged.emplace(key, value);
      } else if (rule && rule->onlyGrows) {
        mine->second = std::max(mine->second, value);
      } else if (!changed_.count(key)) {
        mine->second = value;  // another instance's newer value
      }
    }
  }
  if (change) (*change)(merged);
  std::string text = Format(merged);
  // Never a text that would be refused when read back: keys the game does not know make room.
  saving.leftOut = Overflow(merged, text.size());
  if (!saving.leftOut.empty()) {
    for (const std::string& key : saving.leftOut) merged.erase(key);
    text = Format(merged);
  }
  if (change) {
    saving.written.clear();
    for (auto it = merged.lower_bound(group); it != merged.end() && it->first.starts_with(group); ++it)
      saving.written.insert(*it);
  }
  saving.kept = !merged.empty();
  return SettingsChange{std::move(text), !saving.problem.empty() || !saving.leftOut.empty()};
}

void SettingsStore::AfterWrite(std::string_view group, const std::function<void(Values&)>* change,
                               const SettingsOutcome& out, const Saving& saving) {
  if (change && !out.written) {
    // Not written: the change still holds for this run, from this store's own values, and goes
    // out with the next write that succeeds.
    const Values before = values_;
    (*change)(values_);
    for (const auto& [key, value] : values_) {
      const auto was = before.find(key);
      if (was == before.end() || was->second != value) changed_.insert(key);
    }
  }
  if (change && out.written) {
    auto it = values_.lower_bound(group);
    while (it != values_.end() && it->first.starts_with(group)) it = values_.erase(it);
    values_.insert(saving.written.begin(), saving.written.end());
  }
  if (out.written) {
    for (const std::string& key : saving.leftOut) values_.erase(key);
    changed_.clear();
    reset_ = false;
    writeFailed_ = false;
    if (saved_) saved_();
  }
}

// Each kind of trouble is said once a run: a folder not synced, keys left out, a damaged text (and
// whether it was replaced, or left alone for the rest of the run), a write that failed.
void SettingsStore::SayHowItWent(const SettingsOutcome& out, const Saving& saving) {
  const std::string name = storage_->Name();
  if (out.written && !out.unsynced.empty() && !unsyncedSaid_) {
    unsyncedSaid_ = true;
    if (log_) {
      log_->Write("Settings were written to " + name + ", but its folder could not be synced (" + out.unsynced +
                  "); a power cut now may lose the change");
    }
  }
  // Keys left out to stay readable are said once, in the line of what else was found.
  std::string leftOutLine;
  if (out.written && !saving.leftOut.empty() && !leftOutSaid_) {
    leftOutSaid_ = true;
    std::vector<std::string> named;
    for (const std::string& key : saving.leftOut) named.push_back(Quotable(key) ? key : "a long key");
    leftOutLine = "left out keys this game does not use, so that it stays within " +
                  std::to_string(kMaxSettingsBytes / 1024) + " KB and reads back: " + Listed(named);
  }
  if (!saving.problem.empty()) {
    std::string line = "Settings file " + name + " " + saving.problem + "; ";
    if (out.written) {
      line += saving.kept ? "kept the keys that could be read" : "starting from defaults";
      if (!leftOutLine.empty()) line += ", " + leftOutLine;
      if (!out.keptAs.empty()) line += ", the original is saved as " + out.keptAs;
    } else {
      // Nothing there is replaced unless a copy of it is safe.
      detached_ = true;
      line += "running with what could be read and leaving it as it is (" + out.error + ")";
    }
    if (log_) log_->Warn(line);
    return;
  }
  if (!leftOutLine.empty() && log_) {
    log_->Write("Settings file " + name + ": " + leftOutLine +
                (out.keptAs.empty() ? "" : "; the original is saved as " + out.keptAs));
  }
  if (!out.written && !writeFailed_) {
    writeFailed_ = true;
    if (log_)
      log_->Warn("Settings could not be written to " + name + "; keeping them for this run only (" + out.error + ")");
  }
}

}  // namespace eng
