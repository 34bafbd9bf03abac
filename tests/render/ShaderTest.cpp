/*
 * Checks how shader text written for desktop GLSL is adapted to a target: core returns it
 * untouched, ES swaps the version line and adds precisions, and a define added beforehand survives
 * the rewrite.
 */
#include "render/Shader.h"

#include <gtest/gtest.h>

#include "render/ShaderSources.h"

namespace {

TEST(ShaderTest, CoreSourcesStayAsWritten) {
  EXPECT_EQ(render::ForTarget(render::shaders::kMeshFragment, render::GlslTarget::Core330),
            std::string(render::shaders::kMeshFragment));
}

TEST(ShaderTest, EsSourcesGetTheEsVersionAndDefaultPrecisions) {
  for (std::string_view source : {render::shaders::kMeshVertex, render::shaders::kMeshFragment,
                                  render::shaders::kSkyFragment, render::shaders::kUiFragment}) {
    const std::string es = render::ForTarget(source, render::GlslTarget::Es300);
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this line.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    EXPECT_EQ(es.find("#version 330"), std::string::npos);
    // The body follows unchanged.
    const std::string body(source.substr(source.find('\n') + 1));
    // Compared from the end, since the added precision lines shift the body by a length not fixed
    // here.
    EXPECT_EQ(es.substr(es.size() - body.size()), body);
  }
}

TEST(ShaderTest, ADefineGoesAfterTheVersionLineForEitherTarget) {
  const std::string source = "#version 330 core\nvoid main() {}\n";
  // GLSL wants the version directive before any other, so the define has to follow it.
  const std::string defined = render::WithDefine(source, "WATER");
  EXPECT_EQ(defined, "#version 330 core\n#define WATER\nvoid main() {}\n");
  const std::string es = render::ForTarget(defined, render::GlslTarget::Es300);
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  EXPECT_EQ(es.find("#version 330"), std::string::npos);
  const std::string body = "#define WATER\nvoid main() {}\n";
  EXPECT_EQ(es.substr(es.size() - body.size()), body);
}

}  // namespace
