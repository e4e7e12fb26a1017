#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessTest.h"

namespace test {

// A headless engine with a transcript of tween callbacks.
class TweenFixture : public HeadlessTest {
public:
    using Strings = std::vector<std::string>;

protected:
    static eng::Node& MakeNode(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        eng::Node& node = eng::SceneObject::Create(name).GetNode();
        node.SetPosition(position);
        return node;
    }
    // A callback that writes "<what>@<frame>" into `calls`.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(eng::Time::FrameCount())); };
    }

    Strings calls;
};

}  // namespace test
