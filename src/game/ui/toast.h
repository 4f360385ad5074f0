// Toasts: a short message shown over the game for a moment. GameTool::ShowToast hands the text
// to one replaceable function, so that a platform bridge (the Android toast) can take it over;
// until one does, the game shows the text itself in the "Toast" object under "UICanvas".
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Text;
}

namespace toast {

using Presenter = std::function<void(const std::string& text)>;
// Replaces the way toasts are shown; an empty function brings back the game's own.
void SetPresenter(Presenter presenter);
// Shows the text the current way.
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
