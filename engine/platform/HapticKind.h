#pragma once

namespace eng {

// The feedback kinds the game asks for: a light tap, a success pattern and a hard knock.
enum class HapticKind { Light, Success, Rigid };

// The kind's name in lower case, as records and logs write it.
constexpr const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light:
            return "light";
        case HapticKind::Success:
            return "success";
        case HapticKind::Rigid:
            return "rigid";
    }
    return "unknown";
}

}  // namespace eng
