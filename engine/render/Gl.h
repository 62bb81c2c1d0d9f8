#pragma once
// The OpenGL 3.3 core entry points. Linux's libGL exports every core function, so they are called
// directly rather than through a loader. Included only by engine/render's .cpp files.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
