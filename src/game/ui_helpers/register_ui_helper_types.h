// Registers the UI helpers' components: the sprite cache, the small scene helpers, the mesh
// effects, localisation, the sound switch and the native dialog.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterUiHelperTypes(engine::TypeRegistry& registry);
