#pragma once

#include <string>
#include <typeinfo>

namespace eng {

// The simple (unqualified, demangled) name of a C++ type: "BrickManager" for game::BrickManager.
std::string SimpleTypeName(const std::type_info& type);

// The demangled, namespace-qualified name: "game::BrickManager".
std::string QualifiedTypeName(const std::type_info& type);

}  // namespace eng
