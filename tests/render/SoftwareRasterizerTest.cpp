/*
 * Checks, one device name at a time, that software renderers are recognised from the name alone; a
 * name that tells nothing, masked or empty, counts as not software.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "render/Renderer.h"

namespace {

struct Case {
  const char* name;
  const char* device;
  bool software;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the name rather
// than raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

class SoftwareRasterizer : public ::testing::TestWithParam<Case> {};

// The names graphics devices give themselves: Mesa's contexts, and the unmasked names browsers'
// WebGL reports through ANGLE.
TEST_P(SoftwareRasterizer, IsToldApartByTheDevicesName) {
  EXPECT_EQ(render::IsSoftwareRasterizer(GetParam().device), GetParam().software);
}

// The name becomes the suffix of the test's name, so it must be unique in this list and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Devices, SoftwareRasterizer,
    ::testing::Values(
        Case{"MesaLlvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"MesaSoftpipe", "softpipe", true},
        Case{"BrowserSwiftShader",
             "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        Case{"BrowserOnIntel", "ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
        Case{"PhoneGpu", "Adreno (TM) 640", false}, Case{"MaskedWebGlName", "WebKit WebGL", false},
        Case{"NoName", "", false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
