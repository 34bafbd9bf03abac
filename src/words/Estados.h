// The game states, as the state machine holds them in `gameState`.
#pragma once

namespace estados {

inline constexpr const char* StartGame = "StartGame";
inline constexpr const char* PlayGame = "PlayGame";
inline constexpr const char* MenuGame = "MenuGame";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* NexGame = "NexGame";

}  // namespace estados
