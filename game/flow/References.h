#pragma once

#include "engine/core/Ref.h"

namespace game {

class GameManager;

// References kept in the "ReferencesSo" data asset.
class References {
public:
    eng::Ref<GameManager> gameManager;  // absent when no GameManager was loaded with the asset
};

}  // namespace game
