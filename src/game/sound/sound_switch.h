// The menu's sound switch. The choice is kept in the data folder as "/Setting.json"
// ({"Sound":true}, the game's JSON form) and applied when the switch starts; its label shows the
// state through the texts "sound_on" and "sound_off". The file follows the rules of every
// progress file (game/save/progress_file.h): a damaged one is moved aside and the sound is on, a
// save that fails shows the failed-save toast.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/save/progress_file.h"

namespace engine {
class Text;
}

class SoundSwitch : public engine::MonoBehaviour {
public:
    // Bound to the menu's sound button: turns the sound off or on and saves the choice.
    void OnClickSoundBtn();
    bool SoundOn() const { return soundOn_; }

    // Editor setting: the label that shows the state.
    engine::Ref<engine::Text> Label;

protected:
    void Start() override;

private:
    void Apply();
    bool soundOn_ = true;
    ProgressFile file_{"", "the sound setting"};
};
