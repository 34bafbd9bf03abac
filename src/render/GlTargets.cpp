/*
 * Makes the framebuffers a frame passes through and reads the colour format of its target. Each
 * Ensure returns early while its picture still fits; otherwise it makes new GL objects, attaches
 * them and records the size only once the framebuffer proves complete. A rebuild leaves the
 * framebuffer bound and an early return binds nothing, so callers must bind it themselves.
 */
#include "render/GlTargets.h"

namespace render {

namespace {

template <class Gen>
GLuint MakeName(Gen gen) {
  GLuint n = 0;
  gen(1, &n);
  return n;
}

}  // namespace

GLenum ColorFormatOf(GLuint framebuffer) {
  // Starts at 8 so that a failed query, which writes nothing, yields GL_RGBA8.
  GLint alphaBits = 8;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
#if defined(__EMSCRIPTEN__)
  // Framebuffer 0 has no numbered colour attachments; its back buffer is GL_BACK in ES and
  // GL_BACK_LEFT on the desktop.
  const GLenum attachment = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK;
#else
  const GLenum attachment = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK_LEFT;
#endif
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

void MultisampleTarget::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Free harmless and the next Ensure build anew.
  fbo_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool MultisampleTarget::Ensure(glm::ivec2 size, int samples, GLenum format) {
  if (fbo_ && size_ == size && samples_ == samples && format_ == format) return true;
  Free();
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  // Colour and depth need the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Free();
    return false;
  }
  size_ = size;
  samples_ = samples;
  format_ = format;
  return true;
}

bool ReducedView::Ensure(glm::ivec2 size) {
  if (fbo_ && size_ == size) return true;
  fbo_ = GlFramebuffer(MakeName(glGenFramebuffers));
  color_ = MakeTexture();
  depth_ = GlRenderbuffer(MakeName(glGenRenderbuffers));
  glBindTexture(GL_TEXTURE_2D, color_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 has storage; without this limit a mipmapping filter would find the texture
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    fbo_.Reset();
    // With the size cleared too, a later call tries again instead of returning early.
    size_ = glm::ivec2(0);
    return false;
  }
  size_ = size;
  return true;
}

}  // namespace render
