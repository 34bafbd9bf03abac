// Motion: a browser's device motion reading turned into the engine's accelerometer. The browser
// reports the acceleration including gravity in m/s², in the device's own axes (x to the right of
// the upright screen, y up it, z out of the glass), as the reaction to gravity: a phone lying flat,
// screen up, reads (0, 0, +9.81). The engine reads the pull of gravity in units of g, in the axes
// of the picture as it is shown: lying flat is (0, 0, -1), and a phone turned to landscape reads
// its x along the landscape picture's width.
#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace web {

inline constexpr double kStandardGravity = 9.80665;  // m/s²

// One reading as the browser gives it; a browser without the sensor gives empty fields (or none).
struct MotionReading {
  std::optional<double> x, y, z;  // m/s², device axes
};

// The engine's accelerometer for a reading and the screen's orientation angle (degrees the picture
// is turned from the device's natural upright, as the browser reports it: 0, 90, 180, 270 or -90).
// Empty when the reading holds no acceleration: the last good one stays in force.
std::optional<glm::vec3> AccelerometerOf(const MotionReading& reading, int screenAngle);

}  // namespace web
