/*
 * Shows or hides the banner advert through the game facade, and UI objects through their
 * CanvasGroup. Hiding a UI object changes only its alpha and raycast blocking; the object itself
 * is not deactivated. A UI target that is missing or has no group stops the block, whereas a
 * missing facade is passed over and the story continues.
 */
#include "game/story/ui_commands.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "flowchart/command_check.h"
#include "game/core/game_facade.h"
#include "game/story/story_color.h"

void HideOrShowBannerAds::OnEnter() {
    if (GameFacade* game = GameFacade::Instance()) {
        if (IsShow) game->ShowBannerAds();
        else game->HideBannerAds();
    }
    Continue();
}

std::string HideOrShowBannerAds::GetSummary() const { return IsShow ? "显示横幅广告" : "隐藏横幅广告"; }

engine::Color HideOrShowBannerAds::GetButtonColor() const { return story::kStoryCommandColor; }

void HideOrShowUIBySaga::OnEnter() {
    if (!UI) {
        LogCommandError("no target UI; the block stops");
        StopParentBlock();
        return;
    }
    // Alpha and raycast blocking both belong to the group, so without one there is nothing to
    // change.
    auto* group = UI->GetComponent<engine::CanvasGroup>();
    if (!group) {
        LogCommandError(UI->name() + "物体的CanvasGroup组件为空");
        StopParentBlock();
        return;
    }
    if (IsShow) {
        // Showing the object named "DoorTri" also starts the "KaiMenClip" block, before the object
        // becomes visible. The match is on the scene object's name, so renaming that object drops
        // this step without an error.
        if (UI->name() == "DoorTri")
            if (GameFacade* game = GameFacade::Instance()) game->BlockStartExecution("KaiMenClip");
        // Showing sets both values and ignores NeedAlpha and NeedRaycasts.
        group->set_alpha(1);
        group->set_blocksRaycasts(true);
    } else {
        // NeedAlpha true with NeedRaycasts false, for instance, leaves the object visible but lets
        // clicks through; both false makes it invisible and lets clicks through.
        group->set_blocksRaycasts(NeedRaycasts);
        group->set_alpha(NeedAlpha ? 1.0f : 0.0f);
    }
    Continue();
}

std::string HideOrShowUIBySaga::GetSummary() const {
    if (!UI) return "Error: No target UI specified";
    return UI->name() + (IsShow ? " : 显示" : "：隐藏");
}

engine::Color HideOrShowUIBySaga::GetButtonColor() const { return story::kStoryCommandColor; }

// Reports the same two faults that would stop the block in OnEnter.
void HideOrShowUIBySaga::Validate(flowchart::CommandCheck& check) const {
    if (!UI) check.Problem("UI", GetSummary());
    else if (!UI->GetComponent<engine::CanvasGroup>())
        check.Problem("UI", "\"" + UI->name() + "\" has no CanvasGroup to fade");
}
