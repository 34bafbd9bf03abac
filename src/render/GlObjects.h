// GlObjects: owning handles for GL buffers, vertex arrays, textures, programs and framebuffers.
// Each frees its name when it goes; moves hand the name over. A current context must exist while
// any of them lives.
#pragma once

#include <utility>

#include "render/Gl.h"

namespace render {

template <void (*Free)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  ~GlName() { Reset(); }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GlName(GlName&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
  GlName& operator=(GlName&& o) noexcept {
    if (this != &o) {
      Reset();
      name_ = std::exchange(o.name_, 0);
    }
    return *this;
  }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_) Free(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace detail {
inline void FreeBuffer(GLuint n) {
  glDeleteBuffers(1, &n);
}
inline void FreeVertexArray(GLuint n) {
  glDeleteVertexArrays(1, &n);
}
inline void FreeTexture(GLuint n) {
  glDeleteTextures(1, &n);
}
inline void FreeProgram(GLuint n) {
  glDeleteProgram(n);
}
inline void FreeFramebuffer(GLuint n) {
  glDeleteFramebuffers(1, &n);
}
inline void FreeRenderbuffer(GLuint n) {
  glDeleteRenderbuffers(1, &n);
}
}  // namespace detail

using GlBuffer = GlName<detail::FreeBuffer>;
using GlVertexArray = GlName<detail::FreeVertexArray>;
using GlTexture = GlName<detail::FreeTexture>;
using GlProgram = GlName<detail::FreeProgram>;
using GlFramebuffer = GlName<detail::FreeFramebuffer>;
using GlRenderbuffer = GlName<detail::FreeRenderbuffer>;

inline GlBuffer MakeBuffer() {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return GlBuffer(n);
}
inline GlVertexArray MakeVertexArray() {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return GlVertexArray(n);
}
inline GlTexture MakeTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  return GlTexture(n);
}

}  // namespace render
