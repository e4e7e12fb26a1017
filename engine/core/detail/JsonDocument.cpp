#include "engine/core/detail/JsonDocument.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json JsonDocument::Parse(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                throw std::invalid_argument("lists and objects nest deeper than " +
                                            std::to_string(MAX_DEPTH) + " levels (at byte " +
                                            std::to_string(i) + ")");
            }
        } else if (c == ']' || c == '}') {
            // An unmatched close makes the text no JSON, which the parse reports.
            depth = std::max(depth - 1, 0);
        }
    }
    return nlohmann::json::parse(text);
}

}  // namespace eng
