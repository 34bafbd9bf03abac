// Keys of the settings store: every value the game keeps on the device, all integers read as 0
// when absent.
#pragma once

namespace claves {

inline constexpr const char* SaveFx = "SaveFx";                // 0: sound effects on
inline constexpr const char* SaveMusic = "SaveMusic";          // music switch
inline constexpr const char* SaveAudio = "SaveAudio";          // 0: all audio on (listener volume)
inline constexpr const char* SaveControl = "SaveControl";      // 0 joystick, 1 tilt
inline constexpr const char* SaveNivel = "SaveNivel";          // highest level reached
inline constexpr const char* SavePuntos = "SavePuntos";        // banked score
inline constexpr const char* SaveRecord = "SaveRecord";        // best score
inline constexpr const char* SaveTimeCount = "SaveTimeCount";  // best time allowance
inline constexpr const char* Publicidad = "Publicidad";        // advertising handshake, 0..3
inline constexpr const char* privacidad = "privacidad";        // 1: privacy terms accepted
inline constexpr const char* BtnExit = "BtnExit";              // 1: the title scene shows its exit button

}  // namespace claves
