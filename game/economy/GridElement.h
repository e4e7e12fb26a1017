#pragma once

#include <queue>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/economy/ColorContainer.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Image;
class Tween;
}  // namespace eng

namespace game {

// One merge-grid cell. A moving cell walks the grid's path one queued move at a time: each move
// is a sequence of one 0.1 s tween, and the next starts when the one before it completes. A stop
// request lets the playing move finish, then drops the moves queued behind it.
class GridElement : public BaseComponent {
public:
    static constexpr float MOVE_SECONDS = 0.1f;

    ColorContainer container;  // scene data
    int gridIndex = 0;         // place in the grid's moving cells
    bool isFull = false;
    // The path position the cell stands on, or goes to with its last queued move.
    int positionIndex = 0;
    // Pending moves; the head is the one playing.
    std::queue<eng::Sequence> sequenceQueue;

    // Queues a move to the world position `pos`, path position `posIndex`.
    void MoveGrid(glm::vec3 pos, int posIndex);
    bool IsRunning() const { return !sequenceQueue.empty(); }
    // Honoured when the playing move (or, when idle, the next one) completes.
    void StopMovement() { _stopMovement = true; }
    // Empties the cell, with the yellow line "GRID ELEMENT <gridIndex> IS NOT FULL ".
    void ResetGrid();
    // Takes the images of this object and its active descendants: the one on an object named
    // "Image" is the outline, any other the inner image (the last of each kind wins).
    void GetImage();
    // Paints the outline and the inner image in the container's colours; both must have been found.
    void ChangeImageColor();

private:
    eng::Tween MoveTween(glm::vec3 targetPosition, float duration, int posIndex);
    void AddAndPlay(const eng::Tween& tween);
    void OnComplete();
    // Kills the queued sequences without their callbacks.
    void KillSequences();

    eng::Ref<eng::Image> _outline;
    eng::Ref<eng::Image> _inline;
    int _currentPosIndex = 0;  // the path position of the move that started last
    bool _stopMovement = false;
};

}  // namespace game
