/*
 * Keeps one 32-bit row per layer with a bit for each layer it may touch, and writes both rows of a
 * pair so that the table stays symmetric.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/physics/LayerMask.h"

namespace eng {

CollisionMatrix::CollisionMatrix() {
    _rows.fill(LayerMask::ALL_LAYERS);
}

bool CollisionMatrix::Collides(int layerA, int layerB) const {
    return (Row(layerA) & LayerMask::Of(layerB).value) != 0;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collides) {
    // Both layers are checked before either row is touched, so a bad one throws and leaves the
    // table as it was.
    const uint32_t bitA = LayerMask::Of(layerA).value;
    const uint32_t bitB = LayerMask::Of(layerB).value;
    if (collides) {
        _rows[static_cast<size_t>(layerA)] |= bitB;
        _rows[static_cast<size_t>(layerB)] |= bitA;
    } else {
        _rows[static_cast<size_t>(layerA)] &= ~bitB;
        _rows[static_cast<size_t>(layerB)] &= ~bitA;
    }
}

uint32_t CollisionMatrix::Row(int layer) const {
    static_cast<void>(LayerMask::Of(layer));  // throws for a layer outside 0-31
    return _rows[static_cast<size_t>(layer)];
}

}  // namespace eng
