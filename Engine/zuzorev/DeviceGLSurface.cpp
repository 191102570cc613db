// The size of the surface GL really draws to, asked of GLX or EGL.
#include "Engine/zuzorev/DeviceGLDevice.h"

// Xlib's headers, which GLX, EGL and SDL's window-manager information bring
// in, define macros such as None and Status that clash with names above:
// they come last.
#include <SDL2/SDL_syswm.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

namespace zuzorev::gldevice {

ESurfaceQuery ChooseSurfaceQuery(SDL_Window* window, SDL_GLContext context) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && epoxy_has_glx(info.info.x11.display) &&
        glXGetCurrentContext() == static_cast<GLXContext>(context))
      return ESurfaceQuery::Glx;
#endif
    // The client sizes its own buffers there, so SDL's size is theirs.
    if (info.subsystem == SDL_SYSWM_WAYLAND) return ESurfaceQuery::Sdl;
  }
  // EGL on X11, or SDL's offscreen driver, whose surfaces never resize.
  if (epoxy_has_egl() && eglGetCurrentContext() == static_cast<EGLContext>(context)) return ESurfaceQuery::Egl;
  return ESurfaceQuery::Sdl;
}

bool QueryCurrentSurface(ESurfaceQuery query, int& width, int& height) {
  if (query == ESurfaceQuery::Glx) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (query == ESurfaceQuery::Egl) {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint w = 0, h = 0;
    if (!eglQuerySurface(display, surface, EGL_WIDTH, &w) || !eglQuerySurface(display, surface, EGL_HEIGHT, &h) ||
        w <= 0 || h <= 0)
      return false;
    width = w;
    height = h;
    return true;
  }
  return false;
}

}  // namespace zuzorev::gldevice
