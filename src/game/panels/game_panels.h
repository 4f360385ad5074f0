// The seven panels of the panel stack, each a component on the panel object of its name under
// "UICanvas". A panel shows and hides itself through the group fader on its own object: entered,
// it is opaque and takes the pointer; exited, it is transparent and lets clicks through. Its
// object stays active, so the panel stack can always find it by name.
#pragma once

#include <string>

#include "engine/object.h"
#include "game/panels/base_panel.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

// The shared show and hide of the seven panels.
class FadingPanel : public BasePanel {
public:
    void OnEnter() override { Show(); }
    void OnExit() override;
    void OnResume() override;

protected:
    // `showOnResume`: whether the panel shows itself again when the panel above it is popped.
    explicit FadingPanel(bool showOnResume) : showOnResume_(showOnResume) {}
    void Start() override;
    void Show();

private:
    engine::CanvasGroup* Fader();
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool showOnResume_;
};

class Level_Panel : public FadingPanel {
public:
    Level_Panel() : FadingPanel(false) {}
    // Shown, and turned to the page of the level to continue (LevelPages on the same object).
    void OnEnter() override;
};

class ItemInventoryTab_Panel : public FadingPanel {
public:
    ItemInventoryTab_Panel() : FadingPanel(true) {}
};

class CaiDan_Panel : public FadingPanel {
public:
    CaiDan_Panel() : FadingPanel(false) {}
    // Loads the scene "Home", which brings back the home screen.
    void OnClickZhuYeBtn();
};

class TiShi_Panel : public FadingPanel {
public:
    TiShi_Panel() : FadingPanel(false) {}
    engine::Ref<engine::Button> OK_Bt;

protected:
    // Binds OK_Bt to the game root's answer-hint request.
    void Start() override;
};

class AD_Panel : public FadingPanel {
public:
    AD_Panel() : FadingPanel(true) {}
    // Where the rectangle advert is placed.
    engine::Ref<engine::RectTransform> RectAd_Tran;
};

class Top_Panel : public FadingPanel {
public:
    Top_Panel() : FadingPanel(true) {}
    // Shows the number of the level current at this moment, then fades in.
    void OnEnter() override;
    engine::Ref<engine::Text> CurrLevel_Text;
};

class Home_Panel : public FadingPanel {
public:
    Home_Panel() : FadingPanel(true) {}
    // Shows the message for a player who has passed the last door; it goes when the player
    // leaves the home screen.
    void ShowEnding();
    void OnPause() override;
    // The game's store page, and the publisher's page.
    void OnClickDianZanBtn();
    void OnClickShouBingBtn();

    std::string PackName;     // the store package name
    std::string DeveloperId;  // the publisher's developer number
    // The ending message, hidden until the game is finished (its text is the scene's).
    engine::Ref<engine::Text> Ending_Text;
};
