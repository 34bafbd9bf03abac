#include "engine/Settings.h"

#include <algorithm>
#include <cstdint>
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
  return key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

struct Reading {
  Values values;
  std::string problem;  // empty: every line was read
};

class Reader {
 public:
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
    if (!dropped_.empty()) {
      r_.problem = "could not be read in full: ";
      for (size_t i = 0; i < dropped_.size() && i < kNamedAtMost; ++i) r_.problem += (i ? ", " : "") + dropped_[i];
      if (dropped_.size() > kNamedAtMost)
        r_.problem += ", and " + std::to_string(dropped_.size() - kNamedAtMost) + " more";
    }
    return std::move(r_);
  }

 private:
  void Line(std::string_view line, int number) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const std::string at = "line " + std::to_string(number);
    const size_t eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    if (eq == line.npos || !SettingsStore::StorableKey(key)) {
      dropped_.push_back(at);
      return;
    }
    const std::string named = Quotable(key) ? std::string(key) + " (" + at : at + " (";
    int value = 0;
    bool clamped = false;
    if (!ParseInt(Trim(line.substr(eq + 1)), value, clamped)) {
      dropped_.push_back(Quotable(key) ? named + ")" : at);
      return;
    }
    if (clamped) dropped_.push_back(named + (Quotable(key) ? ", " : "") + "out of range)");
    r_.values[std::string(key)] = value;
  }

  Reading r_;
  std::vector<std::string> dropped_;
};

std::string Format(const Values& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';
  return text;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsStorage> storage, Log* log, std::function<void()> saved)
    : storage_(std::move(storage)), log_(log), saved_(std::move(saved)) {
  Load();
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::StorableKey(std::string_view key) {
  if (key.empty() || key.front() == ' ' || key.back() == ' ') return false;
  return std::none_of(key.begin(), key.end(), [](char c) {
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
  Reading read = Reader().Read(now);
  values_ = std::move(read.values);
  // The write sets the damaged text aside and says so.
  if (!read.problem.empty()) Save();
}

void SettingsStore::Save(std::string_view group, const std::function<void(Values&)>* change) {
  if (!storage_ || detached_) return;
  std::string problem;
  bool kept = false;
  Values written;  // the group, as the write leaves it
  const SettingsOutcome out = storage_->Replace([&](const StoredText& now) {
    Reading stored = Reader().Read(now);
    problem = std::move(stored.problem);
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
    if (change) {
      (*change)(merged);
      written.clear();
      for (auto it = merged.lower_bound(group); it != merged.end() && it->first.starts_with(group); ++it)
        written.insert(*it);
    }
    kept = !merged.empty();
    return SettingsChange{Format(merged), !problem.empty()};
  });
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
    values_.insert(written.begin(), written.end());
  }
  if (out.written) {
    changed_.clear();
    reset_ = false;
    writeFailed_ = false;
    if (saved_) saved_();
  }
  const std::string name = storage_->Name();
  if (!problem.empty()) {
    std::string line = "Settings file " + name + " " + problem + "; ";
    if (out.written) {
      line += kept ? "kept the keys that could be read" : "starting from defaults";
      if (!out.keptAs.empty()) line += ", the original is saved as " + out.keptAs;
    } else {
      // Nothing there is replaced unless a copy of it is safe.
      detached_ = true;
      line += "running with what could be read and leaving it as it is (" + out.error + ")";
    }
    if (log_) log_->Warn(line);
    return;
  }
  if (!out.written && !writeFailed_) {
    writeFailed_ = true;
    if (log_)
      log_->Warn("Settings could not be written to " + name + "; keeping them for this run only (" + out.error + ")");
  }
}

}  // namespace eng
