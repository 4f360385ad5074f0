// The menu's sound switch. The choice is kept in the data folder as "/Setting.json"
// ({"Sound":true}, the game's JSON form) and applied when the switch starts; its label shows the
// state through the texts "sound_on" and "sound_off". A file that cannot be read counts as sound
// on (with a warning) and is replaced at the next change.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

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
};
