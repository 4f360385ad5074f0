// The mark of a scene object that differs per store channel, and the interface of components
// the channel machinery attaches.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace ZLChannel {

// Implemented by components that the channel table attaches; called at once on attaching,
// before the component's own Start, with the entry's "Others".
class IChannelLink {
public:
    virtual ~IChannelLink() = default;
    virtual void ChannelLink(const std::map<std::string, std::string>& obj) = 0;
};

// When it starts, applies the channel table's entry `ID` to `Go` (its own object when empty).
class ChannelLink : public engine::MonoBehaviour {
public:
    int32_t ID = 0;
    engine::Ref<engine::GameObject> Go;

protected:
    void Start() override;
};

}  // namespace ZLChannel
