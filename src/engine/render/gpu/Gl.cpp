#include "engine/render/gpu/Gl.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Library.h"

namespace {

template <class Api>
struct Loaded {
    Api api;
    std::string error;  // Why the library cannot be used; empty when it can.
};

#define HENHOUSE_GL_LOOK(name) library.Look(#name, loaded.api.name);

Loaded<GlApi> OpenGl() {
    Loaded<GlApi> loaded;
    Library library{"libGLESv2.so.2", "OpenGL ES's library"};
    HENHOUSE_GL_FUNCTIONS(HENHOUSE_GL_LOOK)
    loaded.error = library.Error();
    if (!loaded.error.empty()) library.Close();  // Kept open otherwise, until the process ends.
    return loaded;
}

Loaded<EglApi> OpenEgl() {
    Loaded<EglApi> loaded;
    Library library{"libEGL.so.1", "EGL's library"};
    HENHOUSE_EGL_FUNCTIONS(HENHOUSE_GL_LOOK)
    loaded.error = library.Error();
    if (!loaded.error.empty()) library.Close();
    return loaded;
}

#undef HENHOUSE_GL_LOOK

}  // namespace

const GlApi& Gl() {
    static const Loaded<GlApi> loaded = OpenGl();
    if (!loaded.error.empty()) throw StartupError{loaded.error};
    return loaded.api;
}

const EglApi& Egl() {
    static const Loaded<EglApi> loaded = OpenEgl();
    if (!loaded.error.empty()) throw StartupError{loaded.error};
    return loaded.api;
}
