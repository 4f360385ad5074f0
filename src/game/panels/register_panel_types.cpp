#include "game/ui/register_game_ui_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/game_panels.h"
#include "game/ui/localization.h"
#include "game/ui/mesh_effects.h"
#include "game/ui/sound_switch.h"
#include "game/ui/native_dialog.h"
#include "game/ui/rate_open_url.h"
#include "game/ui/texture_cache.h"
#include "game/ui/ui_helpers.h"
#include "game/ui/ui_localized_mgr.h"
#include "game/ui/ui_panel_type.h"

void RegisterGameUiTypes(engine::TypeRegistry& r) {
    std::vector<std::pair<std::string, int>> panelTypes;
    for (int i = 0; i <= static_cast<int>(UIPanelType::Home_Panel); ++i)
        panelTypes.emplace_back(std::string(UIPanelTypeName(static_cast<UIPanelType>(i))), i);
    r.RegisterEnum<UIPanelType>("UIPanelType", std::move(panelTypes));

    r.Register<BasePanel, engine::MonoBehaviour>("BasePanel").NotPlaceable();
    r.Register<FadingPanel, BasePanel>("FadingPanel").NotPlaceable();
    r.Register<Level_Panel, FadingPanel>("Level_Panel");
    r.Register<ItemInventoryTab_Panel, FadingPanel>("ItemInventoryTab_Panel");
    r.Register<CaiDan_Panel, FadingPanel>("CaiDan_Panel").Method("OnClickZhuYeBtn", &CaiDan_Panel::OnClickZhuYeBtn);
    r.Register<TiShi_Panel, FadingPanel>("TiShi_Panel").Field("OK_Bt", &TiShi_Panel::OK_Bt, "The confirm button");
    r.Register<AD_Panel, FadingPanel>("AD_Panel")
        .Field("RectAd_Tran", &AD_Panel::RectAd_Tran, "Where the rectangle advert is placed");
    r.Register<Top_Panel, FadingPanel>("Top_Panel")
        .Field("CurrLevel_Text", &Top_Panel::CurrLevel_Text, "Shows the current level's number");
    r.Register<Home_Panel, FadingPanel>("Home_Panel")
        .Field("PackName", &Home_Panel::PackName, "The game's store package name")
        .Field("DeveloperId", &Home_Panel::DeveloperId, "The publisher's developer number")
        .Field("Ending_Text", &Home_Panel::Ending_Text, "The message shown once the last door is passed")
        .Method("OnClickDianZanBtn", &Home_Panel::OnClickDianZanBtn)
        .Method("OnClickShouBingBtn", &Home_Panel::OnClickShouBingBtn);
    r.Register<PTextureMgr, engine::MonoBehaviour>("PTextureMgr");
    r.Register<Return_Bt, engine::MonoBehaviour>("Return_Bt")
        .Field("Xoffset", &Return_Bt::Xoffset, "Horizontal position from the canvas's anchor")
        .Field("Yoffset", &Return_Bt::Yoffset, "Added to the button's height under the canvas");
    r.Register<HideSceneObjectScript, engine::MonoBehaviour>("HideSceneObjectScript");
    r.Register<HideRaycastScript, engine::MonoBehaviour>("HideRaycastScript");
    r.Register<ZLUIFlippable, engine::BaseMeshEffect>("ZLUIFlippable")
        .Property("m_Horizontal", &ZLUIFlippable::horizontal, &ZLUIFlippable::set_horizontal, "Mirror left to right")
        .Property("m_Veritical", &ZLUIFlippable::vertical, &ZLUIFlippable::set_vertical, "Mirror top to bottom");
    r.Register<TextSpacing, engine::BaseMeshEffect>("TextSpacing")
        .Field("_textSpacing", &TextSpacing::_textSpacing, "Extra distance per character");
    RegisterLocalizationTypes(r);
    r.Register<UILocalizedMgr, engine::MonoBehaviour>("UILocalizedMgr")
        .Field("LogoImg", &UILocalizedMgr::LogoImg, "The title logo")
        .Field("StartBt", &UILocalizedMgr::StartBt, "The start button's picture")
        .Field("XunWenImg", &UILocalizedMgr::XunWenImg, "The hint window's video label")
        .Field("OkBt", &UILocalizedMgr::OkBt, "The hint window's OK button picture");
    r.Register<SoundSwitch, engine::MonoBehaviour>("SoundSwitch")
        .Field("Label", &SoundSwitch::Label, "Shows whether the sound is on")
        .Method("OnClickSoundBtn", &SoundSwitch::OnClickSoundBtn);
    r.Register<RateOpenUrlScript, engine::MonoBehaviour>("RateOpenUrlScript");
    r.Register<ZLDialogManager, engine::MonoBehaviour>("ZLDialogManager")
        .NotPlaceable()
        .Method("OnSubmit", &ZLDialogManager::OnSubmit)
        .Method("OnCancel", &ZLDialogManager::OnCancel);
}
