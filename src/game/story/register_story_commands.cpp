/*
 * Registers each story command with a type name, a menu entry and the fields the editor can set.
 * The type name is what story data gives as its "type", so renaming one breaks the data that uses
 * it, while the menu texts can differ from it. Field names tie stored values to members in the
 * same way.
 */
#include "game/story/register_story_commands.h"

#include "engine/transform.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "flowchart/command.h"
#include "game/story/call_method_by_name.h"
#include "game/story/change_sprite.h"
#include "game/story/item_commands.h"
#include "game/story/panel_commands.h"
#include "game/story/ui_commands.h"

void RegisterStoryCommands(engine::TypeRegistry& r) {
    using flowchart::RegisterCommand;
    // The braces hold the menu group, the entry's name and its help text. The targetObject member
    // is left out because OnEnter fills it from targetObjectName.
    RegisterCommand<CallMethodByName>(r, "CallMethodByName", {"Scripting", "CallMethodByName", "CallGameFacade的方法"})
        .Field("targetObjectName", &CallMethodByName::targetObjectName, "目标游戏物体的名字")
        .Field("value", &CallMethodByName::value, "参数")
        .Field("methodName", &CallMethodByName::methodName, "Name of the method to call")
        .Field("delay", &CallMethodByName::delay, "Delay (in seconds) before the method will be called");

    // A command may set sprite, SpritePath or both; when both are set, sprite wins and the path is
    // not loaded.
    RegisterCommand<ChangeSprite>(r, "ChangeSprite", {"UI", "ChangeSprite", "改变目标图片的精灵渲染"})
        .Field("Img", &ChangeSprite::Img)
        .Field("SpritePath", &ChangeSprite::SpritePath)
        .Field("sprite", &ChangeSprite::sprite);
    // LoadAudio adds no members of its own, so ChangeSprite is named as its base and no fields are
    // listed here.
    RegisterCommand<LoadAudio, ChangeSprite>(r, "LoadAudio", {"Audio", "LoadAudio111", "加载音效"});

    RegisterCommand<HideOrShowBannerAds>(r, "HideOrShowBannerAds", {"UI", "HideOrShowBannerAds", "显示或隐藏横幅广告界面"})
        .Field("IsShow", &HideOrShowBannerAds::IsShow);
    // The help text asks for a CanvasGroup on the UI object; without one the command logs an error
    // and stops its block. NeedAlpha and NeedRaycasts count only when IsShow is false.
    RegisterCommand<HideOrShowUIBySaga>(r, "HideOrShowUIBySaga",
                                        {"UI", "HideOrShowUI", "显示或隐藏UI界面，该UI必须挂有CanvasGroup组件"})
        .Field("UI", &HideOrShowUIBySaga::UI)
        .Field("IsShow", &HideOrShowUIBySaga::IsShow)
        .Field("NeedAlpha", &HideOrShowUIBySaga::NeedAlpha)
        .Field("NeedRaycasts", &HideOrShowUIBySaga::NeedRaycasts);

    // The itemType set here is compared with the type of the item picked at run time, and a
    // mismatch stops the block.
    RegisterCommand<ItemInteractionBySaga>(
        r, "ItemInteractionBySaga",
        {"Item", "ItemInteraction",
         "道具与场景中物品交互，判断鼠标上物品是否与点击物品类型匹配。匹配成功则执行下面逻辑"})
        .Field("itemType", &ItemInteractionBySaga::itemType, "该物体的物品类型");
    RegisterCommand<ItemShowPanel>(r, "ItemShowPanel", {"Item", "ItemShowPanel", "点击道具后出现该道具展示图界面"})
        .Field("itemType", &ItemShowPanel::itemType, "该物体的物品类型");
    // Has no fields, as it only asks the inventory bar for an empty slot.
    RegisterCommand<JudgeSlot>(r, "JudgeSlot", {"Item", "JudgeSlot", "判断有无空物品槽"});

    // IsPopAll chooses between emptying the stack and removing its top panel.
    RegisterCommand<PopPanelBySaga>(r, "PopPanelBySaga", {"UIPanel", "PopPanel", "把PanelName的UIPanel界面隐藏"})
        .Field("IsPopAll", &PopPanelBySaga::IsPopAll);
    RegisterCommand<PushAndPopPanelBySaga>(r, "PushAndPopPanelBySaga",
                                           {"UIPanel", "PushPanel", "显示PanelName的UIPanel界面"})
        .Field("PanelName", &PushAndPopPanelBySaga::PanelName);
    RegisterCommand<PushPanelBySaga>(r, "PushPanelBySaga", {"UIPanel", "PushPanel", "显示PanelName的UIPanel界面"})
        .Field("PanelName", &PushPanelBySaga::PanelName);
}
