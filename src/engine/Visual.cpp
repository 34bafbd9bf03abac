/*
 * Does the arithmetic behind cameras, material offsets and particles. View and Projection give the
 * matrices for drawing, while ScreenRay and WorldToScreen convert between pixels and world space
 * directly from the camera's pose and the tangent kept by TanHalfView. A camera enters its world's
 * list when attached and leaves it when destroyed. Particles move only while the engine simulates
 * visuals.
 */
#include "engine/Visual.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/World.h"

namespace eng {

// A name that was never set reads as a zero offset and is not added to the list.
glm::vec2 Material::offset(const std::string& name) const {
  for (const auto& [key, value] : offsets_) {
    if (key == name) return value;
  }
  return glm::vec2(0.0f);
}

void Material::SetOffset(const std::string& name, glm::vec2 value) {
  for (auto& [key, v] : offsets_) {
    if (key == name) {
      v = value;
      return;
    }
  }
  offsets_.emplace_back(name, value);
}

Camera::~Camera() {
  if (attached()) world().RemoveCamera(this);
}
void Camera::OnAttach() {
  world().AddCamera(this);
}

// The game looks along +z with x to the right; the view matrix maps that onto the usual
// clip-space convention (looking along -z) by mirroring z.
glm::mat4 Camera::View() const {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
  const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // The mirror is applied last, in camera space: a point 5 units ahead has z = 5 after the inverse
  // and -5 after the mirror.
  return mirror * glm::inverse(world);
}

glm::mat4 Camera::Projection(float aspect) const {
  if (orthoHeight > 0.0f) {
    const float h = orthoHeight * 0.5f;
    // The height is fixed and the width follows the aspect: a height of 10 at aspect 2 shows 5
    // units up and down and 10 to each side.
    return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

float Camera::TanHalfView() const {
  // Compares the bits, so an angle that is not a number, which never equals itself, is not worked
  // out again on each call.
  if (!tanKept_ || std::memcmp(&tanFov_, &fieldOfView, sizeof fieldOfView) != 0) {
    tanHalf_ = std::tan(glm::radians(fieldOfView) * 0.5f);
    tanFov_ = fieldOfView;
    tanKept_ = true;
  }
  return tanHalf_;
}

void Camera::ScreenRay(glm::vec2 p, glm::vec2 size, glm::vec3& origin, glm::vec3& direction) const {
  const float aspect = size.x / size.y;
  const float tanHalf = TanHalfView();
  const float nx = (p.x / size.x) * 2.0f - 1.0f;
  const float ny = (p.y / size.y) * 2.0f - 1.0f;
  const glm::vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1.0f);
  origin = object().position();
  direction = glm::normalize(object().rotation() * local);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 point, glm::vec2 size) const {
  const glm::vec3 local = glm::inverse(object().rotation()) * (point - object().position());
  const float aspect = size.x / size.y;
  const float tanHalf = TanHalfView();
  // A point level with the camera has no place on the screen and would divide by almost zero. The
  // returned z of 0 fails the in-front test.
  if (std::fabs(local.z) < 1e-6f) return glm::vec3(0, 0, 0);
  const float nx = local.x / (local.z * tanHalf * aspect);
  const float ny = local.y / (local.z * tanHalf);
  return glm::vec3((nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, local.z);
}

void Particles::OnFrame() {
  if (!engine().visualsSimulated()) return;
  const float dt = deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before emission, so expired particles make room under `maxParticles` in the same frame. A
  // paused system still gets this far, and its last particles fade out.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing) return;
  // Carries fractions over between frames: 10 particles per second at 0.05 s per frame owes 0.5,
  // so one appears every second frame.
  owed_ += emissionRate * dt;
  const glm::vec3 origin = object().position();
  const glm::quat rot = object().rotation();
  while (owed_ >= 1.0f) {
    owed_ -= 1.0f;
    // The debt is paid even when the system is full; otherwise it would pile up and burst out once
    // there was room.
    if (particles_.size() >= maxParticles) continue;
    const float a = random_.Range(0.0f, 6.2831853f);
    const float s = random_.Range(0.0f, spread);
    // Tilts the up axis by `s` toward the heading `a`, then turns it with the object. The result
    // has length 1, so `startSpeed` is the true speed.
    const glm::vec3 dir = rot * glm::vec3(std::cos(a) * std::sin(s), std::cos(s), std::sin(a) * std::sin(s));
    particles_.push_back({origin, dir * startSpeed, 0.0f, std::max(0.01f, startLifetime)});
  }
}

}  // namespace eng
