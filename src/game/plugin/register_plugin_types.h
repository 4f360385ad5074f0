// Registers the plug-in folder's component types (the store channels' ChannelLink and the store-rating link).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterPluginTypes(engine::TypeRegistry& registry);
