// A shared library opened at run time and the functions the game calls from it, in a table.
#pragma once

#include <SDL_loadso.h>

#include <optional>
#include <type_traits>

namespace engine::sdl {

// Opens the library `file` and fills a table of its functions: `fill(table, get)` calls
// `get(table.Field, "C name")` for each. Answers nothing if the library or any of the functions
// is missing (the library is closed again); with a table answered the library stays loaded for
// the process.
template <class Table, class Fill>
std::optional<Table> LoadFunctionTable(const char* file, Fill fill) {
    void* so = SDL_LoadObject(file);
    if (!so) return std::nullopt;
    Table table;
    bool found = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
        found = found && fn;
    };
    fill(table, get);
    if (!found) {
        SDL_UnloadObject(so);
        return std::nullopt;
    }
    return table;
}

}  // namespace engine::sdl
