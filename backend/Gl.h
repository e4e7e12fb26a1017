#pragma once

// OpenGL: 3.3 core through libepoxy on the desktop; in the browser WebGL2, which is OpenGL ES 3.0
// and needs no loader. The shaders are the same apart from the version line GlProgram puts first.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
