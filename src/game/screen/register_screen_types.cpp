/*
 * Makes the screen-fitting components and the adaptation enumeration known to the engine's type
 * registry by name.
 */
#include "game/screen/register_screen_types.h"

#include "engine/type_registry.h"
#include "game/screen/canvas_match.h"
#include "game/screen/safe_area.h"
#include "game/screen/screen_manager.h"

void RegisterScreenTypes(engine::TypeRegistry& r) {
    // Registered ahead of ScreenMgr, whose field mScreenAdaptationEnum uses it. The other three
    // components expose no fields.
    r.RegisterEnum<ScreenAdaptationEnum>("ScreenAdaptationEnum", {{"FixHeight", 0}, {"FixWidth", 1}});
    r.Register<ScreenMgr, engine::MonoBehaviour>("ScreenMgr").Field("mScreenAdaptationEnum", &ScreenMgr::mScreenAdaptationEnum);
    r.Register<ZLLayoutSafeArea, engine::MonoBehaviour>("ZLLayoutSafeArea");
    r.Register<CanvasScalerAdapte, engine::MonoBehaviour>("CanvasScalerAdapte");
    r.Register<SetLocalUiCanvasMatch, engine::MonoBehaviour>("SetLocalUiCanvasMatch");
}
