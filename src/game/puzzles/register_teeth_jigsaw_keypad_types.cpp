/*
 * Makes the teeth lock, the jigsaw and the keypad known to the type registry, each as a managing
 * component and a part that points back to it: YaChiEntity to YaChiComponent, PinTu to PinTuMgr,
 * Num to NumKeyMgr. The enumerations are registered before the components whose fields use them.
 * Each component carries a check that builds a prefix with locks::Who and reports to the
 * LoadContext: parts are tested for their link, managers for the story boolean that success sets.
 */
#include "game/puzzles/register_teeth_jigsaw_keypad_types.h"

#include <string>

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/jigsaw.h"
#include "game/puzzles/lock_support.h"
#include "game/puzzles/keypad.h"
#include "game/puzzles/teeth_lock.h"

namespace {

// The strings are the names scene files use and stay as they are spelled, TwO and Enghit included;
// renaming one breaks files that hold it. Each number has to equal its enumerator's value.
void RegisterEnums(engine::TypeRegistry& r) {
    r.RegisterEnum<YaChiType>("YaChiType", {{"Up", 0}, {"Down", 1}, {"Jin", 2}});
    r.RegisterEnum<PinTuType>("PinTuType", {{"Rotate", 0}, {"ExChange", 1}});
    // Positions count from 0, so One is 0 and Nine is 8; the pictures in PinTuMgr's SpritesPath
    // follow the same order.
    r.RegisterEnum<PtPosType>("PtPosType", {{"One", 0},
                                            {"TwO", 1},
                                            {"Three", 2},
                                            {"Four", 3},
                                            {"Five", 4},
                                            {"Six", 5},
                                            {"Seven", 6},
                                            {"Enghit", 7},
                                            {"Nine", 8}});
    // Unlike the positions above, a digit key's number is the digit itself: One is 1 and Nine is
    // 9. Clear and Enter follow at 10 and 11, outside the digits.
    r.RegisterEnum<KeyType>("KeyType", {{"Zero", 0},
                                        {"One", 1},
                                        {"Two", 2},
                                        {"Three", 3},
                                        {"Four", 4},
                                        {"Five", 5},
                                        {"Six", 6},
                                        {"Seven", 7},
                                        {"Eight", 8},
                                        {"Nine", 9},
                                        {"Clear", 10},
                                        {"Enter", 11}});
    r.RegisterEnum<EnterType>("EnterType", {{"ShowNum", 0}, {"DoorOpen", 1}, {"ShowItem", 2}, {"None", 3}});
}

}  // namespace

void RegisterTeethJigsawKeypadTypes(engine::TypeRegistry& r) {
    using engine::MonoBehaviour;
    RegisterEnums(r);

    // The limits count the tooth just clicked too: with MaxUpClickNum 2, two upper teeth may be
    // selected and a third click resets the lock. At the default 0 the first click already does.
    r.Register<YaChiComponent, MonoBehaviour>("YaChiComponent")
        .Field("MaxUpClickNum", &YaChiComponent::MaxUpClickNum, "The most upper teeth selected at once")
        .Field("MaxDownClickNum", &YaChiComponent::MaxDownClickNum, "The most lower teeth selected at once")
        .Field("Flowchart", &YaChiComponent::Flowchart, "The flowchart that learns \"IsAllTrueMatch\"")
        .Method("ResetAllYaChi", &YaChiComponent::ResetAllYaChi)
        .Validate([](const YaChiComponent& lock, engine::LoadContext& ctx) {
            const std::string who = locks::Who(lock, "YaChiComponent");
            // The name is fixed because NormalMatchYaChi reports success under exactly this one.
            locks::RequireStoryBool(lock.Flowchart, "IsAllTrueMatch", who, ctx);
        });

    // Num is added to the row's total on selection and taken off on deselection. A vanished tooth
    // keeps its object; it just gets HideColor and takes no more clicks.
    r.Register<YaChiEntity, MonoBehaviour>("YaChiEntity")
        .Field("Num", &YaChiEntity::Num, "The tooth's number")
        .Field("YaChiType", &YaChiEntity::YaChiType, "Its row: Up, Down, or Jin for neither")
        .Field("ClickedColor", &YaChiEntity::ClickedColor, "The colour of the selected tooth")
        .Field("HideColor", &YaChiEntity::HideColor, "The colour of the vanished tooth")
        .Field("YaChiComponent", &YaChiEntity::YaChiComponent, "The lock")
        .Method("OnClickXiaYaChi", &YaChiEntity::OnClickXiaYaChi)
        .Validate([](const YaChiEntity& tooth, engine::LoadContext& ctx) {
            const std::string who = locks::Who(tooth, "YaChiEntity");
            // OnEnable takes the Image from the tooth's own object, not from a child; without it
            // the tooth can't show that it is selected or gone, yet its number would still count.
            if (!tooth.gameObject()->GetComponent<engine::Image>())
                ctx.Error(who + "a YaChiEntity needs an Image on its object");
            // Without this link OnClickXiaYaChi drops the click.
            if (!tooth.YaChiComponent) ctx.Error(who + "YaChiComponent: the tooth belongs to no lock");
        });

    r.Register<PinTuMgr, MonoBehaviour>("PinTuMgr")
        .Field("PinTuType", &PinTuMgr::PinTuType, "Rotate: tiles turn on click; ExChange: tiles stay")
        .Field("Flowchart", &PinTuMgr::Flowchart, "The flowchart that learns \"IsAllTrueMatch\"")
        .Field("SpritesPath", &PinTuMgr::SpritesPath, "The picture of each position, in position order")
        .Field("Degrees", &PinTuMgr::Degrees, "The angle in degrees a click turns a tile by")
        .Validate([](const PinTuMgr& mgr, engine::LoadContext& ctx) {
            const std::string who = locks::Who(mgr, "PinTuMgr");
            // Only a Rotate jigsaw has to name a flowchart with this boolean; an ExChange one
            // passes without.
            if (mgr.PinTuType == PinTuType::Rotate) locks::RequireStoryBool(mgr.Flowchart, "IsAllTrueMatch", who, ctx);
        });

    r.Register<PinTu, MonoBehaviour>("PinTu")
        .Field("currPosType", &PinTu::currPosType, "The position the tile stands in")
        .Field("TruePosType", &PinTu::TruePosType, "The position the tile belongs in")
        .Field("PinTuMgr", &PinTu::PinTuMgr, "The jigsaw")
        .Method("OnClickPt", &PinTu::OnClickPt)
        .Validate([](const PinTu& tile, engine::LoadContext& ctx) {
            const std::string who = locks::Who(tile, "PinTu");
            if (!tile.PinTuMgr) ctx.Error(who + "PinTuMgr: the tile belongs to no jigsaw");
        });

    r.Register<NumKeyMgr, MonoBehaviour>("NumKeyMgr")
        .Field("Input_Num", &NumKeyMgr::Input_Num, "The display")
        .Field("CanClear_Num", &NumKeyMgr::CanClear_Num, "The display's capacity in characters")
        .Field("TruePwd", &NumKeyMgr::TruePwd, "The code, compared exactly")
        .Field("CallShowNum", &NumKeyMgr::CallShowNum, "The text enter shows in mode ShowNum")
        .Field("IsClearAll", &NumKeyMgr::IsClearAll, "Clear empties the display (else takes its last character)")
        .Field("EnterType", &NumKeyMgr::EnterType, "What enter does")
        .Field("Flowchart", &NumKeyMgr::Flowchart, "The flowchart whose variable the code sets")
        .Field("FCBoolean", &NumKeyMgr::FCBoolean, "The boolean the code sets")
        .Validate([](const NumKeyMgr& keypad, engine::LoadContext& ctx) {
            const std::string who = locks::Who(keypad, "NumKeyMgr");
            if (!keypad.Input_Num) ctx.Error(who + "Input_Num: the keypad has no display");
            // 0 and negative capacities are reported; 1 is the smallest that passes.
            if (keypad.CanClear_Num < 1) ctx.Error(who + "CanClear_Num: the display holds at least 1 character");
            // DoorOpen and ShowItem are the modes that need the boolean; in ShowNum and None,
            // Flowchart and FCBoolean may stay unset. Unlike the teeth lock, the keypad takes the
            // boolean's name from a field.
            if (keypad.EnterType == EnterType::DoorOpen || keypad.EnterType == EnterType::ShowItem)
                locks::RequireStoryBool(keypad.Flowchart, keypad.FCBoolean, who, ctx);
        });

    r.Register<Num, MonoBehaviour>("Num")
        .Field("keyType", &Num::keyType, "The key: a digit, Clear or Enter")
        .Field("NumKeyMgr", &Num::NumKeyMgr, "The keypad")
        .Method("OnClickKey", &Num::OnClickKey)
        .Validate([](const Num& key, engine::LoadContext& ctx) {
            const std::string who = locks::Who(key, "Num");
            if (!key.NumKeyMgr) ctx.Error(who + "NumKeyMgr: the key belongs to no keypad");
        });
}
