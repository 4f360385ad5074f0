// Registers the screen adaptation's components (screen manager, canvas match, safe area).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterScreenTypes(engine::TypeRegistry& registry);
