#include "platform/desktop/RasterizerThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace desktop {

namespace {

constexpr const char* kVariable = "LP_NUM_THREADS";

}  // namespace

std::optional<unsigned> RasterizerThreads(const char* asked, unsigned cores) {
  // A variable that is set but empty counts as asked too: getenv gives null only when it is unset.
  if (asked) return std::nullopt;
  return cores == 0 ? kRasterizerThreads : std::min(kRasterizerThreads, cores);
}

bool ChooseRasterizerThreads() {
  const std::optional<unsigned> threads =
      RasterizerThreads(std::getenv(kVariable), std::thread::hardware_concurrency());
  return threads && setenv(kVariable, std::to_string(*threads).c_str(), 0) == 0;
}

// Removes the variable whoever set it, so call it only after ChooseRasterizerThreads returned
// true.
void UndoRasterizerThreads() {
  unsetenv(kVariable);
}

}  // namespace desktop
