// The text-bearing pictures of the home screen and the hint window (title logo, start button,
// video label, OK button), swapped for the system language's forms when the home screen starts.
// The pictures are rendered at build time from text descriptions (art/Sprites/main/*/*.text.json).
#pragma once

#include <string>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
}

// The sprite names of one language, in the sheets "Sprites/main/UI2" (logo), "Sprites/main/main"
// (start button) and "Sprites/main/UI" (video label, OK button).
struct LocalizedSprites {
    const char* logo;
    const char* startButton;
    const char* videoLabel;
    const char* okButton;
};

class UILocalizedMgr : public engine::MonoBehaviour {
public:
    static UILocalizedMgr* Instance() { return instance_.Get(); }
    static LocalizedSprites SpritesFor(engine::SystemLanguage language);

    engine::Ref<engine::Image> LogoImg;
    engine::Ref<engine::Image> StartBt;
    engine::Ref<engine::Image> XunWenImg;
    engine::Ref<engine::Image> OkBt;

protected:
    void Awake() override { instance_ = this; }
    void Start() override;

private:
    static inline engine::Ref<UILocalizedMgr> instance_;
};
