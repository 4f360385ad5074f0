// The base of every panel of the panel stack: the four notifications the stack sends. All do
// nothing here.
#pragma once

#include "engine/component.h"

class BasePanel : public engine::MonoBehaviour {
public:
    // Pushed; it is the top now.
    virtual void OnEnter() {}
    // Another panel is pushed over it.
    virtual void OnPause() {}
    // The panel above it was popped; it is the top again.
    virtual void OnResume() {}
    // Popped.
    virtual void OnExit() {}
};
