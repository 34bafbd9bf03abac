// Any text as a script. It is refused with the number of a line it has, or every action it
// gives carries a line it has and numbers inside their documented bounds.
#include <cmath>

#include "Check.h"
#include "app/Options.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  const app::ScriptParse parsed = app::ParseScript(text);
  // A last line without a newline counts, so "a\nb" has 2 lines. Empty text has 0, so any action
  // or numbered error from it breaks a property.
  const int lines = fuzz::Lines(text);
  if (!parsed.error.empty()) {
    fuzz::Check(parsed.actions.empty(), "a refused script gives no actions");
    fuzz::Check(parsed.error.rfind("line ", 0) == 0, "an error names its line");
    const int line = std::atoi(parsed.error.c_str() + 5);
    fuzz::Check(line >= 1 && line <= lines, "the line named is one of the script's");
    return 0;
  }
  using Kind = app::ScriptAction::Kind;
  for (const app::ScriptAction& a : parsed.actions) {
    fuzz::Check(a.line >= 1 && a.line <= lines, "an action comes from one of the script's lines");
    const glm::vec3 v = a.value;
    // Covers all three numbers for every kind, even those the cases below leave unbounded, such as
    // y and z of a wait.
    fuzz::Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), "numbers are finite");
    switch (a.kind) {
      case Kind::Wait:
      case Kind::At:
        fuzz::Check(v.x >= 0 && v.x <= app::kMaxGameSeconds, "times lie from 0 to the longest run");
        break;
      case Kind::Knob:
        fuzz::Check(std::abs(v.x) <= 1 && std::abs(v.y) <= 1, "knob deflections lie from -1 to 1");
        break;
      case Kind::Tilt:
        fuzz::Check(std::abs(v.x) <= 16 && std::abs(v.y) <= 16 && std::abs(v.z) <= 16, "tilts are at most 16 g");
        break;
      case Kind::Tap:
      case Kind::Press:
      case Kind::Release:
      case Kind::Scene:
      case Kind::Call:
        // The explicit length 5 keeps the NUL in the set; built from the bare literal, the string
        // would stop before it and a name holding a NUL would pass.
        fuzz::Check(!a.name.empty() && a.name.find_first_of(std::string(" \t\n\r\0", 5)) == std::string::npos,
                    "names are one word");
        break;
      default:
        break;
    }
  }
  return 0;
}
