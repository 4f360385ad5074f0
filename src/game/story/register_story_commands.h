// The game's own story commands, registered with their menu entries and editor fields.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterStoryCommands(engine::TypeRegistry& registry);
