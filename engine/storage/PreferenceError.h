#pragma once

#include <string>

#include "engine/core/Errors.h"

namespace eng {

// Raised by the preference store when a write cannot be performed; the message names the
// file and the reason. The store keeps the value it had before the failed write.
class PreferenceError : public EngineError {
public:
    explicit PreferenceError(const std::string& what) : EngineError(what) {}
    const char* Kind() const noexcept override { return "PreferenceError"; }
};

}  // namespace eng
