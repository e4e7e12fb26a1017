/*
 * Turns a type_info into a readable name with the C++ ABI's demangler, or its raw name if that
 * fails, and can cut off the namespaces.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = QualifiedTypeName(type);
    // Template arguments may hold "::" too; only the part before them names the class.
    const size_t templateStart = name.find('<');
    // Without a '<' the search covers the whole name. "game::Pool<game::Brick>" gives
    // "Pool<game::Brick>".
    const size_t lastColon = name.rfind("::", templateStart);
    if (lastColon != std::string::npos)
        name = name.substr(lastColon + 2);
    return name;
}

}  // namespace eng
