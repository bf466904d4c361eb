// GL prototypes for ImGui's OpenGL3 backend, forced into that one source. The GL library
// exports every core entry point here, so the backend needs no loader of its own (the gl3w
// loader bundled with Debian's 1.86 writes one entry past its table).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
