// Runs editor-bound callbacks for pointer events: each entry names an event and the calls to
// make when it arrives. Entries run in order; several may share an event.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/load_context.h"
#include "engine/ui/event_handlers.h"

namespace engine {

// The numbers are the customary event ids, so scene files may give an event by number.
enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    BeginDrag = 13, EndDrag = 14
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    // Scene-file form {"eventID": "PointerDown", "callback": [persistent calls]}.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<> callback;

        static constexpr const char* kFieldTypeName = "EventTrigger.Entry";
        static void ReadField(Entry& e, const nlohmann::json& j, LoadContext& ctx);
        static nlohmann::json WriteField(const Entry& e);
    };

    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
    void OnPointerDown(PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
    void OnBeginDrag(PointerEventData&) override { Fire(EventTriggerType::BeginDrag); }
    void OnDrag(PointerEventData&) override { Fire(EventTriggerType::Drag); }
    void OnEndDrag(PointerEventData&) override { Fire(EventTriggerType::EndDrag); }
    void OnDrop(PointerEventData&) override { Fire(EventTriggerType::Drop); }

private:
    void Fire(EventTriggerType type);
};

}  // namespace engine
