#include "engine/render/RenderList.h"

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// The lists live with the run: a reset starts them empty.
class RenderLists : public EngineSystem {
public:
    template <class T>
    std::vector<Ref<T>>& Of() {
        return std::get<std::vector<Ref<T>>>(_lists);
    }

private:
    std::tuple<std::vector<Ref<MeshRenderer>>, std::vector<Ref<LineRenderer>>,
               std::vector<Ref<ParticleSystem>>, std::vector<Ref<BlobShadow>>, std::vector<Ref<Light>>,
               std::vector<Ref<Camera>>>
        _lists;
};

}  // namespace

template <class T>
const std::vector<Ref<T>>& RenderList::All() {
    std::vector<Ref<T>>& list = Engine::System<RenderLists>().Of<T>();
    std::erase_if(list, [](const Ref<T>& component) { return !component; });
    return list;
}

template <class T>
void RenderList::Add(T& component) {
    Engine::System<RenderLists>().Of<T>().emplace_back(&component);
}

template const std::vector<Ref<MeshRenderer>>& RenderList::All<MeshRenderer>();
template const std::vector<Ref<LineRenderer>>& RenderList::All<LineRenderer>();
template const std::vector<Ref<ParticleSystem>>& RenderList::All<ParticleSystem>();
template const std::vector<Ref<BlobShadow>>& RenderList::All<BlobShadow>();
template const std::vector<Ref<Light>>& RenderList::All<Light>();
template const std::vector<Ref<Camera>>& RenderList::All<Camera>();
template void RenderList::Add<MeshRenderer>(MeshRenderer&);
template void RenderList::Add<LineRenderer>(LineRenderer&);
template void RenderList::Add<ParticleSystem>(ParticleSystem&);
template void RenderList::Add<BlobShadow>(BlobShadow&);
template void RenderList::Add<Light>(Light&);
template void RenderList::Add<Camera>(Camera&);

}  // namespace eng
