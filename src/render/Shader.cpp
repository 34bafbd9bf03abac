/*
 * Turns a pair of GLSL sources into a linked GL program for the current context. BuildProgram
 * passes each source through ForTarget, compiles it with Compile and links the two stages,
 * stopping at the first failure with the driver's log in error. WithDefine works on text alone, so
 * a variant is made before its source is handed to BuildProgram.
 */
#include "render/Shader.h"

#include <cstring>
#include <vector>

namespace render {

namespace {

// GLSL ES gives fragment shaders no default float precision, so a desktop source would not compile
// without these lines. The version line has to come first.
constexpr std::string_view kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision mediump sampler2D;\n";

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the terminating null. At least one byte is kept, so an empty log still
  // reads as an empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string ForTarget(std::string_view source, GlslTarget target) {
  if (target == GlslTarget::Core330) return std::string(source);
  const size_t eol = source.find('\n');
  const std::string_view first = source.substr(0, eol);
  const std::string_view rest = eol == std::string_view::npos ? std::string_view() : source.substr(eol + 1);
  if (first.rfind("#version", 0) != 0) return std::string(kEsHeader) + std::string(source);
  return std::string(kEsHeader) + std::string(rest);
}

std::string WithDefine(std::string_view source, std::string_view name) {
  const std::string define = "#define " + std::string(name) + "\n";
  const size_t eol = source.find('\n');
  // A define may not precede #version, so it goes in after that line: "#version 330 core", then
  // "#define WATER", then the rest. Without a complete version line it goes first.
  if (source.rfind("#version", 0) != 0 || eol == std::string_view::npos) return define + std::string(source);
  return std::string(source.substr(0, eol + 1)) + define + std::string(source.substr(eol + 1));
}

GlProgram BuildProgram(std::string_view vertex, std::string_view fragment, GlslTarget target, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, ForTarget(vertex, target), error);
  if (!vs) return GlProgram();
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, ForTarget(fragment, target), error);
  if (!fs) {
    glDeleteShader(vs);
    return GlProgram();
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vs);
  glAttachShader(program.get(), fs);
  glLinkProgram(program.get());
  // An attached shader is only marked for deletion here and goes away with the program, so this
  // also covers a failed link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  char log[2048] = {};
  glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
  error = std::string("link: ") + log;
  return GlProgram();
}

GlslTarget CurrentTarget() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version && std::strstr(version, "OpenGL ES")) return GlslTarget::Es300;
  return GlslTarget::Core330;
}

}  // namespace render
