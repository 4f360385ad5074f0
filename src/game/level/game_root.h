// What the subsystems below the game root ask of it: the level in play, the advert frame and the
// answer-hint advert. The game root (GameFacade, on "UICanvas") implements it; the panels, the
// hint manager and the SDK host reach it through this interface, so that their includes point
// down to this folder and never up to the game root's.
//
//     GameRoot* game = GameRoot::Instance();
//     Level* level = game ? game->GetCurrLevel() : nullptr;
#pragma once

struct Level;
class AD_Panel;

class GameRoot {
public:
    // The game root on the active scene object "UICanvas"; null (with an error naming
    // "UICanvas") when there is none.
    static GameRoot* Instance();

    // The current level: the one last loaded, or else the first marked to continue; null if none.
    virtual Level* GetCurrLevel() = 0;
    // The advert frame, taken from the panel stack at start-up (null before).
    virtual AD_Panel* AdPanel() const = 0;
    // The answer-hint rewarded video, asked of the SDK host.
    virtual void OnWatchAd_ByGetAnswerTipBtn() = 0;

protected:
    ~GameRoot() = default;
};
