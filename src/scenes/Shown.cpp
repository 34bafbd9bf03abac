/*
 * Reads back from the world's objects what the dashboard shows and writes it as one line of text.
 * ReadShown finds the counters, the radar, the glass and the read-outs by object name, keeps what
 * is really drawn and fills a Shown; ShownLine turns that into words without looking at the world
 * again. The world is only read. The drums kept in a Shown are pointers to the world's own
 * objects, so they last no longer than those do.
 */
#include "scenes/Shown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/MeshNames.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Engine.h"
#include "engine/RecordingFormat.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "radar/PuntoRadar.h"
#include "weapons/PuntoTorpedo.h"
#include "words/Etiquetas.h"

namespace scenes {

namespace {

// The dashboard's counters, by the object each one's drums turn in, as the screen names them.
struct CounterName {
  const char* object;
  const char* shown;
};
// The order here is the order in the line; a counter that is not drawn, or has no drawn drum, is
// left out of it.
constexpr CounterName kCounters[] = {{"DisplayPuntos", "SCORE"},
                                     {"Reloj", "TIME"},
                                     {"DisplayBarco", "SHIPS"},
                                     {"DisplayAvion", "AIRCRAFT"},
                                     {"BalasCount", "AMMO"}};
// The clock's small spinning drum beside its digits is no digit of the time.
constexpr const char* kIndicator = "DijitoR";
// Read-out texts by object name, as the line names them.
constexpr CounterName kReadouts[] = {
    {"TargeDistance", "AIMED"}, {"DisanciaTorpedo", "TORPEDO"}, {"TexInicio", "COUNTDOWN"}};
constexpr const char* kGlass = "Cristal";

// An object is drawn when it and every parent are active and no canvas on its way up is off.
bool Drawn(const eng::Object& o) {
  for (const eng::Object* p = &o; p; p = p->parent()) {
    if (p->gone() || !p->activeSelf()) return false;
    if (const auto* canvas = p->Get<eng::Canvas>(); canvas && !canvas->enabled) return false;
  }
  return true;
}

// Null is accepted and counts as not drawn, so callers can pass the result of a lookup directly;
// so does an image that is fully transparent.
bool ImageDrawn(const eng::UiImage* image) {
  return image && image->enabled && image->color.w > 0.0f && Drawn(image->object());
}

bool TextDrawn(const eng::UiText* text) {
  return text && text->enabled && !text->text.empty() && text->color.w > 0.0f && Drawn(text->object());
}

// The first living object of that name, or null. It may be inactive: callers test for themselves
// whether it is drawn.
const eng::Object* Named(const eng::World& world, const char* name) {
  for (const auto& o : world.objects()) {
    if (!o->gone() && o->name() == name) return o.get();
  }
  return nullptr;
}

// Every drawn drum under `o`, the clock's spinner left out.
void DrawnDrums(const eng::Object& o, std::vector<const eng::Object*>& out) {
  // Returning here skips the children too. Only this object's own state is tested, so the caller
  // must already know that its parents are drawn.
  if (o.gone() || !o.activeSelf() || o.name() == kIndicator) return;
  if (const auto* mesh = o.Get<eng::MeshRenderer>();
      mesh && mesh->enabled && mesh->mesh == content::mesh_names::kDrum) {
    out.push_back(&o);
  }
  for (const eng::Object* child : o.children()) DrawnDrums(*child, out);
}

std::string Place(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  // A place that rounds to nothing is 0, on either side.
  return std::string(text) == "-0.00" ? "0.00" : text;
}

void ReadRadar(const eng::World& world, Shown& shown) {
  const eng::Object* radar = Named(world, nombres::Radar);
  // With the radar off no mark is read and the line has no RADAR at all, unlike a drawn radar
  // without marks, which gives "RADAR 0".
  if (!radar || !ImageDrawn(radar->Get<eng::UiImage>())) return;
  shown.radar = true;
  const auto* rect = radar->Get<eng::RectBox>();
  const float radius = rect ? 0.5f * rect->size.x : 150.0f;
  for (const eng::Object* child : radar->children()) {
    if (!Drawn(*child)) continue;
    // In radii from the radar's centre, whatever its size: 75 pixels to the right on a radar 300
    // wide is 0.50,0.00.
    const glm::vec2 place = glm::vec2(child->localPosition()) / radius;
    if (const auto* dot = child->Get<PuntoRadar>()) {
      if (!ImageDrawn(child->Get<eng::UiImage>())) continue;
      const eng::Object* vessel = dot->marcado();
      const char* kind = !vessel ? "vessel" : vessel->Get<VarcoSubmarino>() ? "sub" : "ship";
      shown.marks.push_back({place, kind, ""});
    } else if (const auto* mark = child->Get<PuntoTorpedo>()) {
      // A torpedo's mark counts when either of its two dots is drawn; its distance is tested
      // apart, and left empty when hidden.
      if (!ImageDrawn(mark->puntoAzul.get()) && !ImageDrawn(mark->puntoRojo.get())) continue;
      const eng::UiText* distance = mark->texDistancia.get();
      shown.marks.push_back({place, "torpedo", TextDrawn(distance) ? distance->text : ""});
    }
  }
}

int Cracks(const eng::World& world) {
  const eng::Object* glass = Named(world, kGlass);
  // -1 means that no glass is drawn, 0 that it is drawn without a crack; ShownLine leaves out only
  // the first.
  if (!glass || !Drawn(*glass)) return -1;
  int n = 0;
  for (const eng::Object* crack : glass->children()) n += ImageDrawn(crack->Get<eng::UiImage>()) ? 1 : 0;
  return n;
}

}  // namespace

int DigitFaced(const eng::Object& drum, const eng::Object& counter) {
  // The drum's turn as seen from its counter, so that a tilted counter does not change the digit.
  const glm::quat turn = glm::inverse(counter.rotation()) * drum.rotation();
  const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
  const float degrees = glm::degrees(std::atan2(up.z, up.y));
  const int digit = static_cast<int>(std::lround(degrees / 36.0f)) % 10;
  // The angle comes as -180 to 180, so digits past 5 arrive negative: a drum turned 324 degrees
  // reads -36, which rounds to -1 and becomes 9.
  return digit < 0 ? digit + 10 : digit;
}

Shown ReadShown(const eng::World& world) {
  Shown shown;
  for (const CounterName& c : kCounters) {
    const eng::Object* counter = Named(world, c.object);
    if (!counter || !Drawn(*counter)) continue;
    Shown::Counter read{c.shown, "", {}};
    DrawnDrums(*counter, read.drums);
    if (read.drums.empty()) continue;
    // Left to right as the counter stands.
    const glm::mat4 toCounter = glm::inverse(counter->worldMatrix());
    // Measured in the counter's own space, so the order holds however the counter is turned in the
    // world.
    auto across = [&](const eng::Object* d) { return (toCounter * glm::vec4(d->position(), 1.0f)).x; };
    std::stable_sort(read.drums.begin(), read.drums.end(),
                     [&](const eng::Object* a, const eng::Object* b) { return across(a) < across(b); });
    // Read after the sort, so that each digit has the same index as its drum.
    for (const eng::Object* d : read.drums) read.digits += static_cast<char>('0' + DigitFaced(*d, *counter));
    shown.counters.push_back(std::move(read));
  }
  ReadRadar(world, shown);
  shown.cracks = Cracks(world);
  for (const CounterName& r : kReadouts) {
    const eng::Object* o = Named(world, r.object);
    const eng::UiText* text = o ? o->Get<eng::UiText>() : nullptr;
    if (TextDrawn(text)) shown.readouts.emplace_back(r.shown, text->text);
  }
  return shown;
}

std::string ShownLine(const Shown& shown) {
  std::string line = "shown:";
  for (const Shown::Counter& c : shown.counters) line += " " + c.name + " " + c.digits;
  if (shown.radar) {
    line += " RADAR " + std::to_string(shown.marks.size());
    for (const Shown::Mark& m : shown.marks) {
      line += " (" + Place(m.place.x) + "," + Place(m.place.y) + " " + m.kind;
      if (!m.text.empty()) line += " " + eng::QuoteText(m.text);
      line += ")";
    }
  }
  if (shown.cracks >= 0) line += " CRACKS " + std::to_string(shown.cracks);
  for (const auto& [name, text] : shown.readouts) line += " " + name + " " + eng::QuoteText(text);
  if (line == "shown:") line += " nothing";
  return line;
}

}  // namespace scenes
