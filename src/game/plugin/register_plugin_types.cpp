/*
 * Makes two component types known to the type registry by name, together with the editable fields
 * of the first.
 */
#include "game/plugin/register_plugin_types.h"

#include "engine/type_registry.h"
#include "game/plugin/channel_link.h"
#include "game/plugin/rate_open_url.h"

void RegisterPluginTypes(engine::TypeRegistry& registry) {
    registry.Register<ZLChannel::ChannelLink, engine::MonoBehaviour>("ChannelLink")
        .Field("ID", &ZLChannel::ChannelLink::ID, "Entry of the channel table")
        .Field("Go", &ZLChannel::ChannelLink::Go, "Object to act on (empty: this one)");
    // No fields are listed: the address arrives at run time through ChannelLink.
    registry.Register<RateOpenUrlScript, engine::MonoBehaviour>("RateOpenUrlScript");
}
