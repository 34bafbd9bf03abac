#include "platform/web/WebPage.h"

// Written in page/library.js.
extern "C" {
void web_page_init();
int web_storage_load(const char* dir);
int web_storage_save(const char* dir);
int web_secure_context();
int web_motion_access();
void web_ask_motion();
int web_screen_angle();
void web_request_landscape();
void web_set_notice(const char* text);
void web_gpu_name(char* buffer, int size);
void web_page_option(const char* name, char* buffer, int size);
}

namespace web::page {

void Init() {
  web_page_init();
}
bool LoadFolder(const std::string& dir) {
  return web_storage_load(dir.c_str()) != 0;
}
bool SaveFolder(const std::string& dir) {
  return web_storage_save(dir.c_str()) != 0;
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
void SetNotice(const std::string& text) {
  web_set_notice(text.c_str());
}
std::string GpuName() {
  char buffer[256] = {};
  web_gpu_name(buffer, sizeof buffer);
  return buffer;
}
std::string Option(const char* name) {
  char buffer[64] = {};
  web_page_option(name, buffer, sizeof buffer);
  return buffer;
}

}  // namespace web::page
