#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;

namespace detail {
class ComponentLifecycle;
class Destruction;
// Shared between an object and every Ref to it; cleared when the object is destroyed, so a
// stale Ref reads as absent instead of dangling.
struct Life {
    Object* object;
};
}  // namespace detail

// Base of everything a Ref can point at: scene objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // Unique for the whole run; never reused.
    uint64_t InstanceId() const { return _instanceId; }
    // Objects made so far in the run: what a benchmark watches to tell frames that made any.
    static uint64_t MadeCount();

    // Destroys a scene object (with its children and components) or a component at the end
    // of the frame. Destroying twice, or something already gone, does nothing.
    static void Destroy(Object& object);
    // Destroys at once: disabling and destruction callbacks run before this returns.
    static void DestroyImmediate(Object& object);

    const std::shared_ptr<detail::Life>& LifeToken() const { return _life; }

private:
    friend class detail::Destruction;
    friend class detail::ComponentLifecycle;
    // Makes every Ref to this object read as absent while its memory stays valid (the engine
    // frees a destroyed object once no call into game code is under way).
    void Expire() { _life->object = nullptr; }

    std::string _name;
    uint64_t _instanceId;
    std::shared_ptr<detail::Life> _life;
};

}  // namespace eng
