/*
 * Plays the part of a real storage with a string in memory. Replace reads through the same Read as
 * the store, so refusals come out the same way in both.
 */
#include "engine/SettingsStorage.h"

namespace eng {

StoredText MemoryStorage::Read() {
  StoredText now;
  if (!unreadable.empty()) {
    now.status = StoredText::Status::Unreadable;
    now.reason = unreadable;
  } else if (!text) {
    now.status = StoredText::Status::Missing;
  } else if (text->size() > kMaxSettingsBytes) {
    now.status = StoredText::Status::TooLarge;
  } else {
    now.status = StoredText::Status::Ok;
    now.text = *text;
  }
  // With nothing stored yet there is nothing to protect, so a first write goes through.
  now.readOnly = readOnly && now.status != StoredText::Status::Missing;
  return now;
}

SettingsOutcome MemoryStorage::Replace(const Compose& compose) {
  SettingsOutcome out;
  const StoredText now = Read();
  if (now.status == StoredText::Status::Unreadable) {
    out.error = "it cannot be read (" + now.reason + ")";
    return out;
  }
  if (now.readOnly) {
    out.error = "it is read-only";
    return out;
  }
  const SettingsChange change = compose(now);
  // Checked after compose but before the old text is set aside, so a failed write leaves text and
  // kept untouched.
  if (!failWrites.empty()) {
    out.error = failWrites;
    return out;
  }
  if (change.keepOld && text) {
    kept.push_back(*text);
    out.keptAs = name + " (copy " + std::to_string(kept.size()) + ")";
  }
  text = change.text;
  ++writes;
  out.written = true;
  return out;
}

}  // namespace eng
