#include "platform/web/Motion.h"

#include <cmath>

namespace web {

std::optional<glm::vec3> AccelerometerOf(const MotionReading& r, int screenAngle) {
  if (!r.x || !r.y || !r.z) return std::nullopt;
  if (!std::isfinite(*r.x) || !std::isfinite(*r.y) || !std::isfinite(*r.z)) return std::nullopt;
  // A sensor that is there but not yet awake reports all zeros: no device at rest reads that.
  if (*r.x == 0.0 && *r.y == 0.0 && *r.z == 0.0) return std::nullopt;
  // Gravity's pull is the opposite of the reaction the browser reports.
  const double dx = -*r.x / kStandardGravity;
  const double dy = -*r.y / kStandardGravity;
  // The picture is turned by the angle from the device's upright: its axes are the device's turned
  // the same way. Whole quarter turns are exact.
  const int quarter = ((screenAngle % 360) + 360) % 360 / 90;
  double sx = dx, sy = dy;
  switch (quarter) {
    case 1:  // device turned anticlockwise: its top points left
      sx = -dy;
      sy = dx;
      break;
    case 2:
      sx = -dx;
      sy = -dy;
      break;
    case 3:  // device turned clockwise: its top points right
      sx = dy;
      sy = -dx;
      break;
    default:
      break;
  }
  return glm::vec3(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(-*r.z / kStandardGravity));
}

}  // namespace web
