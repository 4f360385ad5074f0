// Two small canvas adapters: one that chooses width or height matching by a fixed aspect
// threshold, and one for a level's own canvas that copies the main canvas's choice and draws
// through the main camera. Each decides once, when first enabled.
#pragma once

#include "engine/component.h"

class CanvasScalerAdapte : public engine::MonoBehaviour {
protected:
    void OnEnable() override;

private:
    bool applied_ = false;
};

class SetLocalUiCanvasMatch : public engine::MonoBehaviour {
protected:
    void OnEnable() override;

private:
    bool applied_ = false;
};
