/*
 * Describes the ball, slider, sequence and clock locks to the engine's type registry: their editor
 * fields, the methods that can be bound by name, and a load check for each component type. The
 * managers' checks ask whether the story flowchart declares the boolean that success will set, and
 * the parts' checks ask whether they are linked to their lock. Problems are reported through the
 * LoadContext with the object's name in front, and the checks change nothing in the components.
 */
#include "game/puzzles/register_order_lock_types.h"

#include "engine/game_object.h"
#include "engine/load_context.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/ball_lock.h"
#include "game/puzzles/clock_lock.h"
#include "game/puzzles/lock_support.h"
#include "game/puzzles/sequence_lock.h"
#include "game/puzzles/slider_lock.h"

void RegisterOrderLockTypes(engine::TypeRegistry& registry) {
    using engine::LoadContext;
    using engine::MonoBehaviour;

    // The second template argument is the base type. The ball lock and its slots build on
    // Inventory and Slot, whereas the other locks here build directly on MonoBehaviour.
    registry.Register<ColorQiouMgr, Inventory>("ColorQiouMgr")
        .Field("Flowchart", &ColorQiouMgr::Flowchart, "The story that learns the balls are right")
        .Field("FcBoolean", &ColorQiouMgr::FcBoolean, "The story's bool set on success")
        .Field("IsNeedHide", &ColorQiouMgr::IsNeedHide, "Success deactivates every slot")
        .Field("QiouSize", &ColorQiouMgr::QiouSize, "Local scale of a placed ball")
        .Method("NormalOderMatch", &ColorQiouMgr::NormalOderMatch)
        .Validate([](const ColorQiouMgr& m, LoadContext& ctx) {
            const std::string who = locks::Who(m, "ColorQiouMgr");
            // The same check serves all four managers. It reports a missing flowchart and stops
            // there, so one unset reference does not also produce a complaint about the variable.
            locks::RequireStoryBool(m.Flowchart, m.FcBoolean, who, ctx);
        });
    registry.Register<QiouSlot, Slot>("QiouSlot")
        .Field("ColorQiouMgr", &QiouSlot::ColorQiouMgr, "The lock")
        .Field("TrueItemType", &QiouSlot::TrueItemType, "The kind of item this slot wants")
        .Validate([](const QiouSlot& s, LoadContext& ctx) {
            const std::string who = locks::Who(s, "QiouSlot");
            // TrueItemType has no check of its own, so a slot left at the default kind passes the
            // load without a message.
            if (!s.ColorQiouMgr) ctx.Error(who + "ColorQiouMgr: no lock for this slot");
        });

    registry.Register<SliderSuoMgr, MonoBehaviour>("SliderSuoMgr")
        .Field("Flowchart", &SliderSuoMgr::Flowchart, "The story that learns the code is set")
        .Field("FcBoolean", &SliderSuoMgr::FcBoolean, "The story's bool set on success")
        .Field("TrueNum", &SliderSuoMgr::TrueNum, "The code the sliders spell, one whole number each")
        .Method("MatchNormalOrder", &SliderSuoMgr::MatchNormalOrder)
        .Validate([](const SliderSuoMgr& m, LoadContext& ctx) {
            const std::string who = locks::Who(m, "SliderSuoMgr");
            locks::RequireStoryBool(m.Flowchart, m.FcBoolean, who, ctx);
            // This is a separate test from the story check, so a lock with neither a flowchart nor
            // a code gets both messages.
            if (m.TrueNum.empty()) ctx.Error(who + "TrueNum: no code");
        });
    registry.Register<SliderBt, MonoBehaviour>("SliderBt")
        .Field("CurrValue", &SliderBt::CurrValue, "The slider's starting value")
        .Field("TrueValue", &SliderBt::TrueValue, "The value this slider should show (not read by the check)")
        .Field("SliderSuoMgr", &SliderBt::SliderSuoMgr, "The lock")
        .Method("OnSliderValueChange", &SliderBt::OnSliderValueChange)
        .Validate([](const SliderBt& b, LoadContext& ctx) {
            const std::string who = locks::Who(b, "SliderBt");
            // The Slider has to be on the same object as the SliderBt; one on a child or parent
            // does not satisfy this check.
            if (!b.gameObject()->GetComponent<engine::Slider>()) ctx.Error(who + "a SliderBt needs a Slider on its object");
            if (!b.SliderSuoMgr) ctx.Error(who + "SliderSuoMgr: no lock for this slider");
        });

    registry.Register<XianHouSuoMgr, MonoBehaviour>("XianHouSuoMgr")
        .Field("Flowchart", &XianHouSuoMgr::Flowchart, "The story that learns the order was right")
        .Field("FcBoolean", &XianHouSuoMgr::FcBoolean, "The story's bool set on success")
        .Field("TrueNum", &XianHouSuoMgr::TrueNum, "The texts of the right buttons in order")
        .Field("TrueFirstNum", &XianHouSuoMgr::TrueFirstNum, "The text of the code's first button")
        .Method("MatchNormalOrder", &XianHouSuoMgr::MatchNormalOrder)
        .Method("OnClickResetBt", &XianHouSuoMgr::OnClickResetBt)
        .Validate([](const XianHouSuoMgr& m, LoadContext& ctx) {
            const std::string who = locks::Who(m, "XianHouSuoMgr");
            locks::RequireStoryBool(m.Flowchart, m.FcBoolean, who, ctx);
            // An empty code is reported alone, because comparing its first button would add
            // nothing. Otherwise rfind with position 0 can match at the very start only, which
            // makes it a prefix test: for the code "314", "3" passes and "1" is reported. An empty
            // TrueFirstNum needs its own test, since an empty text is a prefix of everything.
            if (m.TrueNum.empty()) ctx.Error(who + "TrueNum: no code");
            else if (m.TrueFirstNum.empty() || m.TrueNum.rfind(m.TrueFirstNum, 0) != 0)
                ctx.Error(who + "TrueFirstNum: \"" + m.TrueFirstNum + "\" does not begin the code \"" + m.TrueNum + "\"");
        });
    registry.Register<XianHouBt, MonoBehaviour>("XianHouBt")
        .Field("num", &XianHouBt::num, "The text this button adds to the sequence")
        .Field("ChangeSprite", &XianHouBt::ChangeSprite, "Shown once pressed (optional)")
        .Field("XianHouSuoMgr", &XianHouBt::XianHouSuoMgr, "The lock")
        .Method("OnClickXianHouBt", &XianHouBt::OnClickXianHouBt)
        .Validate([](const XianHouBt& b, LoadContext& ctx) {
            const std::string who = locks::Who(b, "XianHouBt");
            // The Image is required although ChangeSprite is optional; a button without a
            // ChangeSprite passes without a message.
            if (!b.gameObject()->GetComponent<engine::Image>()) ctx.Error(who + "a XianHouBt needs an Image on its object");
            if (!b.XianHouSuoMgr) ctx.Error(who + "XianHouSuoMgr: no lock for this button");
        });

    // The numbers are written out here and not taken from the enum, so a change to the values of
    // ZhenType has to be repeated in this list. The enum is registered ahead of ZhenEvent, which
    // has a field of this type.
    registry.RegisterEnum<ZhenType>("ZhenType", {{"ShiZhen", 0}, {"FenZhen", 1}, {"MiaoZhen", 2}});
    registry.Register<ZhenEvent, MonoBehaviour>("ZhenEvent")
        .Field("ZhenType", &ZhenEvent::ZhenType, "Hour, minute or second hand (second hands never count)")
        .Field("TrueRotate", &ZhenEvent::TrueRotate, "A transform whose z rotation is the target")
        .Field("ZhongMgr", &ZhenEvent::ZhongMgr, "The clock")
        .Field("Degrees", &ZhenEvent::Degrees, "The turn per click in degrees (negative: clockwise)")
        .Method("OnZhenClick", &ZhenEvent::OnZhenClick)
        .Validate([](const ZhenEvent& h, LoadContext& ctx) {
            const std::string who = locks::Who(h, "ZhenEvent");
            // The target is another transform and not an angle, so a hand without one has nothing
            // to be compared with. Degrees is not checked, and a negative turn is a valid setting.
            if (!h.TrueRotate) ctx.Error(who + "TrueRotate: no target for this hand");
            if (!h.ZhongMgr) ctx.Error(who + "ZhongMgr: no clock for this hand");
        });
    registry.Register<ZhongMgr, MonoBehaviour>("ZhongMgr")
        .Field("ZhenEvents", &ZhongMgr::ZhenEvents, "The hands")
        .Field("Flowchart", &ZhongMgr::Flowchart, "The story that learns the time is set")
        .Method("TrueOrder", &ZhongMgr::TrueOrder)
        .Validate([](const ZhongMgr& m, LoadContext& ctx) {
            const std::string who = locks::Who(m, "ZhongMgr");
            // The clock registers no field for the variable's name. The fixed name checked here is
            // the boolean that the pattern lock also sets, so a story that serves both kinds of
            // lock shares it between them.
            locks::RequireStoryBool(m.Flowchart, "IsAllTrueMatch", who, ctx);
            if (m.ZhenEvents.empty()) ctx.Error(who + "ZhenEvents: no hands");
            // An empty list and an empty entry are different problems. Each null entry adds its
            // own message, so three entries with two unset give two errors.
            for (auto& h : m.ZhenEvents)
                if (!h) ctx.Error(who + "ZhenEvents: an entry names no hand");
        });
}
