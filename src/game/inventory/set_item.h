// An item id placed on a scene object in the editor, for the level designer's reference.
#pragma once

#include "engine/component.h"

class SetItem : public engine::MonoBehaviour {
public:
    int ID = 0;
};
