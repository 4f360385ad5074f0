// Calls a method of a scene object by name, now or after a delay, and continues at once:
//     {"type": "CallMethodByName", "targetObjectName": "UICanvas", "methodName": "StoreItem", "value": "3"}
// Every component of the object that has the method is called: with `value` when the method
// takes a text, without it when it takes nothing.
#pragma once

#include <string>

#include "engine/coroutine.h"
#include "engine/object.h"
#include "flowchart/command.h"

class CallMethodByName : public flowchart::Command {
public:
    // The object found last (filled at run time; no editor field).
    engine::Ref<engine::GameObject> targetObject;
    std::string targetObjectName;
    std::string value;
    std::string methodName;
    float delay = 0;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(flowchart::CommandCheck& check) const override;

protected:
    virtual void CallTheMethod();

private:
    engine::Coroutine CallLater(float seconds);
};
