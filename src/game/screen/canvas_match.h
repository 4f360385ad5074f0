// Two small canvas adapters: one that chooses width or height matching by a fixed aspect
// threshold, and one for a level's own canvas that copies the main canvas's choice and draws
// through the main camera. Each decides its match once, when first enabled. A level's canvas
// also keeps the room between the top bar and the inventory bar (room_fit.h), placed again when
// the bars move (a banner comes or goes).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/screen/room_fit.h"

class CanvasScalerAdapte : public engine::MonoBehaviour {
protected:
    void OnEnable() override;

private:
    bool applied_ = false;
};

class SetLocalUiCanvasMatch : public engine::MonoBehaviour {
public:
    // Places every live room between the bars as they are now.
    static void FitAll();

protected:
    void OnEnable() override;

private:
    void Fit();

    bool applied_ = false;
    RoomFit fit_;
    static inline std::vector<engine::Ref<SetLocalUiCanvasMatch>> fitted_;
};
