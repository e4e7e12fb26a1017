#pragma once

#include <utility>

#include "engine/core/Event.h"

namespace eng {

// Lets a test raise an owned event as its owner would; defined by the tests alone.
struct OwnedEventTestPeer;

template <class Signature, class Owner>
class OwnedEvent;

// An event field that only its owner raises and clears. Everyone else sees its sink: Add,
// Remove and the listener queries, which behave exactly as Event's.
template <class R, class... Args, class Owner>
class OwnedEvent<R(Args...), Owner> : private Event<R(Args...)> {
    using Base = Event<R(Args...)>;

public:
    using Base::Add;
    using Base::Contains;
    using Base::Count;
    using Base::Empty;
    using Base::Remove;
    using typename Base::Token;

private:
    friend Owner;
    friend struct OwnedEventTestPeer;
    using Base::Clear;
    using Base::Invoke;
};

}  // namespace eng
