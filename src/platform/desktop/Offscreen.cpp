/*
 * Draws into a framebuffer object of its own, backed by a colour and a depth renderbuffer, and
 * copies the colour back into memory as RGBA bytes. The constructor allocates both at the fixed
 * size and keeps the completeness check for ok(), which is worth asking before drawing.
 * Constructor and Read both leave framebuffer 0 bound, so a caller binds framebuffer() again
 * before each round of drawing.
 */
#include "platform/desktop/Offscreen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace desktop {

Offscreen::Offscreen(glm::ivec2 size) : size_(size) {
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(2, rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Offscreen::~Offscreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(2, rb_);
}

assets::Image Offscreen::Read() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  assets::Image image;
  image.width = size_.x;
  image.height = size_.y;
  image.pixels.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL reads bottom row first; images keep the top row first.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in. An odd height leaves the middle row where it is: of 5 rows, 0
  // trades with 4 and 1 with 3.
  for (int y = 0; y < size_.y / 2; ++y) {
    std::uint8_t* a = image.pixels.data() + static_cast<size_t>(y) * row;
    std::uint8_t* b = image.pixels.data() + static_cast<size_t>(size_.y - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
  // Byte 3 of each pixel is alpha, which blending may have left below 255.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace desktop
