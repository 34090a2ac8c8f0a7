/*
 * Opens the OpenGL ES and EGL libraries and fills a table of function pointers from each, by
 * running the lists in Gl.h through a macro that looks up one name.
 */
#include "engine/render/gpu/Gl.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Library.h"

namespace {

template <class Api>
using Loaded = FunctionTable<Api>;

#define HENHOUSE_GL_LOOK(name) HENHOUSE_LIBRARY_LOOK(name, name)

Loaded<GlApi> OpenGl() {
    return OpenFunctions<GlApi>("libGLESv2.so.2", "OpenGL ES's library",
                                [](Library& library, GlApi& api) { HENHOUSE_GL_FUNCTIONS(HENHOUSE_GL_LOOK) });
}

Loaded<EglApi> OpenEgl() {
    return OpenFunctions<EglApi>("libEGL.so.1", "EGL's library",
                                 [](Library& library, EglApi& api) { HENHOUSE_EGL_FUNCTIONS(HENHOUSE_GL_LOOK) });
}

#undef HENHOUSE_GL_LOOK

}  // namespace

const GlApi& Gl() {
    // The outcome is kept, a failure too: later calls throw the same error without trying the
    // library again.
    static const Loaded<GlApi> loaded = OpenGl();
    if (!loaded.error.empty()) throw StartupError{loaded.error};
    return loaded.api;
}

const EglApi& Egl() {
    static const Loaded<EglApi> loaded = OpenEgl();
    if (!loaded.error.empty()) throw StartupError{loaded.error};
    return loaded.api;
}
