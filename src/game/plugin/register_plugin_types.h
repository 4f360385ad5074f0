// Registers the plug-in folder's component types (the store channels' ChannelLink).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterPluginTypes(engine::TypeRegistry& registry);
