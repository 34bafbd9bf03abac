// GlTargets: the pictures a frame is drawn into before it reaches its target: the multisampled
// picture, resolved into the target at the end of the frame, and the reduced 3D view, drawn at a
// fraction of its viewport's pixels and stretched over it. Each is made at its first use and again
// only when its size or kind changes.
#pragma once

#include <glm/glm.hpp>

#include "render/Gl.h"
#include "render/GlObjects.h"

namespace render {

// The colour format of a target, which a multisample resolve into it must match: a window or a
// canvas may have no alpha.
GLenum ColorFormatOf(GLuint framebuffer);

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget() { Free(); }
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // A picture of `size` with `samples` a pixel in `format`; false (and none) where the driver
  // cannot make one.
  bool Ensure(glm::ivec2 size, int samples, GLenum format);
  GLuint framebuffer() const { return fbo_; }

 private:
  void Free();

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  GLenum format_ = GL_RGBA8;
};

class ReducedView {
 public:
  // A picture of `size` with a depth buffer of its own, sampled by its colour texture; false
  // (and none) where the driver cannot make one.
  bool Ensure(glm::ivec2 size);
  GLuint framebuffer() const { return fbo_.get(); }
  GLuint color() const { return color_.get(); }

 private:
  GlFramebuffer fbo_;
  GlTexture color_;
  GlRenderbuffer depth_;
  glm::ivec2 size_{0};
};

}  // namespace render
