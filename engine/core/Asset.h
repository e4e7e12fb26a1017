#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace eng {

// A data asset: shared, named data that scene objects refer to (identities, tuning tables,
// prefabs). Assets loaded through Resources are owned by it for the whole run.
class Asset : public Object {
public:
    // Fills the asset from its file; throws std::invalid_argument naming a field that is
    // missing or wrong.
    virtual void LoadFromJson(const nlohmann::json& /*data*/) {}
};

}  // namespace eng
