#pragma once

// What the drawing code calls of OpenGL ES and EGL. Both libraries are opened on first use and not linked, so that a
// process that never draws, a headless one, never loads them nor the dispatch tables they set up (about 0.6 MB). Their
// headers give the types; the tables hold the functions used here, called as Gl().glClear(...).
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include "engine/core/Library.h"

// clang-format off
#define HENHOUSE_GL_FUNCTIONS(X) \
    X(glActiveTexture) \
    X(glAttachShader) \
    X(glBindBuffer) \
    X(glBindFramebuffer) \
    X(glBindRenderbuffer) \
    X(glBindTexture) \
    X(glBindVertexArray) \
    X(glBlendFunc) \
    X(glBlendFuncSeparate) \
    X(glBlitFramebuffer) \
    X(glBufferData) \
    X(glClear) \
    X(glClearColor) \
    X(glClearStencil) \
    X(glCompileShader) \
    X(glCreateProgram) \
    X(glCreateShader) \
    X(glCullFace) \
    X(glDeleteBuffers) \
    X(glDeleteFramebuffers) \
    X(glDeleteProgram) \
    X(glDeleteRenderbuffers) \
    X(glDeleteShader) \
    X(glDeleteTextures) \
    X(glDeleteVertexArrays) \
    X(glDepthFunc) \
    X(glDepthMask) \
    X(glDisable) \
    X(glDrawElements) \
    X(glEnable) \
    X(glEnableVertexAttribArray) \
    X(glFinish) \
    X(glFlush) \
    X(glFramebufferRenderbuffer) \
    X(glFramebufferTexture2D) \
    X(glFrontFace) \
    X(glGenBuffers) \
    X(glGenFramebuffers) \
    X(glGenRenderbuffers) \
    X(glGenTextures) \
    X(glGenVertexArrays) \
    X(glGetActiveUniform) \
    X(glGetError) \
    X(glGetFramebufferAttachmentParameteriv) \
    X(glGetIntegerv) \
    X(glGetProgramInfoLog) \
    X(glGetProgramiv) \
    X(glGetShaderInfoLog) \
    X(glGetString) \
    X(glGetUniformLocation) \
    X(glLinkProgram) \
    X(glReadPixels) \
    X(glRenderbufferStorageMultisample) \
    X(glScissor) \
    X(glShaderSource) \
    X(glStencilFunc) \
    X(glStencilMask) \
    X(glStencilOp) \
    X(glTexParameteri) \
    X(glTexStorage2D) \
    X(glTexSubImage2D) \
    X(glUniform1f) \
    X(glUniform1i) \
    X(glUniform2fv) \
    X(glUniform3fv) \
    X(glUniform4fv) \
    X(glUniformMatrix4fv) \
    X(glUseProgram) \
    X(glVertexAttribPointer) \
    X(glViewport)

#define HENHOUSE_EGL_FUNCTIONS(X) \
    X(eglBindAPI) \
    X(eglCreateContext) \
    X(eglDestroyContext) \
    X(eglGetDisplay) \
    X(eglGetPlatformDisplay) \
    X(eglInitialize) \
    X(eglMakeCurrent)
// clang-format on

#define HENHOUSE_GL_SLOT(name) HENHOUSE_LIBRARY_SLOT(name, name)
struct GlApi {
    HENHOUSE_GL_FUNCTIONS(HENHOUSE_GL_SLOT)
};
struct EglApi {
    HENHOUSE_EGL_FUNCTIONS(HENHOUSE_GL_SLOT)
};
#undef HENHOUSE_GL_SLOT

// The functions, loading the library on the first call of any thread. Throws StartupError saying why where it cannot
// be loaded or lacks one of them, at each call.
const GlApi& Gl();
const EglApi& Egl();
