#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// What a frame draws, kept kind by kind as the components are made, so that drawing visits them
// alone rather than every component of the run: mesh and line renderers, particle systems, blob
// shadows, lights and cameras, each kind in creation order. A list may hold disabled components
// (drawing checks IsActiveAndEnabled); destroyed ones are gone from it before it is handed out.
class RenderList {
public:
    // Valid until the next component of the kind is made or the next call.
    template <class T>
    static const std::vector<Ref<T>>& All();
    // Each kind signs its components up as they are made (OnCreate).
    template <class T>
    static void Add(T& component);
};

}  // namespace eng
