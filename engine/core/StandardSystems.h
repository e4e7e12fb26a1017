#pragma once

namespace eng {

// Adds the systems every run has from the start, whatever its scenes use: those that join
// modules the core knows nothing of (the press routing). Engine::Reset calls it. It is defined
// above every module, in engine/interaction/StandardSystems.cpp, so that the core stays at the
// bottom of the engine.
void AddStandardSystems();

}  // namespace eng
