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
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/save/tip.h"
#include "game/save/progress_file.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

// The component of one hint entry.
class TipEvent : public engine::MonoBehaviour {
public:
    Tip* tip = nullptr;  // the entry of TipMgr::Tips it shows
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

    // Editor settings: the ask view, the entry grid, the list view and the entry template (a
    // prefab resource path: an image for the picture with a TipEvent, and a Text as child 0).
    engine::Ref<engine::Transform> XunWenTran;
    engine::Ref<engine::Transform> ChangTip_Grid;
    engine::Ref<engine::Transform> BG;
    std::string Tip_ImgPrefab;

protected:
    void Awake() override { instance_ = this; }
    void Start() override;

private:
    // Reads the list into tips_; false (with an error) when no list can be read.
    bool LoadTips();
    void DataBindTips();
    static void SetActive(engine::Transform* view, const char* name, bool active);

    static inline engine::Ref<TipMgr> instance_;
    std::vector<Tip> tips_;
    std::vector<engine::Ref<TipEvent>> tipEventList_;
    std::string filePath;
    ProgressFile file_{"", "the hint progress"};
};
