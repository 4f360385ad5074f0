// Components that other code reaches through the exact name of their scene object: cached, and
// found again once the cached one has been destroyed (a scene load, a rebuilt root).
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"

namespace game {

// The live cached component, or the T on the active object named `objectName`; null (with an
// error naming both) when there is none.
template <class T>
T* FindCachedByName(engine::Ref<T>& cache, const char* objectName, const char* typeName) {
    if (T* live = cache.Get()) return live;
    engine::GameObject* go = engine::GameObject::Find(objectName);
    T* found = go ? go->GetComponent<T>() : nullptr;
    if (!found) {
        engine::Debug::LogError(std::string("no ") + typeName + " on an active scene object \"" + objectName + "\"");
        return nullptr;
    }
    cache = found;
    return found;
}

}  // namespace game
