#pragma once

#include <memory>
#include <vector>

namespace eng {

// Every piece of the engine's mutable state, behind the static facades (Time, SceneManager,
// Random, Log, Screen, ...). Each facade keeps its state in a struct of its own that the
// context makes on first use and finds again through a cached pointer, so a facade call costs
// a pointer dereference and the core never needs to know the structs of the folders above it.
//
// The state comes in two parts:
// - the run's: clock, scenes, systems, routines, random generator, assets, screen, the UI's
//   lists and whatever else a folder keeps. Engine::Reset drops all of it, so a reset cannot
//   forget a piece.
// - the host's: where log lines go and the lines captured, where the user's files live and the
//   stores' memory of them. A reset is a new run on the same machine, so these outlast
//   Engine::Reset; Engine::ResetEverything drops them too.
// Each part is dropped in the reverse order of first use. A state that a destructor makes
// again meanwhile is dropped with the rest.
class EngineContext {
public:
    // The run's state of type T, made on first use.
    template <class T>
    static T& Run() {
        T* const cached = s_cached<T>;
        return cached ? *cached : Make<T>(RunSlots());
    }
    // The host's state of type T, made on first use. A type is either the run's or the host's.
    template <class T>
    static T& Host() {
        T* const cached = s_cached<T>;
        return cached ? *cached : Make<T>(HostSlots());
    }

    // The state of type T if the context holds it, else null; never makes one.
    template <class T>
    static T* Find() {
        return s_cached<T>;
    }

    static void DropRun();
    static void DropHost();

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder final : Slot {
        T value;
        ~Holder() override {
            // Forgotten before its value goes, so a destructor that asks again gets a new one.
            s_cached<T> = nullptr;
        }
    };
    using Slots = std::vector<std::unique_ptr<Slot>>;

    template <class T>
    static T& Make(Slots& slots) {
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        slots.push_back(std::move(holder));
        s_cached<T> = &value;
        return value;
    }
    // Each in order of first use. Never destroyed: code that runs at exit may still log.
    static Slots& RunSlots();
    static Slots& HostSlots();
    static void Drop(Slots& slots);

    // Set while the context holds the state; null otherwise.
    template <class T>
    static constinit inline T* s_cached = nullptr;
};

}  // namespace eng
