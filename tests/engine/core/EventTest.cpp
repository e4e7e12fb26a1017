#include "engine/core/Event.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessTest.h"

namespace {

using ::testing::ElementsAre;

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
};

class ListeningComponent : public eng::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

using EventTest = test::HeadlessTest;

TEST_F(EventTest, BoundMembersAreEqualByObjectAndMethod) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    eng::Event<void(int)> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    // The registrations are a, b, a. That a1 still comes before b1 afterwards shows that the later
    // of a's two was taken.
    event.Remove(&a, &Listener::OnValue);  // removes one of a's two
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a1", "b1"));
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);  // nothing left to remove: harmless
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
}

TEST_F(EventTest, InvokeWalksASnapshot) {
    std::vector<std::string> calls;
    eng::Event<void()> event;
    // The listener captures the token by reference, because its value is known only once Add has
    // returned; it is read later, during Invoke.
    eng::Event<void()>::Token self = 0;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);
        event.Add([&] { calls.push_back("added"); });
    });
    event.Add([&] { calls.push_back("other"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("self", "other"));
    // The first call left other and added registered, in that order, and those two lines are
    // appended now.
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("self", "other", "other", "added"));
}

TEST_F(EventTest, ACopyKeepsItsListenersWhileTheOriginalChanges) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    eng::Event<void(int)> event;
    event.Add(&a, &Listener::OnValue);
    const eng::Event<void(int)> copy = event;
    event.Remove(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    copy.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a1", "b2"));
}

TEST_F(EventTest, ReturningFormYieldsTheLastResultOrNothing) {
    eng::Event<int()> event;
    EXPECT_FALSE(event.Invoke().has_value());
    event.Add([] { return 1; });
    event.Add([] { return 2; });
    EXPECT_EQ(event.Invoke(), 2);
}

TEST_F(EventTest, DestroyedComponentListenerIsSkipped) {
    eng::SceneObject& object = eng::SceneObject::Create("Ear");
    auto& ear = object.AddComponent<ListeningComponent>();
    eng::Event<void()> event;
    event.Add(&ear, &ListeningComponent::Hear);
    event.Invoke();
    EXPECT_EQ(ear.heard, 1);
    eng::Object::DestroyImmediate(object);
    event.Invoke();  // must not touch the freed component
    // The dead listener is skipped but not removed, so it still counts.
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
