// SoundNames: the names of the sounds the synthesiser builds, with their rough lengths.
// Loops (marked) repeat without a click; the rest start and end in silence.
#pragma once

#include <array>
#include <string_view>

namespace assets::sound_names {

inline constexpr std::string_view kGunfire = "gunfire";                      // 0.35 s, one shot
inline constexpr std::string_view kGunBurst = "gun_burst";                   // 1.5 s, shots 0.2 s apart
inline constexpr std::string_view kBulletImpact = "bullet_impact";           // 0.3 s
inline constexpr std::string_view kMetalHit = "metal_hit";                   // 0.8 s
inline constexpr std::string_view kExplosion = "explosion";                  // 1.8 s
inline constexpr std::string_view kBigExplosion = "big_explosion";           // 3 s
inline constexpr std::string_view kSplash = "splash";                        // 1.3 s
inline constexpr std::string_view kWaterSplashSmall = "water_splash_small";  // 0.6 s
inline constexpr std::string_view kTick = "tick";                            // 0.04 s, drum click
inline constexpr std::string_view kAlarm = "alarm";                          // loop, 1 s
inline constexpr std::string_view kRadarPing = "radar_ping";                 // 1 s
inline constexpr std::string_view kCountdownBeep = "countdown_beep";         // 0.2 s
inline constexpr std::string_view kCountdownGo = "countdown_go";             // 0.6 s
inline constexpr std::string_view kEngineLoop = "engine_loop";               // loop, 1 s
inline constexpr std::string_view kAircraftCrash = "aircraft_crash";         // 3.2 s
inline constexpr std::string_view kTorpedoRun = "torpedo_run";               // loop, 1 s
inline constexpr std::string_view kTorpedoLaunch = "torpedo_launch";         // 0.9 s
inline constexpr std::string_view kGlassCrack = "glass_crack";               // 0.7 s
inline constexpr std::string_view kButtonClick = "button_click";             // 0.05 s
inline constexpr std::string_view kSwitchClick = "switch_click";             // 0.08 s
inline constexpr std::string_view kMetalBackground = "metal_background";     // loop, 4 s
inline constexpr std::string_view kSeaAmbient = "sea_ambient";               // loop, 4 s
inline constexpr std::string_view kBombWhistle = "bomb_whistle";             // 2 s
inline constexpr std::string_view kReload = "reload";                        // 0.7 s
inline constexpr std::string_view kSlide = "slide";                          // 0.6 s
inline constexpr std::string_view kReward = "reward";                        // 0.9 s

inline constexpr std::array kAll{
    kGunfire,          kGunBurst,    kBulletImpact,  kMetalHit,   kExplosion,     kBigExplosion, kSplash,
    kWaterSplashSmall, kTick,        kAlarm,         kRadarPing,  kCountdownBeep, kCountdownGo,  kEngineLoop,
    kAircraftCrash,    kTorpedoRun,  kTorpedoLaunch, kGlassCrack, kButtonClick,   kSwitchClick,  kMetalBackground,
    kSeaAmbient,       kBombWhistle, kReload,        kSlide,      kReward};

inline constexpr std::array kLoops{kAlarm, kEngineLoop, kTorpedoRun, kMetalBackground, kSeaAmbient};

}  // namespace assets::sound_names
