#include "game/level/game_root.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"

namespace {
// The root found last, found again once it has been destroyed (a scene load, a rebuilt root).
engine::Ref<engine::Component> cachedRoot;
}  // namespace

GameRoot* GameRoot::Instance() {
    if (auto* live = dynamic_cast<GameRoot*>(cachedRoot.Get())) return live;
    if (engine::GameObject* go = engine::GameObject::Find("UICanvas"))
        for (engine::Component* c : go->GetComponents<engine::Component>())
            if (auto* root = dynamic_cast<GameRoot*>(c)) {
                cachedRoot = c;
                return root;
            }
    engine::Debug::LogError("no GameFacade on an active scene object \"UICanvas\"");
    return nullptr;
}
