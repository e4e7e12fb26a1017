#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class ParticleSystem;
class Scene;
}  // namespace eng

namespace game {

class BrickManager;

// A small pop at a character on each collection: a quick puff of sparks in its colour around
// its middle. The sparks draw on the particles' own random stream, so a pop never moves the
// game's numbers.
class CollectPop : public eng::Component {
public:
    static constexpr int SPARKS = 8;

    // Adds the pop to a character being built, under its root: each collection of `stack` bursts
    // it at the middle of the character's model, wherever the stack has lifted it.
    static CollectPop& AddTo(eng::Scene& scene, eng::Node& root, eng::Ref<BrickManager> stack,
                             glm::vec4 color);

    eng::Ref<eng::ParticleSystem> Particles() const { return _particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<BrickManager> _stack;
    eng::Ref<eng::ParticleSystem> _particles;
    std::optional<uint64_t> _token;
};

}  // namespace game
