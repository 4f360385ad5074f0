// A fader over a subtree: its alpha multiplies into every graphic below (nested groups multiply
// down to the nearest one that ignores its parents), and it can make the subtree let the
// pointer through or refuse interaction.
#pragma once

#include "engine/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // False lets the pointer pass through every graphic below to what lies behind.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool on);

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Whether every active group on or above `go` (up to one that ignores its parents) is
// interactable.
bool GroupsAllowInteraction(const GameObject* go);

}  // namespace engine
