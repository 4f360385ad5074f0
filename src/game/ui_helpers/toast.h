// The desktop's toast: a short message shown over the game for a moment in the "Toast" object
// under "UICanvas". GameTool::ShowToast goes through the Android bridge ("android.widget.Toast");
// on the desktop the bridge's in-process stand-in hands the text to toast::Show.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Text;
}

namespace toast {

// Shows the text over the game (a new toast replaces the one showing).
void Show(const std::string& text);

// How long a toast stays, as a long Android toast.
inline constexpr float kSeconds = 3.5f;

}  // namespace toast

// The game's own toast: a dark label near the bottom of the screen, hidden again after
// toast::kSeconds; a new toast replaces the one showing.
class ToastView : public engine::MonoBehaviour {
public:
    void Show(const std::string& text);
    engine::Ref<engine::Text> Label;

private:
    engine::Coroutine HideLater();
    engine::CoroutineId hiding_ = 0;
};
