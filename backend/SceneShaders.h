#pragma once

#include <string>

namespace backend {

// The scene's GLSL, one source per program stage, written for OpenGL 3.3 core and OpenGL ES 3.0
// alike (GlProgram puts the platform's version line first); the shading functions the engine
// shares with its headless colour checks are joined in where a stage needs them.
class SceneShaders {
public:
    // Meshes drawn instanced: placement, colour and surface per instance; lit, fogged.
    static std::string MeshVertex();
    static std::string MeshFragment();
    // The sky's gradient on a full-screen triangle at the far plane.
    static std::string SkyVertex();
    static std::string SkyFragment();
    // Discs spread from a unit square per instance (see SpriteBatch): soft particles, blob shadows.
    static std::string SpriteVertex();
    static std::string ParticleFragment();
    static std::string ShadowFragment();
};

}  // namespace backend
