#include <vector>

#include <gtest/gtest.h>

#include "engine/core/OwnedEvent.h"

namespace {

class Counter {
public:
    eng::OwnedEvent<void(int), Counter> onCounted;
    eng::OwnedEvent<int(), Counter> askValue;

    void Count(int value) const { onCounted.Invoke(value); }
    std::optional<int> Ask() const { return askValue.Invoke(); }
    void Forget() { onCounted.Clear(); }
};

// Outsiders see only the sink: subscribing compiles, raising and clearing do not.
template <class E>
concept Raisable = requires(E& event) {
    event.Invoke(1);
};
template <class E>
concept Clearable = requires(E& event) {
    event.Clear();
};
template <class E>
concept Subscribable = requires(E& event) {
    event.Add([](int) {});
};
static_assert(!Raisable<decltype(Counter::onCounted)>);
static_assert(!Clearable<decltype(Counter::onCounted)>);
static_assert(Subscribable<decltype(Counter::onCounted)>);
static_assert(Raisable<eng::Event<void(int)>>);

TEST(OwnedEventTest, TheOwnerRaisesAndClearsWhatOutsidersSubscribed) {
    Counter counter;
    std::vector<int> heard;
    const auto token = counter.onCounted.Add([&heard](int value) { heard.push_back(value); });
    counter.onCounted.Add([&heard](int value) { heard.push_back(value * 10); });
    counter.Count(2);
    counter.onCounted.Remove(token);
    counter.Count(3);
    EXPECT_EQ(heard, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(counter.onCounted.Count(), 1u);

    counter.Forget();
    counter.Count(4);
    EXPECT_TRUE(counter.onCounted.Empty());
    EXPECT_EQ(heard.size(), 3u);

    EXPECT_FALSE(counter.Ask().has_value());
    counter.askValue.Add([] { return 7; });
    EXPECT_EQ(counter.Ask(), 7);
}

}  // namespace
