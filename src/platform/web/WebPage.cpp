/*
 * Wraps the page's C functions in C++ types for the rest of the program. Yes-or-no answers cross
 * as ints and become bools, and strings go out as pointers, with a length where the text may be
 * long. Results come back in one of two ways: short text is written into a buffer on the stack
 * here, while stored values, key lists, the font and recordings arrive as allocated memory that is
 * copied and then freed here.
 */
#include "platform/web/WebPage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Written in page/library.js.
extern "C" {
void web_page_init();
char* web_storage_get(const char* key, int* length);  // -1 as a pointer: no storage; 0: no such key
int web_storage_set(const char* key, const char* text, int length);
void web_storage_remove(const char* key);
char* web_storage_keys();
int web_fullscreen_able();
int web_fullscreen_on();
void web_set_fullscreen(int on);
int web_secure_context();
int web_motion_access();
void web_ask_motion();
int web_screen_angle();
void web_request_landscape();
int web_upright();
int web_landscape_lock();
void web_set_notice(const char* text);
void web_gpu_name(char* buffer, int size);
std::uint8_t* web_font(int* length, char* error, int errorSize);
void web_page_option(const char* name, char* buffer, int size);
char* web_replay_text(int* length, char* error, int errorSize);
void web_save_file(const char* name, const char* text, int length);
void web_console_warn(const char* text);
void web_first_picture();
}

namespace web::page {

void Init() {
  web_page_init();
}
KeyValueStore::Got PageStore::Get(const std::string& key) {
  int length = 0;
  char* text = web_storage_get(key.c_str(), &length);
  Got got;
  // Checked before anything else, because -1 is a mark and not memory: it must be neither read nor
  // freed. A null pointer passes both branches and leaves got as it was made, so a missing key is
  // not reported as a failure.
  if (text == reinterpret_cast<char*>(-1)) {
    got.ok = false;
  } else if (text) {
    // Built from the length, so a zero byte inside the value does not cut it short.
    got.text = std::string(text, static_cast<size_t>(length));
    std::free(text);
  }
  return got;
}
bool PageStore::Set(const std::string& key, const std::string& text) {
  return web_storage_set(key.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}
void PageStore::Remove(const std::string& key) {
  web_storage_remove(key.c_str());
}
std::vector<std::string> PageStore::Keys() {
  std::vector<std::string> keys;
  char* list = web_storage_keys();
  if (!list) return keys;
  std::string_view rest(list);
  while (!rest.empty()) {
    // Without a further newline, find gives npos and min turns it into the rest's length. For
    // "a\nbc" the first round takes "a" and drops two characters; the second takes "bc" and drops
    // both, leaving rest empty. A newline at the very end adds no empty key.
    const size_t end = std::min(rest.find('\n'), rest.size());
    keys.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // Only now: rest looks into this memory, and keys holds its own copies.
  std::free(list);
  return keys;
}
bool CanFullscreen() {
  return web_fullscreen_able() != 0;
}
bool Fullscreen() {
  return web_fullscreen_on() != 0;
}
void SetFullscreen(bool on) {
  web_set_fullscreen(on ? 1 : 0);
}
bool SecureContext() {
  return web_secure_context() != 0;
}
MotionAccess Motion() {
  switch (web_motion_access()) {
    case 1:
      return MotionAccess::NeedsTap;
    case 2:
      return MotionAccess::Asking;
    case 3:
      return MotionAccess::Refused;
    // 0 and every value not listed above count as open.
    default:
      return MotionAccess::Open;
  }
}
void AskMotion() {
  web_ask_motion();
}
int ScreenAngle() {
  return web_screen_angle();
}
void RequestLandscape() {
  web_request_landscape();
}
bool Upright() {
  return web_upright() != 0;
}
int LandscapeLock() {
  return web_landscape_lock();
}
void SetNotice(const std::string& text) {
  web_set_notice(text.c_str());
}
std::string GpuName() {
  // Zeroed, so the name is an empty string when the page writes nothing.
  char buffer[256] = {};
  web_gpu_name(buffer, sizeof buffer);
  return buffer;
}
assets::FontFile FontFile() {
  assets::FontFile file;
  file.origin = "font.ttf";
  int length = 0;
  char error[256] = {};
  std::uint8_t* bytes = web_font(&length, error, sizeof error);
  // No bytes means failure, and the page's reason goes into file.error; origin is set either way.
  if (!bytes) {
    file.error = error;
    return file;
  }
  file.bytes.assign(bytes, bytes + length);
  std::free(bytes);
  return file;
}
std::string Option(const char* name) {
  // Room for 63 characters and the closing zero. main takes an empty result as an option not asked
  // for.
  char buffer[64] = {};
  web_page_option(name, buffer, sizeof buffer);
  return buffer;
}

bool ReplayText(std::string& text, std::string& error) {
  int length = 0;
  char why[256] = {};
  char* bytes = web_replay_text(&length, why, sizeof why);
  // Set on every call, also clearing an old message. False with an empty error means no replay was
  // asked for, and main starts a normal game; false with a message makes it refuse to start. The
  // text is left alone in both cases.
  error = why;
  if (!bytes) return false;
  text.assign(bytes, static_cast<size_t>(length));
  std::free(bytes);
  return true;
}

void SaveFile(const std::string& name, const std::string& text) {
  web_save_file(name.c_str(), text.data(), static_cast<int>(text.size()));
}

void Warn(const std::string& text) {
  web_console_warn(text.c_str());
}

void FirstPicture() {
  web_first_picture();
}

}  // namespace web::page
