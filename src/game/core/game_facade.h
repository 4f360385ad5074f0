// The game root: the component on the persistent UI root "UICanvas". It starts the game (level
// system, panels, first screen), loads and passes levels, and offers the stories and puzzles a
// few services by name (sound blocks, the success variable, storing an item) and the advert hooks.
//
//     if (auto* game = GameFacade::Instance()) game->StoreItem("7");
//
// Instance() answers null (with an error naming "UICanvas") when there is no root in the scene.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/level/game_root.h"
#include "game/level/level.h"

namespace engine {
class TypeRegistry;
}
namespace flowchart {
class Block;
class Flowchart;
}  // namespace flowchart

class AD_Panel;
class LevelSystem;

class GameFacade : public engine::MonoBehaviour, public GameRoot {
public:
    GameFacade();
    ~GameFacade() override;

    // The root on "UICanvas", found again when the cached one has been destroyed; null if none.
    static GameFacade* Instance();

    // The advert frame, taken from the panel stack at start-up (null before).
    AD_Panel* AdPanel() const override;
    // The level system (null before start-up).
    LevelSystem* GetLevelSystem() const { return mLevelSystem.get(); }

    // Loads a level's scene; with IsByKey false it first unlocks the level, marks it to continue
    // and saves. A locked level loads nothing. A scene that fails its load checks changes
    // nothing: the error names the file and the place and the player is left at the level select.
    void LoadLevelScene(Level* level, bool IsByKey);
    // The current level: the one last loaded, or else the first marked to continue; null if none.
    Level* GetCurrLevel() override;
    // Moves on to the next level when the door has been opened (by name). Past the last level
    // of the list it shows the ending on the home screen; the last level stays the one to continue.
    void PassLevelByDoorOpen();
    void SetDoorOpen();
    // Starts the "GetClip" block, then stores the item whose decimal id is given (by name).
    void StoreItem(const std::string& id);
    // Starts a block of the data flowchart; an unknown block does nothing.
    void BlockStartExecution(const std::string& blockName);
    flowchart::Block* FindDataFCBlock(const std::string& blockName);
    // Sets the boolean "IsAllTrueMatch" of the flowchart to true (puzzles call it on success).
    void SetIsAllTrueMatch(flowchart::Flowchart* flowchart);
    // Loads a scene in the background (by name).
    void LoadScene(const std::string& sceneName);

    // Advert hooks, forwarded to ZlSdk.
    void ShowInterstitialAd();
    void ShowBannerAds();
    void HideBannerAds();
    void ShowCubeAd();
    void HideCubeAd();
    void LoadCubeAd();
    void OnWatchAd_ByGetTextTipBtn();
    void OnWatchAd_ByGetAnswerTipBtn() override;
    void OnWatchAd_ByOpenTishiPanel();

    // Editor settings.
    bool IsTest = false;
    engine::Ref<flowchart::Flowchart> DataFlowchart;

protected:
    void Start() override;
    void Update() override;

private:
    // False (with the error logged, the player at the level select) when the level's scene fails
    // its load checks.
    bool CanLoadLevel(const Level& level);
    // LoadLevelScene after the scene's checks have passed.
    void LoadCheckedLevel(Level* level, bool IsByKey);
    void ShowEnding();

    static inline engine::Ref<GameFacade> _instance;
    engine::Ref<AD_Panel> adPanel_;
    bool firstLoadLevel = true;
    bool isDoorOpen = false;
    bool inventoryMissing_ = false;
    std::unique_ptr<LevelSystem> mLevelSystem;
};
