// The jigsaw: a picture cut into tiles. In the rotating form each click turns a tile by a fixed
// angle; once every tile stands upright the story's "IsAllTrueMatch" is set. The exchanging
// form carries a current and a true position per tile and a picture per position, but its tiles
// do not move: a click on one does nothing.
//
// PinTuMgr sits on the puzzle's root object; each tile is a PinTu on a descendant, its button
// bound to OnClickPt.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Sprite;
}
namespace flowchart {
class Flowchart;
}

class PinTuMgr;

enum class PinTuType : int { Rotate = 0, ExChange = 1 };

// The nine positions of a 3 x 3 picture.
enum class PtPosType : int {
    One = 0,
    TwO = 1,
    Three = 2,
    Four = 3,
    Five = 4,
    Six = 5,
    Seven = 6,
    Enghit = 7,
    Nine = 8,
};

class PinTu : public engine::MonoBehaviour {
public:
    // Editor fields.
    PtPosType currPosType = PtPosType::One;
    PtPosType TruePosType = PtPosType::One;
    engine::Ref<::PinTuMgr> PinTuMgr;

    // Turns the tile in the rotating form and lets the manager check (bound to the tile's button).
    void OnClickPt();
};

class PinTuMgr : public engine::MonoBehaviour {
public:
    // Editor fields.
    ::PinTuType PinTuType = ::PinTuType::Rotate;
    engine::Ref<flowchart::Flowchart> Flowchart;
    // The picture of each position: element k belongs to position k.
    std::vector<std::shared_ptr<engine::Sprite>> SpritesPath;
    // The angle in degrees by which a click turns a tile.
    float Degrees = 90;

    const std::map<PtPosType, std::shared_ptr<engine::Sprite>>& PinTuDict() const { return pinTuDict_; }
    const std::vector<engine::Ref<PinTu>>& PinTus() const { return pinTus_; }
    // Reserved for a grid of the exchanging form's tiles; nothing fills or reads it yet.
    std::vector<std::vector<engine::Ref<PinTu>>> PinTuArryss;

    // The click sound, then (in the rotating form) the upright walk and the success test.
    void MatchTrueOrder();
    // Collects the tiles upright from the first one on, stopping at the first that is not.
    void MatchRotaeOrder();
    // Success when every tile was collected; otherwise the collection is emptied.
    void MatchNormalOrder();

    // Whether a tile's z angle, read in [0, 360), lies in [0, 1).
    static bool IsUpright(const PinTu& tile);

protected:
    void OnEnable() override;

private:
    bool setUp_ = false;
    std::map<PtPosType, std::shared_ptr<engine::Sprite>> pinTuDict_;
    std::vector<engine::Ref<PinTu>> pinTus_;
    std::vector<engine::Ref<PinTu>> _matchPinTus;
};
