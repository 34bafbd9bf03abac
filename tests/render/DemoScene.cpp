/*
 * Builds a small sea battle in code and keeps it moving, in a quiet and a busy size. Register
 * files two builders under the scene names, and both run Build with a different flag, which sets
 * how many drums, ships, aircraft, bombs, bullets and icons are made. Build starts with the
 * camera, since the cockpit, gun, drums and sight hang from it, and ends with the canvas. Small
 * components then move things each frame, from the frame's length or the time since the start.
 * Nothing here draws random numbers, so layout and paths follow from the loop indices and the
 * clock.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"

namespace render_demo {

namespace {

namespace in = content::image_names;
namespace mn = content::mesh_names;

// Scrolls the sea's wave texture and normal map.
class SeaScroll final : public eng::Component {
 public:
  // Must be set before the first frame, as OnFrame uses it unchecked. It has to be the same
  // material the sea's mesh holds, or the scrolling would not show.
  eng::MaterialRef material;
  void OnFrame() override {
    // Offsets come from the total time rather than being added up, so they do not depend on the
    // frame rate. The two maps slide at different rates and opposite ways in x: after 100 s they
    // stand at (1.0, 1.8) and (-1.5, 2.5).
    const float t = static_cast<float>(timeSinceStart());
    material->SetOffset("_MainTex", {t * 0.010f, t * 0.018f});
    material->SetOffset("_BumpMap", {-t * 0.015f, t * 0.025f});
  }
};

// Sails along x between two limits, turning back at each.
class Cruise final : public eng::Component {
 public:
  // The sign is the direction of travel, and OnFrame flips it at the limits. Whoever adds this
  // component must give the object a matching heading, since it is set here only on a turn.
  float speed = 1.0f;
  float limit = 30.0f;
  void OnFrame() override {
    glm::vec3 p = object().position();
    p.x += speed * deltaTime();
    if (std::fabs(p.x) > limit) {
      speed = -speed;
      // Yaw 90 faces +x and -90 faces -x, so the bow follows the new sign of speed.
      object().SetLocalEuler({0.0f, speed > 0 ? 90.0f : -90.0f, 0.0f});
    }
    object().SetPosition(p);
  }
};

// Turns about its own x axis: a digit drum rolling, a propeller.
class Spin final : public eng::Component {
 public:
  float degreesPerSecond = 36.0f;
  void OnFrame() override { object().Rotate({degreesPerSecond * deltaTime(), 0.0f, 0.0f}); }
};

// Circles round a centre at a height.
class Orbit final : public eng::Component {
 public:
  glm::vec3 center{0.0f, 9.0f, 40.0f};
  float radius = 18.0f;
  float phase = 0.0f;
  float rate = 0.25f;  // radians per second
  void OnFrame() override {
    const float a = phase + rate * static_cast<float>(timeSinceStart());
    // A flattened ring: with the default radius x swings 18 either way and z 7.2, while the height
    // bobs by 0.8 twice a lap. At 0.25 radians per second a lap takes about 25 s.
    object().SetPosition(center +
                         glm::vec3(std::cos(a) * radius, std::sin(a * 2.0f) * 0.8f, std::sin(a) * radius * 0.4f));
    // The direction of travel along the ring, from the derivative of x and z. The shared factor of
    // radius and rate is left out because atan2 needs just the ratio, which holds while both are
    // positive. At a = 0 it is (0, 0, 0.4), a yaw of 0, with the plane at its far +x end.
    const glm::vec3 heading(-std::sin(a), 0.0f, std::cos(a) * 0.4f);
    object().SetLocalEuler({0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 20.0f});
  }
};

// Falls and starts again from the top.
class Drop final : public eng::Component {
 public:
  float top = 8.0f;
  float speed = 2.5f;
  void OnFrame() override {
    glm::vec3 p = object().position();
    p.y -= speed * deltaTime();
    // Goes back to exactly top, dropping the overshoot below zero; x and z stay. From 8 at speed
    // 2.5 a fall takes 3.2 s.
    if (p.y < 0.0f) p.y = top;
    object().SetPosition(p);
  }
};

// Makes a new material on each call. Objects share one by passing the same reference, so a later
// change to it reaches them all.
eng::MaterialRef Paint(const std::string& texture, glm::vec4 color = glm::vec4(1.0f)) {
  return std::make_shared<eng::Material>(texture, color);
}

// Place and angles are local to the parent, and so are world values when there is none.
eng::Object& MeshObject(eng::World& w, const std::string& name, std::string_view mesh, eng::MaterialRef m, glm::vec3 at,
                        glm::vec3 euler = glm::vec3(0.0f), eng::Object* parent = nullptr) {
  eng::Object& o = w.Create(name, parent);
  o.Add<eng::MeshRenderer>(std::string(mesh), std::move(m));
  o.SetLocalPosition(at);
  o.SetLocalEuler(euler);
  return o;
}

// Hangs the emitter on its parent, so that it travels with a moving ship or plane. The returned
// component still has its default settings, for Smoke, Fire or Bubbles to fill in.
eng::Particles& Emitter(eng::World& w, eng::Object& parent, glm::vec3 at, std::string_view texture) {
  eng::Object& o = w.Create("Efecto", &parent);
  o.SetLocalPosition(at);
  auto& p = o.Add<eng::Particles>();
  p.texture = std::string(texture);
  return p;
}

// About 14 x 3.5 = 49 puffs are alive at once for each emitter. The end colour has zero alpha, so
// a puff fades away instead of vanishing at the end of its life.
void Smoke(eng::Particles& p) {
  p.emissionRate = 14;
  p.startLifetime = 3.5f;
  p.startSpeed = 1.2f;
  p.startSize = 0.8f;
  p.endSize = 3.5f;
  p.spread = 0.35f;
  p.gravity = {0.4f, 0.15f, 0.0f};
  p.startColor = {0.25f, 0.24f, 0.23f, 0.75f};
  p.endColor = {0.5f, 0.5f, 0.52f, 0.0f};
}

void Fire(eng::Particles& p) {
  // Additive light builds up where puffs overlap, which makes the heart of the fire brightest.
  p.blend = eng::Blend::Additive;
  p.emissionRate = 30;
  p.startLifetime = 0.7f;
  p.startSpeed = 1.3f;
  p.startSize = 0.9f;
  p.endSize = 0.3f;
  p.spread = 0.4f;
  p.startColor = {1.0f, 0.75f, 0.3f, 0.95f};
  p.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
}

void Splash(eng::Particles& p) {
  p.emissionRate = 40;
  p.startLifetime = 1.1f;
  p.startSpeed = 4.0f;
  p.startSize = 0.35f;
  p.endSize = 0.9f;
  p.spread = 0.3f;
  // A drop thrown straight up at 4 against a pull of 7 is back at its starting height after about
  // 1.14 s, so the lifetime of 1.1 ends it just as it lands.
  p.gravity = {0.0f, -7.0f, 0.0f};
  p.startColor = {0.95f, 0.97f, 1.0f, 0.9f};
  p.endColor = {0.85f, 0.9f, 0.95f, 0.0f};
}

void Bubbles(eng::Particles& p) {
  p.emissionRate = 12;
  p.startLifetime = 1.5f;
  p.startSpeed = 0.4f;
  p.startSize = 0.12f;
  p.endSize = 0.25f;
  p.spread = 0.6f;
  p.startColor = {0.9f, 0.95f, 1.0f, 0.8f};
  p.endColor = {0.9f, 0.95f, 1.0f, 0.0f};
}

eng::Object& UiBox(eng::World& w, const std::string& name, eng::Object& parent, glm::vec2 size, glm::vec2 anchor,
                   glm::vec2 at) {
  eng::Object& o = w.Create(name, &parent);
  auto& r = o.Add<eng::RectBox>(size);
  // The anchor is a fraction of the parent, (0, 0) at bottom left and (1, 1) at top right, and the
  // position is an offset from it. Anchor (1, 1) with (-90, -80) is 90 left of and 80 below the
  // top right corner.
  r.anchor = anchor;
  r.SetAnchoredPosition(at);
  return o;
}

eng::UiImage& Image(eng::Object& o, std::string_view sprite, glm::vec4 color = glm::vec4(1.0f)) {
  auto& img = o.Add<eng::UiImage>();
  // An empty name leaves the image without a sprite, as a plain box of its colour; the red patch
  // uses this.
  if (!sprite.empty()) img.sprite = eng::MakeSprite(std::string(sprite));
  img.color = color;
  return img;
}

eng::UiText& Label(eng::Object& o, const std::string& text, float size, glm::vec4 color,
                   eng::TextAlign align = eng::TextAlign::Center) {
  auto& t = o.Add<eng::UiText>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.align = align;
  return t;
}

void BuildCanvas(eng::World& w, bool busy) {
  eng::Object& root = w.Create("CanvasPlayGame");
  root.Add<eng::Canvas>().order = 1;
  // The root has the reference size, so sizes and offsets below are in reference units, not window
  // pixels.
  root.Add<eng::RectBox>(eng::kReferenceSize);

  eng::Object& label = UiBox(w, kLabel, root, {900, 60}, {0, 1}, {640, -60});
  Label(label, "Target Distance        123 Mi  15.0 Nu", 34, {0.55f, 1.0f, 0.6f, 1.0f}, eng::TextAlign::Left);

  eng::Object& clock = UiBox(w, "ImgReloj", root, {96, 96}, {1, 1}, {-90, -80});
  Image(clock, in::kIconClock, {1.0f, 0.9f, 0.5f, 1.0f});
  eng::Object& time = UiBox(w, "TextoTiempo", root, {220, 80}, {1, 1}, {-250, -80});
  Label(time, "0035", 64, {1, 1, 1, 1});

  eng::Object& red = UiBox(w, kRedPatch, root, {120, 80}, {0, 0}, {1700, 140});
  Image(red, "", {1.0f, 0.0f, 0.0f, 1.0f}).raycastTarget = false;

  eng::Object& fire = UiBox(w, kFireButton, root, {220, 220}, {1, 0}, {-200, 320});
  Image(fire, in::kButtonFire);
  fire.Add<eng::UiButton>();
  eng::Object& torpedo = UiBox(w, kTorpedoButton, root, {170, 170}, {1, 0}, {-420, 170});
  Image(torpedo, in::kButtonTorpedo);
  torpedo.Add<eng::UiButton>();
  eng::Object& menu = UiBox(w, kSettingsButton, root, {110, 110}, {0, 1}, {80, -80});
  Image(menu, in::kButtonRound);
  menu.Add<eng::UiButton>();
  eng::Object& menuText = UiBox(w, "TextoMenu", menu, {110, 110}, {0.5f, 0.5f}, {0, 0});
  Label(menuText, "II", 44, {0.1f, 0.1f, 0.1f, 1.0f});

  eng::Object& stick = UiBox(w, kJoystick, root, {300, 300}, {0, 0}, {250, 250});
  Image(stick, in::kJoystickBase);
  eng::Object& knob = UiBox(w, "Knob", stick, {130, 130}, {0.5f, 0.5f}, {0, 0});
  // The knob lies on top of the base; not being a touch target, it lets touches through to the
  // base, which carries the Joystick.
  Image(knob, in::kJoystickKnob).raycastTarget = false;
  auto& joystick = stick.Add<eng::Joystick>();
  joystick.knob = &knob;
  joystick.range = 100;

  eng::Object& radar = UiBox(w, "Radar", root, {300, 300}, {0.5f, 0}, {0, 170});
  Image(radar, in::kRadarScreen).raycastTarget = false;
  eng::Object& sweep = UiBox(w, "Barrido", radar, {300, 300}, {0.5f, 0.5f}, {0, 0});
  Image(sweep, in::kRadarSweep).raycastTarget = false;
  sweep.SetLocalEuler({0, 0, 35});
  eng::Object& selector = UiBox(w, "btnSelector", root, {120, 120}, {1, 1}, {-90, -230});
  Image(selector, in::kSelector);
  selector.SetLocalEuler({0, 0, 318});

  eng::Object& crack = UiBox(w, "Grieta", root, {700, 500}, {0.5f, 0.5f}, {-420, 120});
  Image(crack, in::kCrack1).raycastTarget = false;

  const int icons = busy ? 24 : 4;
  for (int i = 0; i < icons; ++i) {
    eng::Object& icon =
        UiBox(w, "Icono", root, {64, 64}, {0, 1},
              {90.0f + 72.0f * static_cast<float>(i % 12), -180.0f - 72.0f * static_cast<float>(i / 12)});
    Image(icon, i % 2 ? in::kIconShip : in::kIconAircraft, {0.8f, 1.0f, 0.8f, 1.0f});
    if (busy) {
      eng::Object& count = UiBox(w, "Cuenta", icon, {64, 30}, {0.5f, 0.0f}, {0, -18});
      Label(count, std::to_string(i), 24, {1, 1, 1, 1});
    }
  }

  // A world-space sign sliding in: the canvas root scaled so one world unit is 50 pixels.
  eng::Object& sign = w.Create("CanvasCartel");
  sign.Add<eng::Canvas>().order = 2;
  sign.SetLocalScale(glm::vec3(0.02f));
  eng::Object& badge = UiBox(w, "cartelNew", sign, {200, 200}, {0.5f, 0.5f}, {0, 0});
  Image(badge, in::kBadge2);
  // A place in the world, not on the canvas: at a scale of 0.02, the step of (5, 2) is 250 and 100
  // canvas units, and the badge of 200 is 4 units wide.
  badge.SetPosition(sign.position() + glm::vec3(5.0f, 2.0f, 0.0f));
}

}  // namespace

void Build(eng::World& w, bool busy) {
  // The gun station: the aiming body with the camera, the cockpit, the gun and the drums.
  eng::Object& body = w.Create("Cuerpo");
  body.SetLocalPosition({0.0f, 1.6f, 0.0f});
  eng::Object& cam = w.Create("Camara", &body);
  auto& camera = cam.Add<eng::Camera>();
  camera.fieldOfView = 60.0f;
  camera.nearPlane = 0.1f;
  camera.farPlane = 400.0f;
  MeshObject(w, "Cabina", mn::kCockpit, Paint(std::string(in::kWhite)), {0, 0, 0}, {0, 0, 0}, &cam);
  MeshObject(w, "Arma", mn::kGun, Paint(std::string(in::kWhite)), {0.0f, -0.42f, 0.35f}, {-4, 0, 0}, &cam);
  const int drums = busy ? 16 : 4;
  auto digits = Paint(std::string(in::kDigitStrip), {1.0f, 0.95f, 0.8f, 1.0f});
  for (int i = 0; i < drums; ++i) {
    // Drums stand in banks of eight, the second moved 0.9 to the right: drum 7 is at -0.326 and
    // drum 8 at 0.28. The quiet scene has just the first four.
    const float x = -0.62f + 0.042f * static_cast<float>(i % 8) + (i >= 8 ? 0.9f : 0.0f);
    eng::Object& d =
        MeshObject(w, "dijito", mn::kDrum, digits, {x, -0.385f, 0.85f}, {36.0f * static_cast<float>(i), 0, 0}, &cam);
    d.SetLocalScale(glm::vec3(0.06f));
    // Three rates by turns, 36, 72 and 108 degrees per second, so neighbouring drums do not roll
    // in step. All share one digits material and differ by their starting angle.
    d.Add<Spin>().degreesPerSecond = -36.0f * static_cast<float>(1 + i % 3);
  }

  // The sea, three times the plane's size so its edge sinks into the fog.
  auto sea = Paint(std::string(in::kSeaWaves), {0.55f, 0.75f, 0.85f, 1.0f});
  sea->normalMap = std::string(in::kSeaNormal);
  // Three repeats over a plane scaled by three keep the waves at their unscaled size.
  sea->tiling = glm::vec2(3.0f);
  eng::Object& seaObject = MeshObject(w, "Mar", mn::kSeaPlane, sea, {0, 0, 60});
  seaObject.SetLocalScale({3.0f, 1.0f, 3.0f});
  seaObject.Add<SeaScroll>().material = sea;

  const auto white = [] { return Paint(std::string(in::kWhite)); };
  const int ships = busy ? 5 : 2;
  for (int i = 0; i < ships; ++i) {
    const bool a = i % 2 == 0;
    const float z = 16.0f + 7.0f * static_cast<float>(i);
    // Three lanes at x = -6, 2 and 10, by the index modulo 3. All lie inside the smallest cruise
    // limit of 14, so no ship starts beyond its turning point.
    const float x = (i % 3 - 1) * 8.0f + 2.0f;
    // The first ship alone gets the name kShip, so a search by that name has one answer.
    eng::Object& ship = MeshObject(w, i == 0 ? kShip : "BarcoB", a ? mn::kShipA : mn::kShipB, white(), {x, 0, z},
                                   {0, i % 2 ? -90.0f : 90.0f, 0});
    auto& cruise = ship.Add<Cruise>();
    // Odd ships sail towards -x and even ones towards +x, in step with the yaw of -90 or 90 given
    // above; change both together or a ship sails stern first until it turns.
    cruise.speed = (i % 2 ? -1.0f : 1.0f) * (0.8f + 0.2f * static_cast<float>(i));
    cruise.limit = 14.0f + static_cast<float>(i) * 3.0f;
    if (i == 1 || busy) {
      Smoke(Emitter(w, ship, {0.0f, 2.5f, -1.0f}, in::kSmokePuff));
      Fire(Emitter(w, ship, {0.0f, 1.6f, -1.0f}, in::kFirePuff));
    }
  }
  eng::Object& sub = MeshObject(w, "Submarino", mn::kSubmarine, white(), {-4.0f, -0.25f, 12.0f}, {0, 70, 0});
  Bubbles(Emitter(w, sub, {0.0f, 0.0f, -4.5f}, in::kSmokePuff));

  const int planes = busy ? 3 : 1;
  for (int i = 0; i < planes; ++i) {
    eng::Object& plane = MeshObject(w, "Avion", mn::kAircraft, white(), {0, 9, 40});
    auto& orbit = plane.Add<Orbit>();
    // 2.1 radians is about 120 degrees, which spreads three planes round the ring. Their heights
    // are 7, 9 and 11, and the place given to MeshObject lasts until the first OnFrame.
    orbit.phase = 2.1f * static_cast<float>(i);
    orbit.center.y = 7.0f + 2.0f * static_cast<float>(i);
    if (busy) Smoke(Emitter(w, plane, {0.0f, 0.0f, -1.5f}, in::kSmokePuff));
  }
  const int bombs = busy ? 4 : 1;
  for (int i = 0; i < bombs; ++i) {
    eng::Object& bomb =
        MeshObject(w, "Bomba", mn::kBomb, white(),
                   {3.0f - 2.5f * static_cast<float>(i), 6.0f, 14.0f + 2.0f * static_cast<float>(i)}, {90, 0, 0});
    // All bombs start at 6 and first land together after 2.4 s. They then restart from 6, 7, 8 and
    // 9, so later falls drift apart.
    bomb.Add<Drop>().top = 6.0f + static_cast<float>(i);
  }
  eng::Object& enemyTorpedo =
      MeshObject(w, "TorpedoEnemigo", mn::kEnemyTorpedo, white(), {1.5f, -0.05f, 8.0f}, {0, 190, 0});
  Bubbles(Emitter(w, enemyTorpedo, {0, 0.05f, 0.7f}, in::kSmokePuff));
  eng::Object& torpedo = MeshObject(w, "Torpedo", mn::kTorpedo, white(), {-0.8f, -0.05f, 5.0f}, {0, 5, 0});
  Bubbles(Emitter(w, torpedo, {0, 0.05f, -0.7f}, in::kSmokePuff));
  eng::Object& splashAt = w.Create("ExploAguaB(Clone)");
  splashAt.SetLocalPosition({-5.0f, 0.0f, 22.0f});
  Splash(w.Create("Agua", &splashAt).Add<eng::Particles>());
  // The water is the one child made under splashAt, so front() is that emitter.
  splashAt.children().front()->Get<eng::Particles>()->texture = std::string(in::kSplash);
  const int bullets = busy ? 12 : 3;
  auto tracer = Paint(std::string(in::kWhite));
  // Set on the one material that the bullets share, so they all glow. No component moves them:
  // they stay in a line, alternately 0.1 to the left and right.
  tracer->emissive = 1.0f;
  for (int i = 0; i < bullets; ++i) {
    MeshObject(w, "Bala", mn::kBullet, tracer,
               {0.1f * static_cast<float>(i % 2 ? 1 : -1), 1.2f + 0.02f * static_cast<float>(i),
                2.0f + 1.2f * static_cast<float>(i)});
  }

  eng::Object& points = w.Create("Puntos");
  points.SetLocalPosition({-2.0f, 4.5f, 18.0f});
  auto& label = points.Add<eng::Text3D>();
  label.text = "+105";
  label.size = 1.2f;
  label.color = {1.0f, 0.85f, 0.2f, 1.0f};
  auto& sight = w.Create("Mira", &cam).Add<eng::SpriteRenderer>();
  sight.sprite = eng::MakeSprite(std::string(in::kSight));
  sight.size = glm::vec2(0.05f);
  sight.color = {0.4f, 1.0f, 0.4f, 0.9f};
  // A child of the camera, 1.5 ahead of it, so the sight stays in the middle of the view wherever
  // the body aims.
  sight.object().SetLocalPosition({0, 0, 1.5f});

  BuildCanvas(w, busy);
}

void Register(eng::SceneRegistry& scenes) {
  // The builder is only stored here; objects are made when the scene is loaded.
  scenes.Add(kDemoScene, [](eng::World& w) { Build(w, false); });
  scenes.Add(kBusyScene, [](eng::World& w) { Build(w, true); });
}

}  // namespace render_demo
