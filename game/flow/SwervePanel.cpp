/*
 * Turns one press into the start of the match, then hides two containers by going from a node to
 * its parent's object.
 */
#include "game/flow/SwervePanel.h"

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSliderBarController.h"

namespace game {

namespace {

// Climbs one level only; a root node has no container and throws.
eng::SceneObject& ParentObject(const eng::Node& node) {
    eng::Node* parent = node.Parent();
    if (!parent)
        throw eng::NullReferenceError();
    return parent->Owner();
}

}  // namespace

void SwervePanel::OnPointerDown() {
    GameManager::Instance().isGameStarted = true;
    ParentObject(TransformOfObj()).SetActive(false);
    ParentObject(_levelSliderBarController->GetNode()).SetActive(false);
}

}  // namespace game
