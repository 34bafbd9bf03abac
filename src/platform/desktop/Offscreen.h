// Offscreen: a picture of a fixed size drawn without a window (colour and depth), read back as an
// image with its top row first. Needs a current GL context. Used for screenshots, and by the
// programs and GL tests under tests/render.
#pragma once

#include <glm/glm.hpp>

#include "assets/Image.h"
#include "render/Gl.h"

namespace desktop {

class Offscreen {
 public:
  explicit Offscreen(glm::ivec2 size);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return ok_; }
  GLuint framebuffer() const { return fbo_; }
  glm::ivec2 size() const { return size_; }
  assets::Image Read() const;  // opaque, top row first

 private:
  glm::ivec2 size_;
  GLuint fbo_ = 0;
  GLuint rb_[2] = {};
  bool ok_ = false;
};

}  // namespace desktop
