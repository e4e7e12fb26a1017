#pragma once

#include <array>
#include <cstdint>

namespace eng {

// Which pairs of layers may touch: a symmetric 32 x 32 table. A fresh matrix lets every pair
// touch. Layers outside 0-31 throw IndexOutOfRangeError.
class CollisionMatrix {
public:
    CollisionMatrix();

    bool Collides(int layerA, int layerB) const;
    // Sets the rule for the pair both ways round.
    void SetCollides(int layerA, int layerB, bool collides);
    // The layers that `layer` touches, bit n standing for layer n.
    uint32_t Row(int layer) const;

private:
    std::array<uint32_t, 32> _rows;
};

}  // namespace eng
