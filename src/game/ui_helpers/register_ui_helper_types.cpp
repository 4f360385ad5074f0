/*
 * Registers the UI helper components with the type registry, giving each its name, its base type
 * and the members that can be reached by name. The strings are the names used for look-up, so they
 * must stay in step with whatever refers to them, including odd spellings such as "m_Veritical".
 */
#include "game/ui_helpers/register_ui_helper_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/localization.h"
#include "game/ui_helpers/mesh_effects.h"
#include "game/ui_helpers/native_dialog.h"
#include "game/ui_helpers/texture_cache.h"
#include "game/ui_helpers/touch_aid.h"
#include "game/ui_helpers/ui_helpers.h"
#include "game/ui_helpers/ui_localized_mgr.h"

void RegisterUiHelperTypes(engine::TypeRegistry& r) {
    r.Register<PTextureMgr, engine::MonoBehaviour>("PTextureMgr");
    r.Register<TouchAid, engine::MonoBehaviour>("TouchAid");
    r.Register<Return_Bt, engine::MonoBehaviour>("Return_Bt")
        .Field("Xoffset", &Return_Bt::Xoffset, "Horizontal position from the canvas's anchor")
        .Field("Yoffset", &Return_Bt::Yoffset, "Added to the button's height under the canvas");
    r.Register<HideSceneObjectScript, engine::MonoBehaviour>("HideSceneObjectScript");
    r.Register<HideRaycastScript, engine::MonoBehaviour>("HideRaycastScript");
    // The flags are registered as properties and not as fields, so that setting them goes through
    // the setters, which mark the graphic for a rebuild.
    r.Register<ZLUIFlippable, engine::BaseMeshEffect>("ZLUIFlippable")
        .Property("m_Horizontal", &ZLUIFlippable::horizontal, &ZLUIFlippable::set_horizontal, "Mirror left to right")
        .Property("m_Veritical", &ZLUIFlippable::vertical, &ZLUIFlippable::set_vertical, "Mirror top to bottom");
    r.Register<TextSpacing, engine::BaseMeshEffect>("TextSpacing")
        .Field("_textSpacing", &TextSpacing::_textSpacing, "Extra distance per character");
    // LocalizedText is registered in localization.cpp, beside its code.
    RegisterLocalizationTypes(r);
    r.Register<UILocalizedMgr, engine::MonoBehaviour>("UILocalizedMgr")
        .Field("LogoImg", &UILocalizedMgr::LogoImg, "The title logo")
        .Field("StartBt", &UILocalizedMgr::StartBt, "The start button's picture")
        .Field("XunWenImg", &UILocalizedMgr::XunWenImg, "The hint window's video label")
        .Field("OkBt", &UILocalizedMgr::OkBt, "The hint window's OK button picture");
    // SP() creates this component itself, so it is not offered for placing in a scene. The two
    // methods are registered by name because the plug-in's answers arrive as messages with those
    // names.
    r.Register<ZLDialogManager, engine::MonoBehaviour>("ZLDialogManager")
        .NotPlaceable()
        .Method("OnSubmit", &ZLDialogManager::OnSubmit)
        .Method("OnCancel", &ZLDialogManager::OnCancel);
}
