/*
 * Keeps the settings text under one key of the page's key-value store. Replace reads the current
 * text, has the caller compose the new one and, when asked, copies the old one aside before
 * overwriting it. If that copy fails, the original stays untouched.
 */
#include "platform/web/BrowserStorage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/Calendar.h"

namespace web {

namespace {

constexpr const char* kUnreadable = "the browser keeps no storage for this page";

}  // namespace

eng::StoredText BrowserStorage::Read() {
  eng::StoredText now;
  const KeyValueStore::Got got = store_.Get(kKey);
  if (!got.ok) {
    now.status = eng::StoredText::Status::Unreadable;
    now.reason = kUnreadable;
    return now;
  }
  if (!got.text) return now;  // Missing
  if (got.text->size() > eng::kMaxSettingsBytes) {
    now.status = eng::StoredText::Status::TooLarge;
    // The caller gets only this first part; Replace reads the key again to copy the whole text.
    now.text = got.text->substr(0, eng::kMaxSettingsBytes);
    return now;
  }
  now.status = eng::StoredText::Status::Ok;
  now.text = *got.text;
  return now;
}

std::string BrowserStorage::KeepAside(const std::string& text) {
  const std::string prefix = std::string(kKey) + ".bad-";
  // Copies are "<key>.bad-<UTC time>" and "-<n>" after it for more in one second, ranked by time
  // and then n; a new one ranks after every other.
  const auto rank = [&](const std::string& k) {
    // Searching past the prefix skips the dash inside ".bad-".
    const size_t dash = k.find('-', prefix.size());
    // No number counts as 1, and comparing integers puts "-10" after "-2".
    const int n = dash == std::string::npos ? 1 : std::atoi(k.c_str() + dash + 1);
    return std::make_pair(k.substr(prefix.size(), dash - prefix.size()), n);
  };
  const std::string stamp = eng::UtcStamp();
  int n = 0;
  for (const std::string& k : store_.Keys()) {
    if (k.rfind(prefix, 0) == 0 && rank(k).first == stamp) n = std::max(n, rank(k).second);
  }
  // With no copy at this stamp the name stays bare; that one ranks 1, so the next gets "-2".
  const std::string copy = prefix + stamp + (n > 0 ? "-" + std::to_string(n + 1) : "");
  if (!store_.Set(copy, text)) return "";
  // The newest few stay.
  std::vector<std::string> kept;
  for (const std::string& k : store_.Keys()) {
    if (k.rfind(prefix, 0) == 0) kept.push_back(k);
  }
  std::sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  // Adding to i, rather than subtracting from the size, avoids unsigned wraparound when there are
  // fewer copies than the limit.
  for (size_t i = 0; i + kKeptCopies < kept.size(); ++i) store_.Remove(kept[i]);
  return copy;
}

eng::SettingsOutcome BrowserStorage::Replace(const Compose& compose) {
  eng::SettingsOutcome out;
  const eng::StoredText now = Read();
  if (now.status == eng::StoredText::Status::Unreadable) {
    out.error = now.reason;
    return out;
  }
  const eng::SettingsChange change = compose(now);
  if (change.keepOld && now.status != eng::StoredText::Status::Missing) {
    const KeyValueStore::Got whole = store_.Get(kKey);  // all of it, however large
    // If the second read gives no text, the possibly shortened text from the first is kept
    // instead.
    out.keptAs = KeepAside(whole.text.value_or(now.text));
    if (out.keptAs.empty()) {
      out.error = "the browser's storage would not take a copy of the damaged settings";
      return out;
    }
  }
  if (!store_.Set(kKey, change.text)) {
    out.error = "the browser's storage is full or switched off";
    return out;
  }
  out.written = true;
  return out;
}

}  // namespace web
