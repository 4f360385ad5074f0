// The one argument a method bound by name may take.
#pragma once

#include <string>
#include <variant>

namespace engine {

enum class ArgKind { None, String, Int, Float, Bool };

using MethodArg = std::variant<std::monostate, std::string, int, float, bool>;

inline ArgKind KindOf(const MethodArg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);

}  // namespace engine
