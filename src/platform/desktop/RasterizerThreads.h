// RasterizerThreads: how many threads Mesa's software rasteriser is asked for. Left to itself it
// starts one a core and hands every frame's tiles among them; at a paced 60 frames a second the
// hand-offs cost more CPU than the extra threads save (in play on a 15-core machine: about 30 ms
// of CPU a frame with all of them, 17 with two, at the same 60 frames a second), and one thread
// alone does not always keep the rate. Only that rasteriser reads LP_NUM_THREADS; a value the
// user set is left alone.
#pragma once

#include <optional>

namespace desktop {

inline constexpr unsigned kRasterizerThreads = 2;

// The thread count to ask for: none when the user already asked (`asked`, the variable's value,
// is set), else kRasterizerThreads, or fewer on a machine with fewer `cores` (0: not known).
std::optional<unsigned> RasterizerThreads(const char* asked, unsigned cores);

// Before the first GL context: sets LP_NUM_THREADS as RasterizerThreads says for this machine;
// true when it did. UndoRasterizerThreads takes it back (a context on other drivers).
bool ChooseRasterizerThreads();
void UndoRasterizerThreads();

}  // namespace desktop
