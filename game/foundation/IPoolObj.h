#pragma once

namespace game {

class PoolPattern;

// Declared for objects that know the pool they belong to; no class of the game implements it.
class IPoolObj {
public:
    virtual ~IPoolObj() = default;
    // May be null: an object that belongs to no pool.
    virtual PoolPattern* Pool() const = 0;
    virtual void SetPool(PoolPattern* pool) = 0;
};

}  // namespace game
