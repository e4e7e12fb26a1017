#pragma once

namespace eng {

// One frame of a character's procedural animation, as channels a renderer applies to its model on
// top of the node's placement. All channels are 0 in the rest pose.
struct AnimationPose {
    float bodyBobWorld = 0.0f;      // vertical offset of the body, world units
    float leanDegrees = 0.0f;       // forward pitch of the body
    float jumpHeightWorld = 0.0f;   // height of the whole model above its node, world units
    float flipDegrees = 0.0f;       // forward roll of the whole model about its local +X
    float limbSwingDegrees = 0.0f;  // arm and leg swing; left and right limbs take opposite signs
};

}  // namespace eng
