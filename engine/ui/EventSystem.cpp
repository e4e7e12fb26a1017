#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiPointerSystem.h"

namespace eng {

namespace {

// A graphic under the point, with the keys RaycastAll sorts by.
struct Hit {
    Ref<Graphic> graphic;
    int sortOrder;
    size_t canvasIndex;  // enable order among root canvases
    int drawIndex;       // depth-first order within the canvas
};

// Visits a node's own graphics, then its children. The recursion shares `base` by reference
// because drawIndex must keep rising across siblings for a later subtree to outrank an earlier
// one.
void CollectHits(const Node& node, glm::vec2 point, Hit& base, std::vector<Hit>& hits) {
    const SceneObject& object = node.Owner();
    // Returning here skips the whole subtree, so testing each object's own flag on the way down is
    // enough.
    if (!object.ActiveSelf())
        return;
    for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
        ++base.drawIndex;
        if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget())
            continue;
        const Ref<RectTransform> rect = graphic->GetRectTransform();
        if (rect && rect->ContainsScreenPoint(point))
            hits.push_back(Hit{graphic, base.sortOrder, base.canvasIndex, base.drawIndex});
    }
    for (const Node* child : node.Children())
        CollectHits(*child, point, base, hits);
}

// The nearest running pointer handler on the node or above it.
Ref<Component> FindHandler(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        for (const auto& component : at->Owner().Components()) {
            // Handlers that are not running are passed over, so the press can reach one further
            // up. Among several on one object, the first in component order wins.
            if (component->IsActiveAndEnabled() && dynamic_cast<IPointerHandler*>(component.get())) {
                return Ref<Component>(component.get());
            }
        }
    }
    return {};
}

// A handler may have gone or been disabled since the press, even by its own OnPointerUp, so drag,
// release and click each ask this first.
bool IsRunning(const Ref<Component>& component) {
    return component && component->IsActiveAndEnabled();
}

// In the order they were enabled.
struct EnabledEventSystems {
    std::vector<Ref<EventSystem>> systems;
};

std::vector<Ref<EventSystem>>& EnabledSystemList() {
    return EngineContext::Run<EnabledEventSystems>().systems;
}

// Needs a non-null handler that implements IPointerHandler, as those from FindHandler do; for
// another component the reference cast would throw.
template <class F>
void Send(const Ref<Component>& handler, std::string_view what, F&& call) {
    Component& component = *handler;
    Engine::Guard(component, what, [&] { call(dynamic_cast<IPointerHandler&>(component)); });
}

}  // namespace

EventSystem* EventSystem::Current() {
    std::vector<Ref<EventSystem>>& enabled = EnabledSystemList();
    std::erase_if(enabled, [](const Ref<EventSystem>& system) { return !system; });
    for (const Ref<EventSystem>& system : enabled) {
        if (system->IsActiveAndEnabled())
            return system.Get();
    }
    return nullptr;
}

std::vector<Ref<Graphic>> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<Hit> hits;
    const std::vector<Ref<Canvas>> canvases = Canvas::RootCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i]->GetRenderMode() == Canvas::RenderMode::WorldSpace)
            continue;
        canvases[i]->Refresh();
        Hit base{{}, canvases[i]->SortOrder(), i, 0};
        CollectHits(canvases[i]->GetNode(), screenPoint, base, hits);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder > b.sortOrder;
        if (a.canvasIndex != b.canvasIndex)
            return a.canvasIndex > b.canvasIndex;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<Ref<Graphic>> graphics;
    graphics.reserve(hits.size());
    for (const Hit& hit : hits)
        graphics.push_back(hit.graphic);
    return graphics;
}

bool EventSystem::IsPointerOverUi() const {
    return IsPointerOverUi(InputState::MousePosition());
}

bool EventSystem::PressTakenByUi() {
    const EventSystem* const current = Current();
    return current && current->_pressTakenFrame == Time::FrameCount();
}

void EventSystem::ProcessPointer() {
    const glm::vec2 position = InputState::MousePosition();
    if (InputState::GetMouseButtonDown(0)) {
        const std::vector<Ref<Graphic>> hits = RaycastAll(position);
        _pressPosition = position;
        // Starting from the press point gives OnPointerDown a zero delta and lets the first drag
        // measure from there.
        _lastPosition = position;
        // Only the topmost graphic counts. If neither its object nor one above has a handler,
        // lower graphics are not tried, and the press is still kept from the world.
        _pressed = hits.empty() ? Ref<Component>() : FindHandler(hits.front()->GetNode());
        bool passes = false;
        if (_pressed) {
            // Asked before the call, since the handler's own code may change the answer or destroy
            // it.
            passes = dynamic_cast<const IPointerHandler&>(*_pressed).PassesPressToWorld();
            Send(_pressed, "OnPointerDown",
                 [&](IPointerHandler& h) { h.OnPointerDown(MakeEvent(position)); });
        }
        // Storing the frame number means the mark lapses by itself in the next frame.
        if (!hits.empty() && !passes)
            _pressTakenFrame = Time::FrameCount();
    } else if (InputState::GetMouseButton(0) && position != _lastPosition && IsRunning(_pressed)) {
        // Built before _lastPosition advances, because MakeEvent takes the delta from it: a move
        // from (100, 50) to (110, 45) gives (10, -5).
        const PointerEvent event = MakeEvent(position);
        _lastPosition = position;
        Send(_pressed, "OnPointerDrag", [&](IPointerHandler& h) { h.OnPointerDrag(event); });
    }
    // Not an else branch, so a press and release reported in the same frame are both handled.
    if (InputState::GetMouseButtonUp(0)) {
        // Cleared before the calls, so the press ends even when its handler is no longer running.
        const Ref<Component> pressed = _pressed;
        _pressed.Reset();
        if (!IsRunning(pressed))
            return;
        const PointerEvent event = MakeEvent(position);
        Send(pressed, "OnPointerUp", [&](IPointerHandler& h) { h.OnPointerUp(event); });
        // Tested after OnPointerUp, so the click respects what that call changed. Handlers are
        // compared, not graphics: pressing a button's label and releasing on its background is
        // still a click.
        const std::vector<Ref<Graphic>> hits = RaycastAll(position);
        if (IsRunning(pressed) && !hits.empty() && FindHandler(hits.front()->GetNode()) == pressed) {
            Send(pressed, "OnPointerClick", [&](IPointerHandler& h) { h.OnPointerClick(event); });
        }
    }
}

PointerEvent EventSystem::MakeEvent(glm::vec2 position) const {
    return PointerEvent{
        .position = position, .pressPosition = _pressPosition, .delta = position - _lastPosition};
}

void EventSystem::OnEnable() {
    EnabledSystemList().emplace_back(this);
    Engine::System<UiPointerSystem>();
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystemList(), Ref<EventSystem>(this));
    _pressed.Reset();
}

}  // namespace eng
