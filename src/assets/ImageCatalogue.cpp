// ImageCatalogue: name to painter, and the shading helpers the painters share.
#include "assets/ImageCatalogue.h"

#include <functional>
#include <numbers>
#include <utility>

#include "assets/ImagePainters.h"
#include "content/ImageNames.h"

namespace assets {

namespace painters {

// Turns an image name into a finished picture by finding it in a table and running the painter
// stored beside it. The overload taking a Font pointer does the lookup; the other two first decide
// whether the name carries lettering, bake a font at that image's size if so, and then hand over
// to it. A null pointer means "draw without a font", used both when none is needed and when
// loading fails. The helpers at the top are the painters' shared tools: two draw into a canvas the
// painter owns, and the third returns a distance.
void DiscShadow(Canvas& canvas, glm::vec2 c, float r) {
  const glm::vec2 at = c + glm::vec2(r * 0.04f, r * 0.07f);
  canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, at, r * 0.98f); }, glm::vec4(0, 0, 0, 0.45f), r * 0.12f);
}

void Highlight(Canvas& canvas, glm::vec2 c, float r, float strength) {
  // The spot sits up and left of the centre, matching the light in Metal and Dome. Draw it after
  // the surface it should shine on.
  const glm::vec2 at = c - glm::vec2(r * 0.28f, r * 0.42f);
  const glm::vec2 radii(r * 0.42f, r * 0.24f);
  canvas.Fill([=](glm::vec2 p) { return sdf::Ellipse(sdf::Rotate(p, at, 0.35f), at, radii); },
              glm::vec4(1, 1, 1, strength), r * 0.18f);
}

float Arc(glm::vec2 p, glm::vec2 c, float r, float halfThickness, float a0, float a1) {
  const glm::vec2 d = p - c;
  // Swapping the arguments puts zero straight up and makes angles grow clockwise with y down: a
  // point directly to the right gives atan2(r, 0), a quarter turn. Results lie between -pi and pi,
  // so a0 and a1 must too, with a0 not above a1; one call cannot span straight down.
  const float angle = std::atan2(d.x, -d.y);
  if (angle >= a0 && angle <= a1) return std::abs(glm::length(d) - r) - halfThickness;
  // Outside the span the nearer end point decides the distance, which gives the arc round caps.
  const glm::vec2 e0 = c + r * glm::vec2(std::sin(a0), -std::cos(a0));
  const glm::vec2 e1 = c + r * glm::vec2(std::sin(a1), -std::cos(a1));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - halfThickness;
}

}  // namespace painters

namespace {

bool NeedsFont(std::string_view name) {
  return name == content::image_names::kDigitStrip || name == content::image_names::kDial;
}

// The size each text-bearing image bakes its lettering at.
float LetteringHeight(std::string_view name) {
  // The height runs from ascent to descent and a digit normally fills only part of it, so 58 can
  // suit a strip row 51 pixels tall.
  return name == content::image_names::kDigitStrip ? 58.0f : 20.0f;
}

}  // namespace

std::optional<Image> BuildImage(std::string_view name) {
  if (!NeedsFont(name)) return BuildImage(name, nullptr);
  Font font;
  if (!font.Load(kDefaultFontPath, LetteringHeight(name))) return BuildImage(name, nullptr);
  return BuildImage(name, &font);
}

std::optional<Image> BuildImage(std::string_view name, const FontFile& face) {
  if (!NeedsFont(name)) return BuildImage(name, nullptr);
  Font font;
  // Load takes its FontFile by value, so the caller's bytes are copied and stay usable for the
  // next image.
  if (!font.Load(face, LetteringHeight(name))) return BuildImage(name, nullptr);
  return BuildImage(name, &font);
}

std::optional<Image> BuildImage(std::string_view name, const Font* font) {
  namespace n = content::image_names;
  namespace p = painters;
  using Maker = std::function<Image()>;
  // The table is rebuilt on each call because two entries capture this call's font pointer.
  // Listing a painter costs no drawing; only the matching entry is run.
  const std::pair<std::string_view, Maker> makers[] = {
      {n::kSeaWaves, p::SeaWaves},
      {n::kSeaNormal, p::SeaNormal},
      {n::kSky, p::Sky},
      {n::kDigitStrip, [font] { return p::DigitStrip(font); }},
      {n::kDrumWindow, p::DrumWindow},
      {n::kLampRed, [] { return p::Lamp(false); }},
      {n::kLampGreen, [] { return p::Lamp(true); }},
      {n::kSwitchOn, [] { return p::Switch(true); }},
      {n::kSwitchOff, [] { return p::Switch(false); }},
      {n::kSelector, p::Selector},
      {n::kDial, [font] { return p::Dial(font); }},
      {n::kButtonFire, [] { return p::Button(p::ButtonKind::Fire); }},
      {n::kButtonTorpedo, [] { return p::Button(p::ButtonKind::Torpedo); }},
      {n::kButtonRound, [] { return p::Button(p::ButtonKind::Round); }},
      {n::kJoystickBase, p::JoystickBase},
      {n::kJoystickKnob, p::JoystickKnob},
      {n::kCrack0, [] { return p::Crack(0); }},
      {n::kCrack1, [] { return p::Crack(1); }},
      {n::kCrack2, [] { return p::Crack(2); }},
      {n::kCrack3, [] { return p::Crack(3); }},
      {n::kBulletHole, p::BulletHole},
      {n::kBadge0, [] { return p::Badge(0); }},
      {n::kBadge1, [] { return p::Badge(1); }},
      {n::kBadge2, [] { return p::Badge(2); }},
      {n::kBadge3, [] { return p::Badge(3); }},
      {n::kBadge4, [] { return p::Badge(4); }},
      {n::kIconShip, p::IconShip},
      {n::kIconAircraft, p::IconAircraft},
      {n::kIconSubmarine, p::IconSubmarine},
      {n::kIconTorpedo, p::IconTorpedo},
      {n::kIconClock, p::IconClock},
      {n::kIconBullets, p::IconBullets},
      {n::kRadarScreen, p::RadarScreen},
      {n::kRadarSweep, p::RadarSweep},
      {n::kSight, p::Sight},
      {n::kHitMark, p::HitMark},
      {n::kPanel, p::Panel},
      {n::kWhite, p::White},
      {n::kSmokePuff, p::SmokePuff},
      {n::kFirePuff, p::FirePuff},
      {n::kSplash, p::Splash},
      {n::kSpark, p::Spark},
  };
  for (const auto& [known, make] : makers) {
    if (known == name) return make();
  }
  return std::nullopt;
}

}  // namespace assets
