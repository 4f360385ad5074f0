// Story commands for the banner advert and for showing or hiding a UI element through its group
// fader.
#pragma once

#include <string>

#include "engine/object.h"
#include "flowchart/command.h"

namespace engine {
class Transform;
}

// Shows or hides the banner advert, then continues.
class HideOrShowBannerAds : public flowchart::Command {
public:
    bool IsShow = false;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
};

// Shows a UI element (opaque, taking clicks; showing "DoorTri" also starts the door sound block
// "KaiMenClip"), or hides it: NeedAlpha keeps it visible, NeedRaycasts keeps it touchable. An
// element without a group fader is logged and the block stops.
class HideOrShowUIBySaga : public flowchart::Command {
public:
    engine::Ref<engine::Transform> UI;
    bool IsShow = false;
    bool NeedAlpha = false;
    bool NeedRaycasts = false;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(flowchart::CommandCheck& check) const override;
};
