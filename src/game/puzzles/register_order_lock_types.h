// The order locks' component types (ball, slider, sequence, clock) and the hand kinds, for scene
// files and calls by name. Needs the inventory's types (Inventory, Slot, ItemType) registered first.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterOrderLockTypes(engine::TypeRegistry& registry);
