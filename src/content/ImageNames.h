// ImageNames: the names of the textures and sprites the image catalogue builds.
//
//   sea_waves, sea_normal   256 x 256, tile in both directions; the normal map matches the waves
//                           (R: slope along +u, G: slope along +v, B: out of the surface)
//   sky                     64 x 256 vertical gradient, zenith at the top row, horizon at the bottom
//   digit_strip             43 x 510: ten rows of 51 px, digit d in row d from the top (see the drum
//                           in MeshNames.h); light digits on a dark drum, tint with the vertex colour
//   drum_window             64 x 124 tile of a counter's front plate: dark metal with one window,
//                           transparent, kDrumWindowSize of the tile, centred kDrumWindowDrop below
//                           the tile's middle; the tiles join side by side into a row of windows
//   panel                   256 x 256 brushed metal plate with rivets, opaque
//   white                   64 x 64 opaque white
// Everything else is a sprite on a transparent background, lit from the top-left. Icons and the
// sight are white so that the game can tint them; the radar sweep points straight up and trails
// anticlockwise (it is meant to turn clockwise); the selector's pointer points straight up.
#pragma once

#include <array>
#include <string_view>

namespace content::image_names {

inline constexpr std::string_view kSeaWaves = "sea_waves";
inline constexpr std::string_view kSeaNormal = "sea_normal";
inline constexpr std::string_view kSky = "sky";
inline constexpr std::string_view kDigitStrip = "digit_strip";
inline constexpr std::string_view kDrumWindow = "drum_window";
inline constexpr std::string_view kLampRed = "lamp_red";
inline constexpr std::string_view kLampGreen = "lamp_green";
inline constexpr std::string_view kSwitchOn = "switch_on";
inline constexpr std::string_view kSwitchOff = "switch_off";
inline constexpr std::string_view kSelector = "selector";
inline constexpr std::string_view kDial = "dial";
inline constexpr std::string_view kButtonFire = "button_fire";
inline constexpr std::string_view kButtonTorpedo = "button_torpedo";
inline constexpr std::string_view kButtonRound = "button_round";
inline constexpr std::string_view kJoystickBase = "joystick_base";
inline constexpr std::string_view kJoystickKnob = "joystick_knob";
inline constexpr std::string_view kCrack0 = "crack_0";
inline constexpr std::string_view kCrack1 = "crack_1";
inline constexpr std::string_view kCrack2 = "crack_2";
inline constexpr std::string_view kCrack3 = "crack_3";
inline constexpr std::string_view kBulletHole = "bullet_hole";
inline constexpr std::string_view kBadge0 = "badge_0";
inline constexpr std::string_view kBadge1 = "badge_1";
inline constexpr std::string_view kBadge2 = "badge_2";
inline constexpr std::string_view kBadge3 = "badge_3";
inline constexpr std::string_view kBadge4 = "badge_4";
inline constexpr std::string_view kIconShip = "icon_ship";
inline constexpr std::string_view kIconAircraft = "icon_aircraft";
inline constexpr std::string_view kIconSubmarine = "icon_submarine";
inline constexpr std::string_view kIconTorpedo = "icon_torpedo";
inline constexpr std::string_view kIconClock = "icon_clock";
inline constexpr std::string_view kIconBullets = "icon_bullets";
inline constexpr std::string_view kRadarScreen = "radar_screen";
inline constexpr std::string_view kRadarSweep = "radar_sweep";
inline constexpr std::string_view kSight = "sight";
inline constexpr std::string_view kHitMark = "hit_mark";
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kWhite = "white";
inline constexpr std::string_view kSmokePuff = "smoke_puff";
inline constexpr std::string_view kFirePuff = "fire_puff";
inline constexpr std::string_view kSplash = "splash";
inline constexpr std::string_view kSpark = "spark";

inline constexpr std::array kCracks{kCrack0, kCrack1, kCrack2, kCrack3};
inline constexpr std::array kBadges{kBadge0, kBadge1, kBadge2, kBadge3, kBadge4};

inline constexpr std::array kAll{
    kSeaWaves,      kSeaNormal,    kSky,       kDigitStrip,  kDrumWindow,  kLampRed,       kLampGreen,
    kSwitchOn,      kSwitchOff,    kSelector,  kDial,        kButtonFire,  kButtonTorpedo, kButtonRound,
    kJoystickBase,  kJoystickKnob, kCrack0,    kCrack1,      kCrack2,      kCrack3,        kBulletHole,
    kBadge0,        kBadge1,       kBadge2,    kBadge3,      kBadge4,      kIconShip,      kIconAircraft,
    kIconSubmarine, kIconTorpedo,  kIconClock, kIconBullets, kRadarScreen, kRadarSweep,    kSight,
    kPanel,         kWhite,        kSmokePuff, kFirePuff,    kSplash,      kSpark,         kHitMark};

inline constexpr int kDigitStripRows = 10;
// The window of the drum_window tile, as fractions of the tile's width and height, and how far its
// centre sits below the tile's centre (the tile's upper part carries the counter's name).
inline constexpr float kDrumWindowWidth = 0.86f;
inline constexpr float kDrumWindowHeight = 0.54f;
inline constexpr float kDrumWindowDrop = 0.125f;

}  // namespace content::image_names
