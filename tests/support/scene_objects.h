// Walking a scene file's objects in file order, for tests that read rooms as data.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace scenetest {

// Every object of a scene file, with its components, in file order.
inline void ForEachObject(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit) {
    visit(object);
    if (object.contains("children"))
        for (const auto& child : object["children"]) ForEachObject(child, visit);
}

}  // namespace scenetest
