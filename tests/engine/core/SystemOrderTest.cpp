#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "tests/support/HeadlessTest.h"

namespace {

// Writes its label into a shared list at every frame begin.
template <eng::SystemOrder ORDER>
class Ordered : public eng::EngineSystem {
public:
    // Each instantiation has its own statics, which lets the test configure a system the engine
    // constructs. They must be set before a frame runs, since the hook dereferences the pointer.
    static inline std::vector<std::string>* s_calls = nullptr;
    static inline std::string s_label;

    eng::SystemOrder Order() const override { return ORDER; }
    void OnFrameBegin() override { s_calls->push_back(s_label); }
};

using SystemOrderTest = test::HeadlessTest;

TEST_F(SystemOrderTest, SystemsRunInTheListsOrderWhateverTheirFirstUse) {
    using Input = Ordered<eng::SystemOrder::ReadInput>;
    using Plain = Ordered<eng::SystemOrder::Default>;
    using Draw = Ordered<eng::SystemOrder::Draw>;
    std::vector<std::string> calls;
    Input::s_calls = Plain::s_calls = Draw::s_calls = &calls;
    Input::s_label = "Input";
    Plain::s_label = "Default";
    Draw::s_label = "Draw";
    eng::Engine::System<Draw>();
    eng::Engine::System<Plain>();
    eng::Engine::System<Input>();
    Frames(1);
    EXPECT_THAT(calls, ::testing::ElementsAre("Input", "Default", "Draw"));
}

}  // namespace
