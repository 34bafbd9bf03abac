// EglContext: an OpenGL 3.3 core context with no window and no display, for pictures drawn
// headless (over SSH, in CI). It comes from the system's EGL: a surfaceless display first (Mesa's,
// on the software rasteriser where there is no GPU), then each EGL device, then the default
// display; current on a 1x1 pixel buffer where the driver cannot make it current on none. The
// pictures themselves are drawn into framebuffers of their own (desktop::Offscreen).
#pragma once

#include <string>

namespace desktop {

class EglContext {
 public:
  EglContext();  // tries each way in turn; ok() says whether one worked
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  // What was tried and why each way failed (empty when one worked): for the user's message.
  const std::string& error() const { return error_; }
  // Which way worked: "surfaceless", "device N" or "default display".
  const std::string& how() const { return how_; }

 private:
  bool Try(void* display, const char* how);
  void Fail(const char* how, const std::string& why);

  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  std::string error_;
  std::string how_;
};

}  // namespace desktop
