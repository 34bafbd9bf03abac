// The dashboard of "juego": the strip of counters under the top of the screen (score, clock,
// ships, aircraft, ammunition). The counters are real digit drums; the dashboard's own camera draws
// them over the view, so nothing of the world passes in front of them, and each one reads through a
// front plate with one window a drum and its name engraved above. The strip at the very top is left
// to the banner advertisement.
//
// The rig stands far above the field ("Tablero", at y 200), on layer 10, which only its own
// orthographic overlay camera draws and the main camera leaves out: one dashboard unit is 100
// reference pixels, so a counter is placed by its place on the 1920x1080 screen. Each counter's
// front plate (the "drum_window" tile) has masks above and below that hide the rest of the drums. The
// top 162 reference pixels (kFranjaAnuncio, the height the advertising SDK's BannerArea gives a
// full-width banner on the 16:9 picture) are left to the banner, loaded or not: the radar, read-outs,
// counters and settings button sit under them. The ship and aircraft markers turn on axles beside
// their counters (EjeMarca), so a carry while the state machine hides the counters is not lost.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace tablero {

// The dashboard lies far above the field, where nothing of the game goes, and its camera sees one
// dashboard unit as this many reference pixels.
inline constexpr glm::vec3 kLugar{0.0f, 200.0f, 0.0f};
inline constexpr float kPixeles = 100.0f;
// Counter units (a drum is 1 across) to dashboard units: a digit 45 reference pixels tall, 30
// pixels in a 1280 x 720 window.
inline constexpr float kEscala = 2.11f;

// The top of the screen kept free for the banner: 15% of the height, the most a phone gives a
// full-width banner.
inline constexpr float kFranjaAnuncio = 162.0f;

// Centres of the counters' rows of drums, in reference pixels from the screen's centre.
inline constexpr float kFila = 294.0f;
inline constexpr glm::vec2 kPuntos{-325.5f, kFila};
inline constexpr glm::vec2 kReloj{0.0f, kFila};
inline constexpr glm::vec2 kBarco{245.0f, kFila};
inline constexpr glm::vec2 kAvion{387.0f, kFila};
inline constexpr glm::vec2 kBalas{529.0f, kFila};

// On a small screen the counters' names are engraved taller, up to what the strip above the
// windows holds, and the dashboard is drawn a little larger (its camera closes in about a point of
// the plates' top edge; the counters stay where they are in the world), so that a name is as tall
// as a player reads. A name too long for its plate at that size gives way to its short form.
inline constexpr float kNombre = 25.32f;      // a name's line at the reference size, reference pixels
inline constexpr float kNombreMax = 34.0f;    // the tallest the strip and a two-drum plate hold
inline constexpr float kNombreLargo = 26.5f;  // the tallest a long name fits its plate at
inline constexpr float kAcercaMax = 1.06f;
// Where on the plates' top edge: the row grows within the next-level screen's panel, which covers it.
inline constexpr float kAcercaX = 480.0f;
// How much larger the dashboard is drawn where a player reads no line under `minText` reference
// pixels, and where the plates' bottom edge then lies (reference pixels from the screen's centre).
float Acerca(float minText);
float BajoPlacas(float acerca);
float DerechaPlacas(float acerca);  // the right edge of the last plate

// A point of the reference screen (pixels from its centre) in the dashboard's own space.
glm::vec3 En(glm::vec2 referencia);

// The dashboard and its camera, drawing the cockpit layer over the view.
eng::Object& Crear(eng::World& world);

// The front plate of a counter with `tambores` drums in a row centred on its origin (counter units),
// its name above the windows (`corto` where it would not fit taller); `corrido` moves the name
// right (room for a lamp on its left). Built under `padre`, which the state machine shows and hides
// with the counter. The counter stands in the dashboard's row (kFila): the row's masks hide its
// drums beyond the plate.
eng::Object& Frente(eng::World& world, eng::Object& padre, const std::string& nombre, int tambores,
                    float corrido = 0.0f, const std::string& corto = {});

// A lone window for a small drum at `centro` (counter units), `escala` times a counter's size,
// with masks of its own.
void Ventana(eng::World& world, eng::Object& padre, glm::vec3 centro, float escala);

}  // namespace tablero
