// SoundNames: the table of the sounds the synthesiser builds, each with its exact length. The
// synthesiser makes every sound as long as its entry, to the sample (a test checks every one), and
// the scenes make their clips from the same entries, so the game's timing (an explosion that goes
// when its sound ends, a wreck removed after its crash) follows the sound that plays. Loops repeat
// without a click; the rest start and end in silence.
#pragma once

#include <array>
#include <string_view>

namespace content::sound_names {

struct Sound {
  std::string_view name;
  float seconds;      // length of the clip; a loop repeats after this time
  bool loop = false;  // made to repeat seamlessly
};

inline constexpr Sound kGunfire{"gunfire", 0.35f};    // one shot
inline constexpr Sound kGunBurst{"gun_burst", 1.5f};  // shots 0.2 s apart
inline constexpr Sound kBulletImpact{"bullet_impact", 0.3f};
inline constexpr Sound kMetalHit{"metal_hit", 0.8f};
inline constexpr Sound kExplosion{"explosion", 1.8f};
inline constexpr Sound kBigExplosion{"big_explosion", 3.0f};
inline constexpr Sound kSplash{"splash", 1.3f};
inline constexpr Sound kWaterSplashSmall{"water_splash_small", 0.6f};
inline constexpr Sound kTick{"tick", 0.04f};  // drum click
inline constexpr Sound kAlarm{"alarm", 1.0f, true};
inline constexpr Sound kRadarPing{"radar_ping", 1.0f};
inline constexpr Sound kCountdownBeep{"countdown_beep", 0.2f};
inline constexpr Sound kCountdownGo{"countdown_go", 0.6f};
inline constexpr Sound kEngineLoop{"engine_loop", 1.0f, true};
inline constexpr Sound kAircraftCrash{"aircraft_crash", 3.2f};
inline constexpr Sound kTorpedoRun{"torpedo_run", 1.0f, true};
inline constexpr Sound kTorpedoLaunch{"torpedo_launch", 0.9f};
inline constexpr Sound kGlassCrack{"glass_crack", 0.7f};
inline constexpr Sound kButtonClick{"button_click", 0.05f};
inline constexpr Sound kSwitchClick{"switch_click", 0.08f};
inline constexpr Sound kMetalBackground{"metal_background", 4.0f, true};
inline constexpr Sound kSeaAmbient{"sea_ambient", 4.0f, true};
inline constexpr Sound kBombWhistle{"bomb_whistle", 2.0f};
inline constexpr Sound kReload{"reload", 0.7f};
inline constexpr Sound kSlide{"slide", 0.6f};
inline constexpr Sound kReward{"reward", 0.9f};

inline constexpr std::array kAll{
    kGunfire,          kGunBurst,    kBulletImpact,  kMetalHit,   kExplosion,     kBigExplosion, kSplash,
    kWaterSplashSmall, kTick,        kAlarm,         kRadarPing,  kCountdownBeep, kCountdownGo,  kEngineLoop,
    kAircraftCrash,    kTorpedoRun,  kTorpedoLaunch, kGlassCrack, kButtonClick,   kSwitchClick,  kMetalBackground,
    kSeaAmbient,       kBombWhistle, kReload,        kSlide,      kReward};

}  // namespace content::sound_names
