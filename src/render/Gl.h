// Gl: the one header that brings in the OpenGL 3.3 core (desktop) or OpenGL ES 3.0 (web) API.
// The desktop build links libGL, which exports every core entry point, so no loader is needed.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
