#pragma once

namespace engine {
class TypeRegistry;
}

// Every type of the game and of the story package beneath it, in the one order that works:
// enumerations before the commands whose fields name them (UIPanelType, ItemType).
void RegisterGameTypes(engine::TypeRegistry& registry);
