// Messages from the Java side to a scene object by name, as Android plug-ins answer the game:
// the message is queued from whatever thread sends it and delivered on the main thread in a later
// frame with `GameObject::SendMessage(method, arg)` on the first active object of that name.
#pragma once

#include <string>

namespace bridge {

void SendEngineMessage(const std::string& objectName, const std::string& method, const std::string& arg);

}  // namespace bridge
