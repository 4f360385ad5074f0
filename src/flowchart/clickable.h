// Makes a scene object that is not a button report pointer clicks, so that a block can start when
// it is clicked ({"type": "Clicked", "target": ...}). The object needs a graphic the pointer hits.
#pragma once

#include "engine/click_source.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace flowchart {

class Clickable : public engine::MonoBehaviour, public engine::IPointerClickHandler, public engine::IClickSource {
public:
    engine::Event<> onClick;

    void OnPointerClick(engine::PointerEventData&) override { onClick.Invoke(); }
    engine::Event<>& ClickEvent() override { return onClick; }
};

}  // namespace flowchart
