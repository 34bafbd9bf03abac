// Shader: GLSL programs written once as `#version 330 core` and turned into `#version 300 es`
// (with default precisions) for WebGL 2, so the desktop and the web draw with the same sources.
#pragma once

#include <string>
#include <string_view>

#include "render/GlObjects.h"

namespace render {

enum class GlslTarget { Core330, Es300 };

// The source with its version line rewritten for the target. Everything after the first line is
// kept as written, so a shader must stay inside the common subset of the two languages.
std::string ForTarget(std::string_view source, GlslTarget target);

// The source with `#define name` after its version line: one source built in several variants.
std::string WithDefine(std::string_view source, std::string_view name);

// Compiles and links a vertex and a fragment shader; on failure returns an empty program and puts
// the compiler's words in `error`.
GlProgram BuildProgram(std::string_view vertex, std::string_view fragment, GlslTarget target, std::string& error);

// The target of the current context (Es300 for an OpenGL ES context).
GlslTarget CurrentTarget();

}  // namespace render
