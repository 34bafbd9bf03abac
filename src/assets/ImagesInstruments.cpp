// ImagesInstruments: the cockpit's controls and instruments: digit strip, lamps, switches,
// selector, dial, buttons, joystick, radar and gun sight.
#include <array>
#include <numbers>
#include <string>

#include "assets/ImagePainters.h"
#include "content/ImageNames.h"

namespace assets::painters {

namespace {

// Paints each control as a stack of layers on its own fixed-size canvas, from the back (shadow,
// bezel) to the front (symbol, gloss), and returns the canvas as an image. Most shapes are
// functions giving a pixel's signed distance to an edge, negative inside, so std::min joins shapes
// and adding to a radius fattens them. Directions are usually written (sin a, -cos a), which runs
// clockwise from straight up because y points down. The painters share only the constants and
// small helpers here, so they can be called in any order, but the order of fills inside one
// matters.
constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec3 kSteel{0.62f, 0.64f, 0.67f};
const glm::vec3 kDarkSteel{0.28f, 0.29f, 0.31f};

// Captures centre and radius by value, so the returned function stays valid after this call ends.
auto CircleAt(glm::vec2 c, float r) {
  return [=](glm::vec2 p) { return sdf::Circle(p, c, r); };
}

// Raised metal bezel of outer radius r with a sunken groove inside it.
void Bezel(Canvas& canvas, glm::vec2 c, float r, glm::vec3 metal = kSteel) {
  // The shadow goes down first so that the metal covers all but its offset edge.
  DiscShadow(canvas, c, r);
  canvas.Fill(CircleAt(c, r), Metal(c, r, metal));
  // The groove keeps the full radius r for its shading but inverts it. At its top-left edge t is
  // -0.86, so, brushing aside, the factor jumps from about 1.39 on the bezel to 0.61 in the
  // groove, and that step reads as depth.
  canvas.Fill(CircleAt(c, r * 0.86f), Metal(c, r, metal, 0.45f, false));
  canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, r * 0.86f, 1.0f); }, glm::vec4(0, 0, 0, 0.45f));
}

// Seven-segment digit inside the box (x, y, w, h), used when no font is at hand.
void SegmentDigit(Canvas& canvas, int digit, Rect box, glm::vec4 color) {
  // Segments a..g as bits, the usual order: top, top-right, bottom-right, bottom, bottom-left,
  // top-left, middle.
  constexpr std::array<unsigned, 10> kMasks = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const float w = box.x1 - box.x0, h = box.y1 - box.y0;
  const float t = w * 0.09f;
  const glm::vec2 tl{box.x0, box.y0}, tr{box.x1, box.y0}, ml{box.x0, box.y0 + h * 0.5f}, mr{box.x1, box.y0 + h * 0.5f};
  const glm::vec2 bl{box.x0, box.y1}, br{box.x1, box.y1};
  const std::array<std::pair<glm::vec2, glm::vec2>, 7> segments = {
      {{tl, tr}, {tr, mr}, {mr, br}, {bl, br}, {ml, bl}, {tl, ml}, {ml, mr}}};
  for (int s = 0; s < 7; ++s) {
    // Bit s of the mask stands for segments[s], so both lists must keep the same order. The digit
    // must be 0 to 9, as it indexes ten masks unchecked.
    if ((kMasks[static_cast<std::size_t>(digit)] & (1u << s)) == 0) continue;
    const auto [a, b] = segments[static_cast<std::size_t>(s)];
    // Both ends are pulled in by 1.2 times t so that neighbouring strokes do not run into each
    // other at the corners. The strip's 22-pixel box gives t = 1.98 and trims about 2.4 pixels per
    // end.
    const glm::vec2 shrink = glm::normalize(b - a) * t * 1.2f;
    canvas.Line(a + shrink, b - shrink, t, color);
  }
}

}  // namespace

// Row d holds digit d, counted from the top. The row count must not exceed ten: beyond that '0' +
// d is no longer a digit and SegmentDigit has no mask for it.
Image DigitStrip(const Font* font) {
  constexpr int kCellW = 43, kCellH = 51;
  constexpr int kRows = content::image_names::kDigitStripRows;
  Canvas canvas(kCellW, kCellH * kRows);
  const glm::vec3 drum{0.09f, 0.09f, 0.10f};
  // Each row is shaded as one face of a round drum: brightest in the middle, darker to its edges.
  canvas.Generate([&](glm::vec2 p) {
    const float ty = std::fmod(p.y, static_cast<float>(kCellH)) / kCellH;
    // The factor is 1 in the middle of a row and falls to 0.45 at its top and bottom edges;
    // squaring keeps the middle broad and bright.
    const float k = 1.0f - 0.55f * std::pow(2.0f * std::abs(ty - 0.5f), 2.0f);
    return glm::vec4(drum * k, 1.0f);
  });
  const glm::vec4 ink{0.95f, 0.94f, 0.90f, 1.0f};
  for (int d = 0; d < kRows; ++d) {
    const float top = static_cast<float>(d * kCellH);
    const std::string text(1, static_cast<char>('0' + d));
    // No font, an unloaded font and a font lacking this digit all end as nullptr, so the fallback
    // is chosen digit by digit.
    const Glyph* glyph =
        font != nullptr && font->IsLoaded() ? font->FindGlyph(static_cast<char32_t>('0' + d)) : nullptr;
    if (glyph != nullptr) {
      // Centres the visible ink, not the advance width. With ink from x0 = 3 to x1 = 29 the pen
      // goes to 21.5 - 16 = 5.5, leaving equal margins on both sides.
      const float penX = kCellW * 0.5f - (glyph->quad.x0 + glyph->quad.x1) * 0.5f;
      const float baseline = top + kCellH * 0.5f - (glyph->quad.y0 + glyph->quad.y1) * 0.5f;
      // The position passed is the top of the text line, so the ascent is taken off the baseline
      // found above.
      PaintText(canvas, *font, text, {penX, baseline - font->Ascent()}, ink);
    } else {
      SegmentDigit(canvas, d, Rect{kCellW * 0.5f - 11.0f, top + 8.0f, kCellW * 0.5f + 11.0f, top + kCellH - 8.0f}, ink);
    }
  }
  return canvas.ToImage();
}

Image DrumWindow() {
  constexpr int kW = 64, kH = 124;
  Canvas canvas(kW, kH);
  const glm::vec2 half(0.5f * content::image_names::kDrumWindowWidth * kW,
                       0.5f * content::image_names::kDrumWindowHeight * kH);
  const glm::vec2 c(0.5f * kW, 0.5f * kH + content::image_names::kDrumWindowDrop * kH);
  // This one distance function cuts the hole and places the rim, lip and shadow, so they stay
  // aligned if the window's size or position changes.
  const auto window = [=](glm::vec2 p) { return sdf::RoundBox(p, c, half, 5.0f); };
  // The plate: dark gunmetal, lighter toward the top, seamless from tile to tile, with the window cut.
  canvas.Generate([&](glm::vec2 p) {
    const float t = p.y / kH;
    // Turns distance into a one-pixel soft edge: half a pixel inside gives 1, the edge itself 0.5,
    // half a pixel outside 0. Alpha is the complement, so the window ends up transparent.
    const float open = std::clamp(0.5f - window(p), 0.0f, 1.0f);
    return glm::vec4(glm::mix(glm::vec3(0.24f, 0.25f, 0.28f), glm::vec3(0.12f, 0.13f, 0.15f), t), 1.0f - open);
  });
  // A bevel round the window: a dark rim, a bright lower lip and a shadow falling from the top.
  canvas.Fill([=](glm::vec2 p) { return std::abs(window(p) + 1.5f) - 1.5f; }, glm::vec4(0.02f, 0.02f, 0.03f, 1.0f));
  // The band lies 0.2 to 1.8 pixels outside the window; c.y - p.y is negative only below the
  // centre, which keeps the lip to the lower half.
  canvas.Fill([=](glm::vec2 p) { return sdf::Intersect(std::abs(window(p) - 1.0f) - 0.8f, c.y - p.y); },
              glm::vec4(0.55f, 0.57f, 0.6f, 0.9f));
  canvas.Fill([=](glm::vec2 p) { return sdf::Intersect(window(p), p.y - (c.y - half.y + 7.0f)); },
              [=](glm::vec2 p) {
                // Runs from 0 at the window's top edge to 1 seven pixels lower, where the shadow
                // has faded out; halfway down its alpha is 0.275.
                const float t = (p.y - (c.y - half.y)) / 7.0f;
                return glm::vec4(0.0f, 0.0f, 0.0f, 0.55f * (1.0f - t));
              });
  return canvas.ToImage();
}

Image Lamp(bool green) {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 58.0f);
  const glm::vec3 bright = green ? glm::vec3(0.70f, 1.0f, 0.60f) : glm::vec3(1.0f, 0.55f, 0.45f);
  const glm::vec3 deep = green ? glm::vec3(0.02f, 0.38f, 0.08f) : glm::vec3(0.50f, 0.02f, 0.02f);
  // The lens is smaller than the bezel's groove (58 * 0.86, about 49.9), so a sunken ring nearly 4
  // pixels wide stays visible around it.
  canvas.Fill(CircleAt(c, 46.0f), Dome(c, 46.0f, bright, deep));
  canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, 46.0f, 1.2f); }, glm::vec4(0, 0, 0, 0.5f));
  Highlight(canvas, c, 46.0f);
  return canvas.ToImage();
}

Image Switch(bool on) {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 56.0f, kDarkSteel * 1.4f);
  // Hexagonal nut.
  std::vector<glm::vec2> hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at the very top and bottom and flat sides at left and
    // right.
    const float a = kPi / 3.0f * static_cast<float>(i) + kPi / 6.0f;
    hex.push_back(c + 26.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, hex); }, Metal(c, 26.0f, kSteel, 0.6f));
  // Lever, up when on and down when off, with a coloured tip.
  const glm::vec2 tip = c + glm::vec2(0.0f, on ? -40.0f : 40.0f);
  // Subtracting (3, 4) from the sample point moves the shape by (3, 4), so the shadow falls right
  // and down. It is also a pixel wider than the lever.
  canvas.Fill([=](glm::vec2 p) { return sdf::Segment(p + glm::vec2(-3, -4), c, tip, 8.0f); }, glm::vec4(0, 0, 0, 0.4f),
              4.0f);
  canvas.Fill([=](glm::vec2 p) { return sdf::Segment(p, c, tip, 7.0f); },
              [=](glm::vec2 p) {
                // Goes from -1 at the lever's left edge to 1 at its right, taking the brightness
                // from 1.2 down to 0.5 so that the bar looks round.
                const float across = (p.x - c.x) / 7.0f;
                return glm::vec4(glm::vec3(0.85f - 0.35f * across) * glm::vec3(0.95f, 0.96f, 1.0f), 1.0f);
              });
  const glm::vec3 tipBright = on ? glm::vec3(0.55f, 1.0f, 0.55f) : glm::vec3(0.95f, 0.45f, 0.40f);
  const glm::vec3 tipDeep = on ? glm::vec3(0.05f, 0.45f, 0.10f) : glm::vec3(0.40f, 0.05f, 0.04f);
  canvas.Fill(CircleAt(tip, 13.0f), Dome(tip, 13.0f, tipBright, tipDeep));
  Highlight(canvas, tip, 13.0f, 0.5f);
  return canvas.ToImage();
}

Image Selector() {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  DiscShadow(canvas, c, 56.0f);
  // Knurled rim: a radius that ripples round the knob.
  canvas.Fill(
      [=](glm::vec2 p) {
        const glm::vec2 d = p - c;
        // The radius swings between 51.8 and 56.2, one ridge every 15 degrees. The ripple count
        // must be whole, or a seam would show where atan2 jumps from pi to -pi.
        return glm::length(d) - (54.0f + 2.2f * std::cos(24.0f * std::atan2(d.y, d.x)));
      },
      Metal(c, 56.0f, kDarkSteel, 0.5f));
  canvas.Fill(CircleAt(c, 42.0f), Metal(c, 42.0f, kSteel * 0.9f, 0.5f));
  canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, 42.0f, 1.0f); }, glm::vec4(0, 0, 0, 0.5f));
  // Pointer, straight up.
  const glm::vec2 tip = c + glm::vec2(0.0f, -36.0f);
  canvas.Fill([=](glm::vec2 p) { return sdf::Segment(p, c + glm::vec2(0.0f, -6.0f), tip, 4.0f); },
              glm::vec4(1.0f, 0.88f, 0.35f, 1.0f));
  canvas.Fill(CircleAt(tip, 6.0f), glm::vec4(1.0f, 0.88f, 0.35f, 1.0f));
  // Drawn last because its radius of 8 hides the pointer's inner end, which starts 6 pixels above
  // the centre.
  canvas.Fill(CircleAt(c, 8.0f), Dome(c, 8.0f, kSteel * 1.3f, kDarkSteel));
  return canvas.ToImage();
}

Image Dial(const Font* font) {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 126.0f);
  canvas.Fill(CircleAt(c, 106.0f), [=](glm::vec2 p) {
    const float t = glm::length(p - c) / 106.0f;
    return glm::vec4(glm::mix(glm::vec3(0.13f, 0.14f, 0.15f), glm::vec3(0.05f, 0.05f, 0.06f), t), 1.0f);
  });
  // Scale over 270 degrees, 0 at the lower left, 10 at the lower right; the last quarter in red.
  const float start = -0.75f * kPi, end = 0.75f * kPi;
  // The red band begins 1.2 pi into a scale 1.5 pi long, which is value 8 of 10. It is painted
  // before the marks so that they stay visible across it.
  canvas.Fill([=](glm::vec2 p) { return Arc(p, c, 92.0f, 3.0f, 0.45f * kPi, end); },
              glm::vec4(0.85f, 0.12f, 0.08f, 1.0f));
  const glm::vec4 mark{0.92f, 0.92f, 0.88f, 1.0f};
  for (int i = 0; i <= 50; ++i) {
    // Marks are 5.4 degrees apart and worth 0.2 each. Mark 25 has angle 0, so the fifth label
    // stands straight up.
    const float a = start + (end - start) * static_cast<float>(i) / 50.0f;
    const glm::vec2 dir(std::sin(a), -std::cos(a));
    const bool major = i % 5 == 0;
    const float inner = major ? 82.0f : 90.0f;
    canvas.Line(c + dir * inner, c + dir * 100.0f, major ? 2.0f : 0.9f, mark);
    if (major && font != nullptr && font->IsLoaded()) {
      const std::string label = std::to_string(i / 5);
      const glm::vec2 size = font->Measure(label);
      // Subtracting half the measured size centres the label on a circle of radius 66, clear of
      // the long marks that start at 82.
      const glm::vec2 at = c + dir * 66.0f - size * 0.5f;
      PaintText(canvas, *font, label, at, mark);
    }
  }
  canvas.Fill(CircleAt(c, 14.0f), Dome(c, 14.0f, kSteel * 1.3f, kDarkSteel));
  Highlight(canvas, c, 106.0f, 0.12f);
  return canvas.ToImage();
}

Image Button(ButtonKind kind) {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 60.0f);
  const float r = 48.0f;
  // These greys are what a Round button keeps, since only the other two kinds replace them.
  glm::vec3 bright{0.85f}, deep{0.3f};
  if (kind == ButtonKind::Fire) {
    bright = {1.0f, 0.45f, 0.38f};
    deep = {0.45f, 0.03f, 0.02f};
  } else if (kind == ButtonKind::Torpedo) {
    bright = {0.45f, 0.75f, 0.95f};
    deep = {0.03f, 0.18f, 0.35f};
  }
  canvas.Fill(CircleAt(c, r), Dome(c, r, bright, deep));
  canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, r, 1.2f); }, glm::vec4(0, 0, 0, 0.5f));
  const glm::vec4 symbol{1.0f, 1.0f, 1.0f, 0.92f};
  if (kind == ButtonKind::Fire) {
    canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, 20.0f, 2.5f); }, symbol);
    canvas.Fill(
        [=](glm::vec2 p) {
          // The bars run from 10 to 30 pixels out, crossing the ring at 20 and leaving a gap
          // around the centre dot.
          const float v = std::min(sdf::Segment(p, c + glm::vec2(0, -30), c + glm::vec2(0, -10), 2.5f),
                                   sdf::Segment(p, c + glm::vec2(0, 10), c + glm::vec2(0, 30), 2.5f));
          const float h = std::min(sdf::Segment(p, c + glm::vec2(-30, 0), c + glm::vec2(-10, 0), 2.5f),
                                   sdf::Segment(p, c + glm::vec2(10, 0), c + glm::vec2(30, 0), 2.5f));
          return std::min(std::min(v, h), sdf::Circle(p, c, 3.5f));
        },
        symbol);
  } else if (kind == ButtonKind::Torpedo) {
    // The fins mirror each other about the axis. Their front corners lie inside the body, so the
    // union below has no gap, while the rear corners reach past its rounded tail at -29. The nose
    // points right.
    const std::array<glm::vec2, 3> upperFin{c + glm::vec2(-26, 0), c + glm::vec2(-34, -10), c + glm::vec2(-20, -2)};
    const std::array<glm::vec2, 3> lowerFin{c + glm::vec2(-26, 0), c + glm::vec2(-34, 10), c + glm::vec2(-20, 2)};
    canvas.Fill(
        [=](glm::vec2 p) {
          const float body = sdf::Segment(p, c + glm::vec2(-22, 0), c + glm::vec2(22, 0), 7.0f);
          return std::min({body, sdf::Polygon(p, upperFin), sdf::Polygon(p, lowerFin)});
        },
        symbol);
  } else {
    canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, 30.0f, 1.0f); }, glm::vec4(1, 1, 1, 0.2f));
  }
  Highlight(canvas, c, r);
  return canvas.ToImage();
}

Image JoystickBase() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 124.0f, kDarkSteel * 1.5f);
  canvas.Fill(CircleAt(c, 104.0f), [=](glm::vec2 p) {
    // The dish is darkest in the centre and lighter toward the rim, the reverse of the dial's
    // face, which makes it look hollow.
    const float t = glm::length(p - c) / 104.0f;
    return glm::vec4(glm::mix(glm::vec3(0.10f), glm::vec3(0.2f, 0.21f, 0.22f), t), 1.0f);
  });
  for (float r : {52.0f, 80.0f}) {
    canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, r, 1.0f); }, glm::vec4(1, 1, 1, 0.12f));
  }
  // Arrows toward the four directions the stick moves.
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    // The index gives up, right, down, left. The side vector is dir turned a quarter, so for
    // right, (1, 0), it is (0, -1): the tip lies at (100, 0) and the base corners at (86, -11) and
    // (86, 11), relative to the centre.
    const glm::vec2 dir(std::sin(a), -std::cos(a)), side(dir.y, -dir.x);
    const std::array<glm::vec2, 3> arrow{c + dir * 100.0f, c + dir * 86.0f + side * 11.0f,
                                         c + dir * 86.0f - side * 11.0f};
    canvas.Fill([=](glm::vec2 p) { return sdf::Polygon(p, arrow); }, glm::vec4(0.85f, 0.86f, 0.88f, 0.85f));
  }
  canvas.Fill(CircleAt(c, 30.0f), glm::vec4(0.04f, 0.04f, 0.05f, 1.0f), 3.0f);
  return canvas.ToImage();
}

Image JoystickKnob() {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  DiscShadow(canvas, c, 58.0f);
  canvas.Fill(CircleAt(c, 58.0f), Metal(c, 58.0f, kDarkSteel, 0.5f));
  // The dome stops 8 pixels short of the metal disc, which remains as a rim.
  canvas.Fill(CircleAt(c, 50.0f), Dome(c, 50.0f, glm::vec3(0.62f, 0.62f, 0.66f), glm::vec3(0.06f, 0.06f, 0.07f)));
  Highlight(canvas, c, 50.0f, 0.45f);
  return canvas.ToImage();
}

Image RadarScreen() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  Bezel(canvas, c, 127.0f, kDarkSteel * 1.4f);
  // RadarSweep uses the same image size and radius, so the two line up when overlaid; change them
  // together.
  const float r = 108.0f;
  canvas.Fill(CircleAt(c, r), [=](glm::vec2 p) {
    const float t = glm::length(p - c) / r;
    // Every third pixel row keeps full brightness and the two between drop to 0.92, giving faint
    // scan lines.
    const float scan = 0.92f + 0.08f * static_cast<float>(static_cast<int>(p.y) % 3 == 0);
    return glm::vec4(glm::mix(glm::vec3(0.05f, 0.30f, 0.10f), glm::vec3(0.01f, 0.09f, 0.03f), t) * scan, 1.0f);
  });
  const glm::vec4 line{0.3f, 1.0f, 0.45f, 0.45f};
  // The rings fall at radii 36, 72 and 106; the last is pulled in 2 pixels to stay on the glass.
  for (float ring : {r / 3.0f, 2.0f * r / 3.0f, r - 2.0f}) {
    canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, ring, 0.6f); }, line);
  }
  canvas.Fill(
      [=](glm::vec2 p) {
        const float h = sdf::Segment(p, c - glm::vec2(r, 0), c + glm::vec2(r, 0), 0.5f);
        const float v = sdf::Segment(p, c - glm::vec2(0, r), c + glm::vec2(0, r), 0.5f);
        // Joining both lines into one shape blends the translucent colour once where they cross,
        // avoiding a brighter dot there.
        return std::min(h, v);
      },
      glm::vec4(line.r, line.g, line.b, 0.3f));
  for (int i = 0; i < 36; ++i) {
    const float a = kPi * 2.0f * static_cast<float>(i) / 36.0f;
    const glm::vec2 dir(std::sin(a), -std::cos(a));
    // Ticks come every 10 degrees, with a longer one every 30.
    const float inner = i % 3 == 0 ? r - 10.0f : r - 5.0f;
    canvas.Line(c + dir * inner, c + dir * (r - 1.0f), 0.6f, line);
  }
  return canvas.ToImage();
}

Image RadarSweep() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  const float r = 108.0f;
  const glm::vec3 green{0.35f, 1.0f, 0.5f};
  canvas.Fill(CircleAt(c, r), [=](glm::vec2 p) {
    const glm::vec2 d = p - c;
    // Angle behind the leading edge (straight up), going anticlockwise on screen.
    float behind = -std::atan2(d.x, -d.y);
    // Brings the angle into 0 to 2 pi. Without it, points just clockwise of the edge would have
    // small negative values and be painted at full strength instead of last in the trail.
    if (behind < 0.0f) behind += 2.0f * kPi;
    const float t = glm::clamp(1.0f - behind / (0.5f * kPi), 0.0f, 1.0f);
    // The trail covers a quarter turn and fades with the square: 45 degrees behind, t is 0.5 and
    // alpha 0.15.
    return glm::vec4(green, 0.6f * t * t);
  });
  canvas.Line(c, c + glm::vec2(0.0f, -r), 1.2f, glm::vec4(green, 1.0f));
  return canvas.ToImage();
}

Image Sight() {
  Canvas canvas(128, 128);
  const glm::vec2 c = canvas.Center();
  // Builds the whole sight with each stroke fattened by grow, so the outline and the white shape
  // come from the same geometry and cannot drift apart.
  auto shape = [=](float grow) {
    return [=](glm::vec2 p) {
      float d = sdf::Ring(p, c, 30.0f, 1.5f + grow);
      for (int i = 0; i < 4; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i);
        const glm::vec2 dir(std::sin(a), -std::cos(a));
        d = std::min(d, sdf::Segment(p, c + dir * 10.0f, c + dir * 22.0f, 1.5f + grow));
        d = std::min(d, sdf::Segment(p, c + dir * 36.0f, c + dir * 54.0f, 2.0f + grow));
      }
      return std::min(d, sdf::Circle(p, c, 2.5f + grow));
    };
  };
  // The outline must come first: the white shape then covers its middle and leaves a dark margin
  // of about 1.5 pixels.
  canvas.Fill(shape(1.5f), glm::vec4(0, 0, 0, 0.45f), 1.5f);  // dark outline for bright skies
  canvas.Fill(shape(0.0f), glm::vec4(1.0f));
  return canvas.ToImage();
}

// Four short strokes on the diagonals, open in the middle: white, outlined for bright skies.
Image HitMark() {
  Canvas canvas(96, 96);
  const glm::vec2 c = canvas.Center();
  auto shape = [=](float grow) {
    return [=](glm::vec2 p) {
      // Starts beyond any real distance so that the first stroke always replaces it.
      float d = 1e9f;
      for (int i = 0; i < 4; ++i) {
        // The quarter-pi offset turns the strokes onto the diagonals, at 45, 135, 225 and 315
        // degrees.
        const float a = kPi * (0.25f + 0.5f * static_cast<float>(i));
        const glm::vec2 dir(std::sin(a), -std::cos(a));
        d = std::min(d, sdf::Segment(p, c + dir * 16.0f, c + dir * 38.0f, 3.0f + grow));
      }
      return d;
    };
  };
  canvas.Fill(shape(2.0f), glm::vec4(0, 0, 0, 0.5f), 1.5f);
  canvas.Fill(shape(0.0f), glm::vec4(1.0f));
  return canvas.ToImage();
}

}  // namespace assets::painters
