// ImagePainters: the drawing routines behind the image catalogue, grouped by kind, and the shading
// helpers they share. Internal to the assets library.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "assets/Canvas.h"
#include "assets/Font.h"
#include "assets/Image.h"

namespace assets::painters {

// Shared looks ------------------------------------------------------------------------------------

inline glm::vec4 Rgba(glm::vec3 c, float a = 1.0f) {
  return {c, a};
}

// Metal lit from the top-left over a part of radius r at c: bright at the top-left, dark at the
// bottom-right, with faint circular brushing. `raised` false gives the sunken (inverted) look.
inline auto Metal(glm::vec2 c, float r, glm::vec3 base, float contrast = 0.45f, bool raised = true) {
  return [=](glm::vec2 p) {
    const float t = glm::dot(p - c, glm::vec2(0.70710678f)) / r;
    const float k = 1.0f - (raised ? contrast : -contrast) * t + 0.025f * std::sin(glm::length(p - c) * 1.3f);
    return glm::vec4(glm::clamp(base * k, 0.0f, 1.0f), 1.0f);
  };
}

// Domed surface: a radial ramp from a bright spot up and left of the centre to a dark rim.
inline auto Dome(glm::vec2 c, float r, glm::vec3 bright, glm::vec3 dark) {
  return [=](glm::vec2 p) {
    const glm::vec2 spot = c - glm::vec2(r * 0.3f, r * 0.38f);
    const float t = glm::clamp(glm::length(p - spot) / (r * 1.35f), 0.0f, 1.0f);
    return glm::vec4(glm::mix(bright, dark, t * t * (3.0f - 2.0f * t)), 1.0f);
  };
}

// Soft drop shadow of a disc.
void DiscShadow(Canvas& canvas, glm::vec2 c, float r);
// Glossy highlight on a domed part.
void Highlight(Canvas& canvas, glm::vec2 c, float r, float strength = 0.55f);
// Ring arc between angles a0 and a1, measured clockwise from straight up, in radians.
float Arc(glm::vec2 p, glm::vec2 c, float r, float halfThickness, float a0, float a1);

// Scenery: ImagesScenery.cpp -----------------------------------------------------------------------
Image SeaWaves();
Image SeaNormal();
Image Sky();
Image Panel();
Image White();
Image SmokePuff();
Image FirePuff();
Image Splash();
Image Spark();

// Instruments: ImagesInstruments.cpp ---------------------------------------------------------------
Image DigitStrip(const Font* font);
Image DrumWindow();
Image Lamp(bool green);
Image Switch(bool on);
Image Selector();
Image Dial(const Font* font);
enum class ButtonKind { Fire, Torpedo, Round };
Image Button(ButtonKind kind);
Image JoystickBase();
Image JoystickKnob();
Image RadarScreen();
Image RadarSweep();
Image Sight();
Image HitMark();

// Marks and symbols: ImagesMarks.cpp ---------------------------------------------------------------
Image Crack(int severity);  // 0..3
Image BulletHole();
Image Badge(int kind);  // 0..4
Image IconShip();
Image IconAircraft();
Image IconSubmarine();
Image IconTorpedo();
Image IconClock();
Image IconBullets();

}  // namespace assets::painters
