// The component of one level-grid cell: a click on the cell's button loads its level if it is
// unlocked, and does nothing otherwise.
#pragma once

#include "engine/component.h"

struct Level;

class LevelEvent : public engine::MonoBehaviour {
public:
    void OnClickLevelBt();

    // The entry of the level list that the cell shows (owned by the level system).
    Level* level = nullptr;
};
