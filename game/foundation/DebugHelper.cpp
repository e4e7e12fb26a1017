#include "game/foundation/DebugHelper.h"

#include "engine/core/Log.h"

namespace game {

bool DebugHelper::Heard() {
    return eng::Log::IsHeard();
}

std::string& DebugHelper::Line() {
    static std::string line;
    return line;
}

void DebugHelper::Write(std::string_view line) {
    eng::Log::Info(line);
}

}  // namespace game
