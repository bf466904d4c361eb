// OpenGL 3.3 core entry points, as the system's GL library exports them (no loader: the
// library resolves every core function for the current context). Include before any other
// header that pulls in GL.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
