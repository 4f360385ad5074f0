/*
 * Queues a named message for the main thread, or logs and drops it when no engine is running. The
 * target is looked up at delivery, so it may appear or vanish in between.
 */
#include "android/engine_messages.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace bridge {

void SendEngineMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
    if (!engine::Engine::HasCurrent()) {
        engine::Debug::LogError("android", "message " + method + " to " + objectName + " dropped: the engine is not running");
        return;
    }
    // The strings are captured by copy because the caller's references may be gone by then.
    engine::Engine::Current().mainThreadQueue().Enqueue([objectName, method, arg] {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        if (!target) {
            engine::Debug::LogError("android", "message " + method + " dropped: there is no scene object " + objectName);
            return;
        }
        target->SendMessage(method, engine::MethodArg(arg));
    });
}

}  // namespace bridge
