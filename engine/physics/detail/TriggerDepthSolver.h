#pragma once

#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>

namespace eng::detail {

// Asked by GJK when two convex shapes overlap. A trigger only needs to know that it touches,
// not how deeply, so this answers with the line between the two shapes' origins instead of
// searching for the shallowest way out (EPA, the most costly step of a capsule's pairs).
class TriggerDepthSolver final : public btConvexPenetrationDepthSolver {
public:
    bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA,
                      const btConvexShape* convexB, const btTransform& transA, const btTransform& transB,
                      btVector3& v, btVector3& pa, btVector3& pb, btIDebugDraw* debugDraw) override;
};

}  // namespace eng::detail
