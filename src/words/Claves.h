// Keys of the settings store: every value the game keeps on the device, all integers read as 0
// when absent.
#pragma once

#include <climits>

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

// What the screens remember a player has been shown (not the game's rules: guidance shown once).
inline constexpr const char* VistaTarjeta = "VistaTarjeta";  // 1: the controls card has shown itself
inline constexpr const char* PistaRecarga = "PistaRecarga";  // 1: the reload hint has been given
inline constexpr const char* PistaBombas = "PistaBombas";    // 1: the hint on tapping bombs has been given

// Every key the game keeps. The store knows them by their rules: when a file would grow too large
// to read back, it is keys it does not know that make room.
inline constexpr const char* kTodas[] = {SaveFx,     SaveMusic,    SaveAudio,     SaveControl, SaveNivel,
                                         SavePuntos, SaveRecord,   SaveTimeCount, Publicidad,  privacidad,
                                         BtnExit,    VistaTarjeta, PistaRecarga,  PistaBombas};

// The progress keys: what a reader may get back from the store, and that no writer ever lowers
// them, so two games on one settings file keep the higher value. The ranges hold every value the
// game writes and keep the sums it makes with them inside an int (a level is raised by 1, the
// next allowance is 35 + 5 x level + the seconds left, a game adds far less than a billion
// points); a negative allowance reads as 0, which the clock replaces with 35.
struct Regla {
  const char* clave;
  int minimo;
  int maximo;
};
inline constexpr Regla kCrecientes[] = {
    {SaveNivel, 0, 1'000'000},
    {SavePuntos, 0, 1'000'000'000},
    {SaveRecord, 0, 1'000'000'000},
    {SaveTimeCount, 0, INT_MAX},
};

}  // namespace claves
