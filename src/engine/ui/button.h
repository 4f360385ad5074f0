// A clickable control: onClick runs on a click while the button is interactable (its own flag,
// enabled, and every group fader above interactable); the target graphic is tinted for the
// normal, highlighted, pressed and disabled states.
#pragma once

#include "engine/click_source.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IClickSource {
public:
    Event<>& ClickEvent() override { return onClick; }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    bool IsInteractable() const;

    // The graphic tinted by the button's state; the graphic on its own object when not set.
    Ref<Graphic> targetGraphic;
    Event<> onClick;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
