/*
 * Evaluates a cubic Bezier once per frame in a routine and writes the result to the target's
 * position. StartFollowing resets the shared _tParam first, because the loop would end at once on
 * a leftover value of 1 or more.
 */
#include "game/characters/Bezier.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/characters/BezierPoints.h"

namespace game {

void Bezier::StartFollowing(eng::Ref<BezierPoints> bezierPoints) {
    _tParam = 0.0f;
    StartRoutine(GoByRoute(std::move(bezierPoints)));
}

eng::Routine Bezier::GoByRoute(eng::Ref<BezierPoints> bezierPoints) {
    while (_tParam < 1.0f) {
        const auto& points = bezierPoints->Points();
        _p0 = points.at(0)->GetNode().Position();
        _p1 = points.at(1)->GetNode().Position();
        _p2 = points.at(2)->GetNode().Position();
        _p3 = points.at(3)->GetNode().Position();
        _tParam += eng::Time::DeltaTime() * _speedMult;
        const float t = _tParam;
        const float u = 1.0f - t;
        // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        _desiredPos = u * u * u * _p0 + 3.0f * t * u * u * _p1 + 3.0f * t * t * u * _p2 + t * t * t * _p3;
        _target->GetNode().SetPosition(_desiredPos);
        co_await eng::NextFrame{};
    }
    _tParam = 0.0f;
}

}  // namespace game
