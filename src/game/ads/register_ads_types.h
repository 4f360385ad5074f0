// Registers the advertisement folder's components (the SDK host ZlSdk).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterAdsTypes(engine::TypeRegistry& registry);
