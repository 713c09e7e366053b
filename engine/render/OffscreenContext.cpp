/*
 * Makes an OpenGL context through EGL with no window. Create opens the shared display, picks a
 * configuration, makes the context, adds a 1x1 pbuffer if the display lacks surfaceless contexts,
 * and makes the result current. A step that fails with an error text returns null, and the
 * destructor of the half-built object then frees what exists so far. The display itself outlives
 * the contexts.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>

#include <cstring>

namespace engine {

struct OffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        // strstr also hits inside longer names, so a match must begin at the list's start or after
        // a space, and end at a space or the terminator: "EGL_foo" is not found in "EGL_foo_bar".
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

EGLDisplay Open() {
    // Asking without a display gives null where EGL has no client extensions, which HasExtension
    // treats as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A surfaceless display that fails to initialize falls through to the default one.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// One display for the run, never terminated: terminating unloads the driver, and contexts come and go
// (one per test) far more cheaply on a display that stays up.
EGLDisplay OpenDisplay() {
    // The static runs Open once, so a failure too is kept for the rest of the run.
    static const EGLDisplay display = Open();
    return display;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    auto h = std::make_unique<Handles>();
    h->display = OpenDisplay();
    if (h->display == EGL_NO_DISPLAY) {
        error = "no EGL display can be opened";
        return nullptr;
    }
    // From here the object owns the handles, so an early return cleans up through its destructor.
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext(std::move(h)));
    Handles& m = *made->handles_;
    // The bound API is per thread and starts as OpenGL ES, so this must come before
    // eglCreateContext to get a desktop context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL has no desktop OpenGL";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed without finding a match, so the count is checked as well.
    if (!eglChooseConfig(m.display, configAttributes, &config, 1, &count) || count == 0) {
        error = "no EGL configuration for OpenGL";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    m.context = eglCreateContext(m.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m.context == EGL_NO_CONTEXT) {
        error = "no OpenGL 3.3 core context can be made";
        return nullptr;
    }
    const bool surfaceless = HasExtension(eglQueryString(m.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    if (!surfaceless) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m.surface = eglCreatePbufferSurface(m.display, config, pbuffer);
    }
    if (!eglMakeCurrent(m.display, m.surface, m.surface, m.context)) {
        error = "the OpenGL context cannot be made current";
        return nullptr;
    }
    return made;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

OffscreenContext::~OffscreenContext() {
    Handles& m = *handles_;
    if (m.display == EGL_NO_DISPLAY) return;
    // Released first, because EGL puts off destroying a surface or context while it is current.
    eglMakeCurrent(m.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m.surface != EGL_NO_SURFACE) eglDestroySurface(m.display, m.surface);
    if (m.context != EGL_NO_CONTEXT) eglDestroyContext(m.display, m.context);
}

}  // namespace engine
