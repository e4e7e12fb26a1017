#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The parse every loaded file goes through (stores, data assets), with its nesting bounded.
// Walking a value (printing, copying, comparing) recurses once a level, so a crafted file
// nested tens of thousands deep would overflow the stack; the files we read nest a few levels.
class JsonDocument {
public:
    JsonDocument() = delete;

    // How deep lists and objects may nest.
    static constexpr int MAX_DEPTH = 64;

    // The document in `text`. Throws std::invalid_argument when it nests deeper than MAX_DEPTH
    // (counted before anything is built, without recursion) and nlohmann::json::exception when
    // it is not JSON.
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace eng
