/*
 * Converts trigger entries to and from JSON and runs the callbacks bound to an event. A faulty key
 * is reported to the load context and reading goes on, so the entry's other keys still load.
 */
#include "engine/ui/event_trigger.h"

#include "engine/field_codec.h"

namespace engine {

void EventTrigger::Entry::ReadField(Entry& e, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("an entry is {\"eventID\": \"PointerDown\", \"callback\": [...]}");
    // Reset first, so omitted keys take their defaults; without an eventID the entry answers
    // PointerClick.
    e = {};
    for (auto& [key, value] : j.items()) {
        LoadContext::Scope s(ctx, key);
        try {
            if (key == "eventID") e.eventID = static_cast<EventTriggerType>(ReadEnum(typeid(EventTriggerType), value));
            else if (key == "callback") Event<>::ReadField(e.callback, value, ctx);
            else ctx.Error("an entry has no \"" + key + "\"");
        } catch (const FieldError& err) {
            ctx.Error(err.what());
        }
    }
}

nlohmann::json EventTrigger::Entry::WriteField(const Entry& e) {
    return {{"eventID", WriteEnum(typeid(EventTriggerType), static_cast<int>(e.eventID))},
            {"callback", Event<>::WriteField(e.callback)}};
}

void EventTrigger::Fire(EventTriggerType type) {
    // A callback may edit the list; index it afresh each time.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            // Invoked from a copy, so the event stays intact if the callback erases its own entry.
            Event<> callback = triggers[i].callback;
            callback.Invoke();
        }
}

}  // namespace engine
