#include "engine/physics/detail/TriggerDepthSolver.h"

#include <LinearMath/btTransform.h>

namespace eng::detail {

bool TriggerDepthSolver::calcPenDepth(btSimplexSolverInterface& /*simplexSolver*/,
                                      const btConvexShape* /*convexA*/, const btConvexShape* /*convexB*/,
                                      const btTransform& transA, const btTransform& transB, btVector3& v,
                                      btVector3& pa, btVector3& pb, btIDebugDraw* /*debugDraw*/) {
    pa = transA.getOrigin();
    pb = transB.getOrigin();
    v = pb - pa;
    // Concentric shapes: any direction serves, the points' distance alone says they overlap.
    if (v.length2() < SIMD_EPSILON)
        v = btVector3(0, 1, 0);
    return true;
}

}  // namespace eng::detail
