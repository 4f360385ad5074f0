// A value between minValue and maxValue, set by pressing or dragging inside the slider's
// rectangle along its direction. The fill rectangle's anchors follow the value from the start
// edge; the handle is anchored at the value.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;
class TypeRegistry;

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged runs when it changes.
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void set_normalizedValue(float t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnBecameActive() override;

private:
    friend void RegisterUITypes(TypeRegistry&);
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    bool interactable_ = true;
};

}  // namespace engine
