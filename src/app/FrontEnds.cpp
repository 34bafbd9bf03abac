/*
 * Reduces the options to one row of a constant table; only the headless switch and whether a
 * screenshot file is named decide which.
 */
#include "app/FrontEnds.h"

#include "app/Options.h"

namespace app {

namespace {

// Rows must keep FrontEndId's order, because ChooseFrontEnd uses the id as an index: --headless
// with --screenshot gives HeadlessPicture, 1, the second row.
constexpr FrontEnd kFrontEnds[] = {
    {FrontEndId::Headless, "headless", false, false, LogTo::Output, true, false},
    {FrontEndId::HeadlessPicture, "picture without a display", true, false, LogTo::Output, true, false},
    {FrontEndId::Window, "window", true, true, LogTo::File, true, true},
    {FrontEndId::WindowPicture, "picture in a hidden window", true, true, LogTo::Errors, false, false},
};

}  // namespace

std::span<const FrontEnd> FrontEnds() {
  return kFrontEnds;
}

const FrontEnd& ChooseFrontEnd(const Options& o) {
  const bool picture = !o.screenshot.empty();
  const FrontEndId id = o.headless ? (picture ? FrontEndId::HeadlessPicture : FrontEndId::Headless)
                                   : (picture ? FrontEndId::WindowPicture : FrontEndId::Window);
  return kFrontEnds[static_cast<int>(id)];
}

}  // namespace app
