#pragma once
// The browser build's stand-in for the desktop GL loader: WebGL 2 is OpenGL
// ES 3.0, whose functions the compiler's GL library provides directly. The
// few desktop calls the renderer makes get their ES equivalents here.
#include <GLES3/gl3.h>

// The version the context offers, as the loader reports it (ES 3.0).
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char*) { return false; }

// ES has only the plural form: one colour buffer or none.
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
// ES attaches a 2D texture through the 2D call.
inline void glFramebufferTexture(GLenum target, GLenum attachment, GLuint texture, GLint level) {
    glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, level);
}
