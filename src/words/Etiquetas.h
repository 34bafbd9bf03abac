// Tags, object names and child paths the game looks up or compares, as exact texts.
#pragma once

namespace etiquetas {

inline constexpr const char* Bala = "Bala";                // machine-gun bullet
inline constexpr const char* Player = "Player";            // the player's torpedo
inline constexpr const char* enemigo = "enemigo";          // bomb or enemy torpedo
inline constexpr const char* varcoClaseA = "varcoClaseA";  // ship class A, also submarines
inline constexpr const char* varcoClaseB = "varcoClaseB";  // ship class B, also submarines
inline constexpr const char* Aviones = "Aviones";          // aircraft
inline constexpr const char* PuntoRadar = "PuntoRadar";    // radar dot

}  // namespace etiquetas

namespace nombres {

inline constexpr const char* Tope = "Tope";                // edge markers that turn ships and aircraft back
inline constexpr const char* Radar = "Radar";              // the radar panel
inline constexpr const char* trigerPadre = "trigerPadre";  // child of an aircraft
inline constexpr const char* dijito1 = "dijito1";          // carry marker of the level clock
inline constexpr const char* dijito0b = "dijito0b";        // carry marker of the ship counter
inline constexpr const char* dijito0a = "dijito0a";        // carry marker of the aircraft counter
inline constexpr const char* dijito0 = "dijito0";          // carry marker of the ammunition counter
inline constexpr const char* ImgPunto = "ImgPunto";        // child of a torpedo's radar dot
inline constexpr const char* Torpedo = "Torpedo";          // a player torpedo is named "Torpedo<n>"
inline constexpr const char* ExploAguaB = "ExploAguaB";    // the torpedo's water splash template
inline constexpr const char* ExploAguaBClone = "ExploAguaB(Clone)";

// Under the ammunition counter.
inline constexpr const char* dijito0Dijitos = "dijito0/dijitos";
inline constexpr const char* dijito1DijitosN = "dijito1/dijitosN";
inline constexpr const char* ImgFondo = "ImgFondo";

}  // namespace nombres

// Layers (0..31). Everything else stays on 0. The aiming, sight, torpedo and touch rays skip the
// player's bullets and torpedoes and the cockpit instruments (drums, glass, panels, radar).
namespace capas {

inline constexpr int Balas = 8;     // machine-gun bullets
inline constexpr int Torpedos = 9;  // the player's torpedoes
inline constexpr int Cabina = 10;   // cockpit instruments

}  // namespace capas

namespace texturas {

inline constexpr const char* MainTex = "_MainTex";
inline constexpr const char* BumpMap = "_BumpMap";

}  // namespace texturas
