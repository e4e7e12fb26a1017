// Animator parameters set by name through a table of their hashes.
#include "game/characters/AnimatorManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessTest.h"

namespace {

// The line logged when a name is hashed. Tests count these lines to tell a fresh hash from a table
// lookup.
std::string HashLine(const std::string& name) {
    return "HASH KEY OF " + name + " is " + std::to_string(eng::Animator::StringToHash(name));
}

class AnimatorManagerTest : public test::HeadlessTest {
protected:
    // A manager listing `names` (by default "jump", "flip" and "run") as the scene would, driving its
    // model's animator; its own object carries another one.
    void Build(const std::vector<std::string>& names = {"jump", "flip", "run"}) {
        LoadScene([this, &names](eng::Scene& scene) {
            eng::SceneObject& root = scene.CreateObject("Character");
            // This second animator is a decoy: if the manager drove the one on its own object
            // instead of the stored one, the last test would notice.
            _own = root.AddComponent<eng::Animator>();
            _own->SetController(eng::AnimatorController::Character());
            eng::SceneObject& model = scene.CreateObject("Model", &root.GetNode());
            _stored = model.AddComponent<eng::Animator>();
            _stored->SetController(eng::AnimatorController::Character());
            _manager = root.AddComponent<game::AnimatorManager>();
            // The names are added after the component itself, so hashing has to wait until the
            // scene is set up; doing it inside AddComponent would find an empty list.
            for (const std::string& name : names) {
                game::AnimatorParameter parameter;
                parameter.parameterName = name;
                _manager->animatorParameterController.animatorParameters.push_back(parameter);
            }
            _manager->SetAnimOfObj(_stored);
        });
    }

    eng::Ref<eng::Animator> _own;
    eng::Ref<eng::Animator> _stored;
    eng::Ref<game::AnimatorManager> _manager;
};

TEST_F(AnimatorManagerTest, CreationHashesEveryListedNameInOrder) {
    Build();
    // No frame has run yet, so loading alone must do the hashing. Comparing the whole log also
    // rules out other output.
    EXPECT_EQ(CapturedLines(),
              (std::vector<std::string>{HashLine("jump"), HashLine("flip"), HashLine("run")}));
    // The hash lines are logged as errors, so a test that expects no errors cannot list names.
    EXPECT_EQ(ErrorsContaining("HASH KEY OF"), 3);
    EXPECT_EQ(_manager->animatorParameterController.GetHashKey("flip"), eng::Animator::StringToHash("flip"));
    // Still 3: a listed name is answered from the table without being hashed again.
    EXPECT_EQ(ErrorsContaining("HASH KEY OF"), 3);
}

TEST_F(AnimatorManagerTest, ANameListedTwiceIsReportedAndItsLaterEntryIsUsed) {
    Build({"jump", "flip", "jump"});
    EXPECT_EQ(WarningsContaining("Animator parameter \"jump\" is listed at 0 and again at 2"), 1);
    // The empty text matches every warning, so the duplicate is reported once and nothing else is.
    EXPECT_EQ(WarningsContaining(""), 1);
    EXPECT_EQ(_manager->animatorParameterController.GetHashKey("jump"), eng::Animator::StringToHash("jump"));
}

TEST_F(AnimatorManagerTest, AnUnlistedNameIsAddedOnceOnFirstUse) {
    Build();
    game::AnimatorParameterController& table = _manager->animatorParameterController;
    // Drops the three lines from creation, leaving only those caused by the lookups below.
    eng::Log::ClearCaptured();
    EXPECT_EQ(table.GetHashKey("dance"), eng::Animator::StringToHash("dance"));
    EXPECT_EQ(table.GetHashKey("dance"), eng::Animator::StringToHash("dance"));
    // One line for two lookups: the first adds the name, the second finds it.
    EXPECT_EQ(CapturedLines(), std::vector<std::string>{HashLine("dance")});
    ASSERT_EQ(table.animatorParameters.size(), 4u);
    EXPECT_EQ(table.animatorParameters.back().parameterName, "dance");
}

// With a second argument SetAnimator sets a bool, without one it fires a trigger. The value can be
// read at once, but the state changes only when a frame runs.
TEST_F(AnimatorManagerTest, TriggersAndBoolsGoToTheStoredAnimator) {
    Build();
    _manager->SetAnimator("run", true);
    EXPECT_TRUE(_stored->GetBool("run"));
    Frames(1);
    EXPECT_EQ(_stored->CurrentStateName(), "Run");

    _manager->SetAnimator("flip");
    Frames(1);
    EXPECT_EQ(_stored->CurrentStateName(), "Flip");
    EXPECT_FALSE(_own->GetBool("run"));
    EXPECT_EQ(_own->CurrentStateName(), "Idle");
}

}  // namespace
