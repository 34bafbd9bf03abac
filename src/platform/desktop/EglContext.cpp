/*
 * Opens an OpenGL 3.3 core context through EGL without creating a window. The constructor offers
 * one candidate display after another to Try and stops at the first that yields a current context:
 * the surfaceless platform, then each listed device, then the default display. Each failed attempt
 * adds its reason to error_, so when none works the text tells what went wrong at every step. A
 * success clears that text and stores the handles, which the destructor later releases.
 */
#include "platform/desktop/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace desktop {

namespace {

// Compares whole space-separated names, because a plain substring search would also accept a
// longer name that merely starts with the wanted one. A null list, which EGL returns when a query
// fails, counts as having no extensions.
bool HasExtension(const char* list, std::string_view name) {
  if (!list) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    const size_t end = rest.find(' ');
    // At the last name `end` is npos, so substr takes all that remains.
    if (rest.substr(0, end) == name) return true;
    if (end == rest.npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

std::string ErrorText(EGLint code) {
  switch (code) {
    case EGL_NOT_INITIALIZED:
      return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS:
      return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC:
      return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
      return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
      return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
      return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY:
      return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
      return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER:
      return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE:
      return "EGL_BAD_SURFACE";
    // Codes without a case appear as hex: EGL_SUCCESS, for instance, gives "EGL error 0x3000".
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "EGL error 0x%04x", static_cast<unsigned>(code));
      return text;
    }
  }
}

}  // namespace

EglContext::EglContext() {
  // Asking without a display returns the client extensions, which have to be known before any
  // display is chosen.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // eglGetProcAddress may return a non-null pointer even for a function that is not supported, so
  // the extension list decides.
  if (!HasExtension(client, "EGL_EXT_platform_base")) getPlatformDisplay = nullptr;

  // Mesa's surfaceless platform: no window system at all.
  if (getPlatformDisplay && HasExtension(client, "EGL_MESA_platform_surfaceless")) {
    if (Try(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), "surfaceless")) return;
  } else {
    Fail("surfaceless", "the EGL here has no surfaceless platform");
  }
  // Each device EGL lists (a GPU's driver that has no surfaceless platform).
  auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  if (getPlatformDisplay && queryDevices && HasExtension(client, "EGL_EXT_platform_device")) {
    EGLint count = 0;
    // Room for eight devices; EGL writes no more than that and sets `count` to the number written.
    std::vector<EGLDeviceEXT> devices(8);
    if (queryDevices(static_cast<EGLint>(devices.size()), devices.data(), &count) && count > 0) {
      for (EGLint i = 0; i < count; ++i) {
        const std::string how = "device " + std::to_string(i);
        if (Try(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[static_cast<size_t>(i)], nullptr), how.c_str())) {
          return;
        }
      }
    } else {
      Fail("devices", "EGL lists no device");
    }
  }
  // Last, whatever the default display is (it may need a window system after all).
  if (Try(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display")) return;
}

// Unbinds first, since EGL puts off destroying a context or surface while it is current. The
// display goes after the objects that belong to it.
EglContext::~EglContext() {
  if (!display_) return;
  auto* d = static_cast<EGLDisplay>(display_);
  eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
  if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
  eglTerminate(d);
  eglReleaseThread();
}

void EglContext::Fail(const char* how, const std::string& why) {
  error_ += (error_.empty() ? "" : "; ") + std::string(how) + ": " + why;
}

// Members are set only once every step has succeeded, so a failed attempt leaves nothing for the
// destructor and the next candidate starts afresh.
bool EglContext::Try(void* displayHandle, const char* how) {
  auto* d = static_cast<EGLDisplay>(displayHandle);
  if (d == EGL_NO_DISPLAY) {
    Fail(how, "no display (" + ErrorText(eglGetError()) + ")");
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    Fail(how, "it does not start (" + ErrorText(eglGetError()) + ")");
    return false;
  }
  // Reads the error before eglTerminate, because each EGL call replaces the stored code. Returns
  // false so that callers can return its result directly.
  auto give_up = [&](const std::string& why) {
    Fail(how, why + " (" + ErrorText(eglGetError()) + ")");
    eglTerminate(d);
    return false;
  };
  // The bound API is per-thread state that eglCreateContext obeys, and it starts as OpenGL ES, so
  // this must come before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) return give_up("it offers no desktop OpenGL");
  const EGLint want[] = {EGL_SURFACE_TYPE,
                         EGL_PBUFFER_BIT,
                         EGL_RENDERABLE_TYPE,
                         EGL_OPENGL_BIT,
                         EGL_RED_SIZE,
                         8,
                         EGL_GREEN_SIZE,
                         8,
                         EGL_BLUE_SIZE,
                         8,
                         EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // eglChooseConfig can succeed with zero matches, hence the separate test of the count.
  if (!eglChooseConfig(d, want, &config, 1, &configs) || configs < 1) return give_up("no OpenGL configuration");
  // The window's context: OpenGL 3.3 core, forward compatible.
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE,
                               EGL_TRUE,
                               EGL_NONE};
  EGLContext context = eglCreateContext(d, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return give_up("no OpenGL 3.3 core context");
  EGLSurface surface = EGL_NO_SURFACE;
  // Without this extension a context needs a surface to become current, so a 1x1 pixel buffer
  // serves; the configuration was chosen with EGL_PBUFFER_BIT for this case.
  if (!HasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, size);
    if (surface == EGL_NO_SURFACE) {
      eglDestroyContext(d, context);
      return give_up("no pixel buffer to make the context current on");
    }
  }
  if (!eglMakeCurrent(d, surface, surface, context)) {
    if (surface != EGL_NO_SURFACE) eglDestroySurface(d, surface);
    eglDestroyContext(d, context);
    return give_up("the context cannot be made current");
  }
  display_ = d;
  context_ = context;
  surface_ = surface == EGL_NO_SURFACE ? nullptr : surface;
  how_ = how;
  error_.clear();
  return true;
}

}  // namespace desktop
