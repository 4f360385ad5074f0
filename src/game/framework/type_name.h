/*
 * Turns a C++ type into a short readable name, asking the engine's registry first and falling back
 * to the demangled RTTI name.
 */
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace Zell {

// A type's short name: its registered name, else its C++ name without namespaces.
template <class T>
std::string ShortTypeName() {
    if (engine::Engine::HasCurrent())
        if (const engine::TypeInfo* info = engine::TypeRegistry::Current().template Get<T>()) return info->name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Zell
