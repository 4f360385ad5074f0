// Registers the teeth lock, the jigsaw and the keypad with their enumerations.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterTeethJigsawKeypadTypes(engine::TypeRegistry& registry);
