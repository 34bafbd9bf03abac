#include "engine/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHeader = "# artillero settings 1";

bool ValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == '=' || c == '\n' || c == '\r' || c == '#') return false;
  }
  return true;
}
}  // namespace

SettingsStore::SettingsStore(std::string path, Log* log) : path_(std::move(path)), log_(log) {
  Load();
}

std::string SettingsStore::DefaultPath() {
  if (const char* p = std::getenv("ARTILLERO_SETTINGS"); p && *p) return p;
  fs::path dir;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    dir = fs::path(x) / "artillero";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = fs::path(h) / ".config" / "artillero";
  } else {
    dir = fs::path(".artillero");
  }
  return (dir / "settings.txt").string();
}

int SettingsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!ValidKey(key)) {
    if (log_) log_->Write("Settings: refused a key that cannot be stored: \"" + std::string(key) + "\"");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

void SettingsStore::Load() {
  if (path_.empty()) return;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_);
  bool damaged = !in;
  std::map<std::string, int, std::less<>> read;
  std::string line;
  bool first = true;
  while (!damaged && std::getline(in, line)) {
    if (first) {
      first = false;
      if (line != kHeader) damaged = true;
      continue;
    }
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) {
      damaged = true;
      break;
    }
    int v = 0;
    const char* b = line.data() + eq + 1;
    const char* e = line.data() + line.size();
    auto [ptr, err] = std::from_chars(b, e, v);
    if (err != std::errc() || ptr != e || b == e) {
      damaged = true;
      break;
    }
    read[line.substr(0, eq)] = v;
  }
  if (!damaged && in.bad()) damaged = true;
  if (!damaged && first) damaged = true;  // an empty file is not one we wrote
  if (!damaged) {
    values_ = std::move(read);
    return;
  }
  const std::string aside = path_ + ".bad";
  fs::rename(path_, aside, ec);
  if (log_) {
    log_->Write("Settings file " + path_ + " could not be read; starting from defaults" +
                (ec ? std::string(" (could not move it aside: ") + ec.message() + ")" : " (kept as " + aside + ")"));
  }
}

void SettingsStore::Save() {
  if (path_.empty()) return;
  std::error_code ec;
  const fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string tmp = path_ + ".new";
  bool ok = false;
  if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [k, v] : values_) out << k << '=' << v << '\n';
    const std::string text = out.str();
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
  }
  if (ok) {
    fs::rename(tmp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    if (!writeFailed_ && log_)
      log_->Write("Settings could not be written to " + path_ + "; keeping them for this run only");
    writeFailed_ = true;
  } else {
    writeFailed_ = false;
  }
}

}  // namespace eng
