#include "game/puzzles/register_order_lock_types.h"

#include "engine/game_object.h"
#include "engine/load_context.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/ball_lock.h"
#include "game/puzzles/order_lock_support.h"

void RegisterOrderLockTypes(engine::TypeRegistry& registry) {
    using engine::LoadContext;

    registry.Register<ColorQiouMgr, Inventory>("ColorQiouMgr")
        .Field("Flowchart", &ColorQiouMgr::Flowchart, "The story that learns the balls are right")
        .Field("FcBoolean", &ColorQiouMgr::FcBoolean, "The story's bool set on success")
        .Field("IsNeedHide", &ColorQiouMgr::IsNeedHide, "Success deactivates every slot")
        .Field("QiouSize", &ColorQiouMgr::QiouSize, "Local scale of a placed ball")
        .Method("NormalOderMatch", &ColorQiouMgr::NormalOderMatch)
        .Validate([](const ColorQiouMgr& m, LoadContext& ctx) { orderlock::RequireStoryBool(m.Flowchart, m.FcBoolean, ctx); });
    registry.Register<QiouSlot, Slot>("QiouSlot")
        .Field("ColorQiouMgr", &QiouSlot::ColorQiouMgr, "The lock")
        .Field("TrueItemType", &QiouSlot::TrueItemType, "The kind of item this slot wants")
        .Validate([](const QiouSlot& s, LoadContext& ctx) {
            if (!s.ColorQiouMgr) ctx.Error("ColorQiouMgr: no lock for this slot");
        });
}
