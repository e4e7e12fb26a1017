/*
 * Plays a cell's moves one after another: MoveGrid builds a tween, AddAndPlay queues it in a
 * paused sequence, and OnComplete starts the next. The grid advances positionIndex as it queues a
 * move, while _currentPosIndex follows the move that has really started. A stop relies on that
 * difference.
 */
#include "game/economy/GridElement.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/DebugHelper.h"

namespace game {

void GridElement::MoveGrid(glm::vec3 pos, int posIndex) {
    AddAndPlay(MoveTween(pos, MOVE_SECONDS, posIndex));
}

eng::Tween GridElement::MoveTween(glm::vec3 targetPosition, float duration, int posIndex) {
    return eng::Tweens::Move(GetNode(), targetPosition, duration)
        .SetEase(eng::EaseType::OutSine)
        .SetSnapping(false)
        .OnStart([this, posIndex] { _currentPosIndex = posIndex; })
        .SetLink(*this);
}

void GridElement::AddAndPlay(const eng::Tween& tween) {
    eng::Sequence sequence = eng::Tweens::NewSequence();
    sequence.Pause().Append(tween).SetLink(*this);
    sequenceQueue.push(sequence);
    // A size of one means no other move is pending, so this one starts now; otherwise OnComplete
    // starts it in turn.
    if (sequenceQueue.size() == 1)
        sequence.Play();
    sequence.OnComplete([this] { OnComplete(); });
}

void GridElement::OnComplete() {
    // The finished sequence is still the head, so it goes first; what remains is only waiting
    // moves.
    sequenceQueue.pop();
    if (_stopMovement) {
        KillSequences();
        _stopMovement = false;
        // The dropped moves had already advanced positionIndex: three forward moves queued from 3
        // make it 6, and a stop during the first sets it back to 4.
        positionIndex = _currentPosIndex;
    } else if (!sequenceQueue.empty()) {
        sequenceQueue.front().Play();
    }
}

void GridElement::KillSequences() {
    for (; !sequenceQueue.empty(); sequenceQueue.pop())
        sequenceQueue.front().Kill();
}

void GridElement::ResetGrid() {
    isFull = false;
    DebugHelper::LogYellow("GRID ELEMENT " + std::to_string(gridIndex) + " IS NOT FULL ");
}

void GridElement::GetImage() {
    for (const eng::Ref<eng::Image>& image : GetSceneObject().GetComponentsInChildren<eng::Image>()) {
        if (image->GetSceneObject().Name() == "Image")
            _outline = image;
        else
            _inline = image;
    }
}

void GridElement::ChangeImageColor() {
    _outline->SetColor(container.outlineColor);
    _inline->SetColor(container.inlineColor);
}

}  // namespace game
