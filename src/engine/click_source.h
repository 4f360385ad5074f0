// A component that reports clicks: a button, or a scene object that takes pointer clicks. Code that
// reacts to "this object was clicked" (a story flowchart's block trigger) finds the first component
// of the object that is a click source and listens to its event.
#pragma once

#include "engine/event.h"

namespace engine {

class IClickSource {
public:
    virtual ~IClickSource() = default;
    virtual Event<>& ClickEvent() = 0;
};

}  // namespace engine
