/*
 * Finds a scene object by name on entry and sends it a message, at once or from a coroutine, while
 * the block continues either way. The summary text doubles as the validator's warning.
 */
#include "game/story/call_method_by_name.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "flowchart/command_check.h"
#include "game/story/story_color.h"

void CallMethodByName::OnEnter() {
    // Looked up anew on each entry; when no object has the name, nothing is called and the story
    // goes on.
    targetObject = engine::GameObject::Find(targetObjectName);
    if (targetObject && !methodName.empty()) {
        // With no delay the method runs before the next command starts; with a delay of 2 the
        // block has already moved on when the call comes two seconds later.
        if (engine::Mathf::Approximately(delay, 0.0f)) CallTheMethod();
        else StartCoroutine(CallLater(delay));
    }
    Continue();
}

engine::Coroutine CallMethodByName::CallLater(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    CallTheMethod();
}

void CallMethodByName::CallTheMethod() {
    // The object may have been destroyed during the delay. Target, method name and value are read
    // now, not when the delay began.
    if (!targetObject) return;
    targetObject->SendMessage(methodName, engine::MethodArg{value});
}

std::string CallMethodByName::GetSummary() const {
    if (targetObjectName.empty()) return "Error: No target object specified";
    if (methodName.empty()) return "Error: No named method specified";
    return targetObjectName + " : " + methodName;
}

engine::Color CallMethodByName::GetButtonColor() const { return story::kStoryCommandColor; }

void CallMethodByName::Validate(flowchart::CommandCheck& check) const {
    // An empty name calls nothing and the block goes on: harmless, but rarely meant.
    if (targetObjectName.empty()) check.Warning("targetObjectName", GetSummary());
    else if (methodName.empty()) check.Warning("methodName", GetSummary());
}
