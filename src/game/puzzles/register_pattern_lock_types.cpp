/*
 * Describes the pattern lock, its pieces and the turn dial to the type registry, so that scene
 * files can set their fields and events can call their methods by name. RegisterPatternLockTypes
 * puts in the enumerations first, then each component with its fields, its methods and a check
 * that gets the loaded object and a LoadContext. The lock's check is ValidateLock, whose demands
 * follow from OrderType; the checks of the piece and the dial look at their link to the lock.
 */
#include "game/puzzles/register_pattern_lock_types.h"

#include <string>

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/lock_support.h"
#include "game/puzzles/pattern_lock.h"
#include "game/puzzles/turn_lock.h"

namespace {

// Problems name the component and its scene object.
void Report(engine::LoadContext& ctx, const engine::Component& c, const char* type, const std::string& problem) {
    // `problem` is appended straight to the prefix from locks::Who, so callers begin it with the
    // name of the field concerned.
    ctx.Error(locks::Who(c, type) + problem);
}

// Tests one loaded lock: the story boolean in every mode, then the demand of the mode in
// OrderType, if it has one. Modes without a branch, such as Horizontal or CiShu, need the boolean
// only.
void ValidateLock(const TuXingSuoManager& lock, engine::LoadContext& ctx) {
    auto report = [&](const std::string& problem) { Report(ctx, lock, "TuXingSuoManager", problem); };
    locks::RequireStoryBool(lock.Flowchart, "IsAllTrueMatch", locks::Who(lock, "TuXingSuoManager"), ctx);
    // The empty cell's sprite is at index 7, so a list of 7 is reported and one of 8 or more
    // passes.
    if (lock.OrderType == OrderType::MovedTx && lock.SpritesPath.size() < 8)
        report("SpritesPath: a sliding lock (MovedTx) needs 8 sprites, the eighth for the empty cell");
    // A cell has neighbours on all four sides only from 3 x 3 on. Either side alone is enough for
    // a report: 3 x 2 fails although Row is 3.
    if (lock.OrderType == OrderType::ZhuanQuan && (lock.Row < 3 || lock.Clown < 3))
        report("Row, Clown: a turning lock (ZhuanQuan) needs a grid of at least 3 x 3");
    // The dial can stop at None, between Svene and One, so a slot may have to show the blank
    // position.
    if (lock.OrderType == OrderType::ShunNi && !lock.NoneSprite)
        report("NoneSprite: a turn lock's slots (ShunNi) need the blank position's sprite");
}

}  // namespace

void RegisterPatternLockTypes(engine::TypeRegistry& r) {
    // Scene files use these spellings, Svene included, so changing one breaks the files that hold
    // it. The numbers run one behind the names (One is 0), and the dial in turn_lock.cpp does
    // arithmetic on them: One to Svene have to stay consecutive. All marks a dial slot not yet
    // filled.
    r.RegisterEnum<TXType>("TXType", {{"One", 0},
                                      {"Two", 1},
                                      {"Three", 2},
                                      {"Four", 3},
                                      {"Five", 4},
                                      {"Six", 5},
                                      {"Svene", 6},
                                      {"Eight", 7},
                                      {"Nine", 8},
                                      {"Ten", 9},
                                      {"All", 10},
                                      {"None", 11}});
    r.RegisterEnum<OrderType>("OrderType", {{"Horizontal", 0},
                                            {"ZhuanQuan", 1},
                                            {"XianHou", 2},
                                            {"CiShu", 3},
                                            {"ShunNi", 4},
                                            {"HightTx", 5},
                                            {"ChangeTxByBtn", 6},
                                            {"MovedTx", 7}});

    r.Register<TuXingSuoManager, engine::MonoBehaviour>("TuXingSuoManager")
        .Field("OrderType", &TuXingSuoManager::OrderType, "The mechanics: what a click does and which check follows")
        .Field("SpritesPath", &TuXingSuoManager::SpritesPath, "The sprite of each value, value 0 first")
        .Field("Flowchart", &TuXingSuoManager::Flowchart, "The story flowchart whose \"IsAllTrueMatch\" success sets")
        .Field("IsClearAllTx", &TuXingSuoManager::IsClearAllTx, "Remove every piece when the lock is solved")
        .Field("Row", &TuXingSuoManager::Row, "Rows of the grid (ZhuanQuan)")
        .Field("Clown", &TuXingSuoManager::Clown, "Columns of the grid (ZhuanQuan)")
        .Field("MaxTxType", &TuXingSuoManager::MaxTxType, "The highest gauge value (HightTx) or dial position (ShunNi)")
        .Field("NoneSprite", &TuXingSuoManager::NoneSprite, "The sprite of the blank dial position (ShunNi)")
        .Method("OnClickReset_Bt", &TuXingSuoManager::OnClickReset_Bt)
        .Validate(ValidateLock);

    // In mode ShunNi a piece is a display slot, and CurrTxType decides whether the dial may fill
    // it: the dial takes the first piece that holds All and passes over the others.
    r.Register<TuXing, engine::MonoBehaviour>("TuXing")
        .Field("CurrTxType", &TuXing::CurrTxType, "The value the piece starts with")
        .Field("TrueTxType", &TuXing::TrueTxType, "The value the lock needs")
        .Field("IsCanZhuan", &TuXing::IsCanZhuan, "A click turns the four neighbours (ZhuanQuan)")
        .Field("AddBtn", &TuXing::AddBtn, "The add button (ChangeTxByBtn)")
        .Field("ReduceBtn", &TuXing::ReduceBtn, "The reduce button (ChangeTxByBtn)")
        .Field("HightTxImg", &TuXing::HightTxImg, "The gauge segments, lowest first (HightTx)")
        .Field("CanMovedToTx", &TuXing::CanMovedToTx, "The cells this piece may slide into (MovedTx)")
        .Field("TuXingSuoManager", &TuXing::TuXingSuoManager, "The piece's lock")
        .Method("OnTXClick", &TuXing::OnTXClick)
        .Method("OnChangeTxByBtnClick", &TuXing::OnChangeTxByBtnClick)
        .Validate([](const TuXing& piece, engine::LoadContext& ctx) {
            if (!piece.TuXingSuoManager) Report(ctx, piece, "TuXing", "TuXingSuoManager: the piece has no lock");
        });

    // OnClickJia_Bt takes the step count as its argument, 1 or 2; other numbers turn nothing.
    // Degrees is multiplied by that count: at 30, a two-step press turns the needle by 60.
    r.Register<ShunNiSuo_Panel, engine::MonoBehaviour>("ShunNiSuo_Panel")
        .Field("TuXingSuoManager", &ShunNiSuo_Panel::TuXingSuoManager, "The pattern lock (ShunNi) of the display slots")
        .Field("Shun", &ShunNiSuo_Panel::Shun, "The clockwise button's image")
        .Field("Ni", &ShunNiSuo_Panel::Ni, "The counter-clockwise button's image")
        .Field("Shun_On", &ShunNiSuo_Panel::Shun_On)
        .Field("Shun_OFF", &ShunNiSuo_Panel::Shun_OFF)
        .Field("Ni_On", &ShunNiSuo_Panel::Ni_On)
        .Field("Ni_Off", &ShunNiSuo_Panel::Ni_Off)
        .Field("Jian1", &ShunNiSuo_Panel::Jian1, "The one-step button")
        .Field("Jian2", &ShunNiSuo_Panel::Jian2, "The two-step button")
        .Field("Zhen", &ShunNiSuo_Panel::Zhen, "The needle")
        .Field("Degrees", &ShunNiSuo_Panel::Degrees, "The needle's turn for one step, in degrees")
        .Method("OnClickShun_Bt", &ShunNiSuo_Panel::OnClickShun_Bt)
        .Method("OnClickNi_Bt", &ShunNiSuo_Panel::OnClickNi_Bt)
        .Method("OnClickJia_Bt", &ShunNiSuo_Panel::OnClickJia_Bt)
        .Method("OnClickResrt", &ShunNiSuo_Panel::OnClickResrt)
        .Validate([](const ShunNiSuo_Panel& dial, engine::LoadContext& ctx) {
            // The second test reads OrderType through the link, so a missing link has to be ruled
            // out first.
            if (!dial.TuXingSuoManager)
                Report(ctx, dial, "ShunNiSuo_Panel", "TuXingSuoManager: the dial has no display slots");
            else if (dial.TuXingSuoManager->OrderType != OrderType::ShunNi)
                Report(ctx, dial, "ShunNiSuo_Panel", "TuXingSuoManager: the dial's slots need a lock in mode ShunNi");
        });
}
