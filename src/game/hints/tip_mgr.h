// The hint manager: reads the hint list, builds one entry per hint in the hint window's grid,
// shows the current level's hints (or, while they are locked, the ask view that offers the
// video) and unlocks a level's hints for good. One component, on "TiShi_Panel" under the
// persistent UI root, so it exists in every level.
//
// The list is read from the persistent "/Tip.json" (a copy of the built-in "Jsons/Tip" made on the
// first run) by the rules of every progress file (game/save/progress_file.h), as the level list
// is: a damaged save is moved aside, one that cannot be opened is kept and not written over, and
// the hints a newer built-in list adds are merged in (game/save/list_merge.h). A built-in list
// that is malformed or cannot be used (game/save/tip_list_file.h) builds no entries (with an
// error) and touches no file.
//
// Once a room's hints are unlocked, the list view follows the player (room_progress.h): it shows
// the hints whose step is done dimmed and ticked, opens at the first one not done, and keeps the
// later ones folded until their turn comes or the player taps one open.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/math.h"
#include "game/hints/room_progress.h"
#include "game/hints/tip_steps.h"
#include "game/save/progress_file.h"
#include "game/save/tip.h"

namespace engine {
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

// How an entry of the list view shows its hint: plainly; done (dimmed, with the tick "Done"); or
// folded (picture and text covered by "Fold", one tap on it opens the hint).
enum class TipShown { Plain, Done, Folded };

// The component of one hint entry.
class TipEvent : public engine::MonoBehaviour {
public:
    Tip* tip = nullptr;  // the entry of TipMgr::Tips it shows
    TipShown Shown() const { return shown_; }
    void ShowAs(TipShown shown);

private:
    TipShown shown_ = TipShown::Plain;
    bool coloursTaken_ = false;
    engine::Color imageColour_, textColour_;  // as the template has them
};

class TipMgr : public engine::MonoBehaviour {
public:
    // The hint manager created last; null when there is none.
    static TipMgr* Instance() { return instance_.Get(); }

    const std::vector<Tip>& Tips() const { return tips_; }
    const std::vector<engine::Ref<TipEvent>>& TipEventList() const { return tipEventList_; }
    const std::string& FilePath() const { return filePath; }

    // Unlocks every hint of the level and saves the list.
    void UpdateTipInfo(int levelId);
    // Shows the current level's hints, or the ask view while they are locked.
    void OnClickTipBtn();
    void ShowXuWenPanel();
    void ShowTipPanel();
    // Closes the hint window and asks for the rewarded video of the answer hint.
    void OnClickOKBtn();
    // The first hint with this Id; null when there is none.
    Tip* FindTipById(int id);
    // Opens a folded entry (its tap); it stays open until the room is left.
    void UnfoldTip(int id);
    // What marks each hint's step done ("Jsons/TipSteps"); empty when the file is missing or bad.
    const TipSteps& Steps() const { return steps_; }

    // Editor settings: the ask view, the entry grid, the list view and the entry template (a
    // prefab resource path: an image for the picture with a TipEvent, and a Text as child 0).
    engine::Ref<engine::Transform> XunWenTran;
    engine::Ref<engine::Transform> ChangTip_Grid;
    engine::Ref<engine::Transform> BG;
    std::string Tip_ImgPrefab;

protected:
    void Awake() override { instance_ = this; }
    void Start() override;
    // Follows the room in play: a new visit when its scene is loaded, and what the player does.
    void Update() override;

private:
    // Reads the list into tips_; false (with an error) when no list can be read.
    bool LoadTips();
    void DataBindTips();
    void LoadSteps();
    void BeginVisit();
    // The entries of the level, in list order, shown done up to the first step not done, that
    // one plain, the ones after it folded unless opened.
    void ShowProgress(int levelId);
    static void SetActive(engine::Transform* view, const char* name, bool active);

    static inline engine::Ref<TipMgr> instance_;
    std::vector<Tip> tips_;
    std::vector<engine::Ref<TipEvent>> tipEventList_;
    std::string filePath;
    ProgressFile file_{"", "the hint progress"};

    TipSteps steps_;
    RoomProgress progress_;
    engine::Ref<engine::GameObject> visitRoot_;  // a root of the scene of the visit
    int visitLevel_ = 0;                         // the level whose room is in play; 0 outside rooms
    std::set<int> unfolded_;                     // hints opened by a tap during the visit
};
