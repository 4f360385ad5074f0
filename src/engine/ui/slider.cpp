/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill and handle rectangles.
 * A press or drag becomes a 0..1 position in SetFromPointer, then passes through
 * set_normalizedValue and set_value to Set, which clamps, stores, updates the visuals and
 * notifies. Fields may also be filled in directly before the slider comes on, so OnBecameActive
 * brings them into line.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void Slider::set_minValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set changes nothing: raising the maximum from 10 to 20 keeps a value of 5
    // but moves it from 0.5 to 0.25 of the range.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

bool Slider::IsInteractable() const { return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void Slider::set_value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::set_normalizedValue(float t) { set_value(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t)); }

float Slider::ClampValue(float v) const {
    // The minimum may be larger than the maximum, so the bounds are sorted before clamping.
    float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Listeners run last and find the new value stored and the anchors already moved.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At t = 0.3 a reversed fill spans 0.7 to 1 and a normal one 0 to 0.3.
        if (reversed()) (a == 0 ? lo.x : lo.y) = 1 - t;
        else (a == 0 ? hi.x : hi.y) = t;
        fill->set_anchorMin(lo);
        fill->set_anchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float at = reversed() ? 1 - t : t;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt || eventData.button != 0 || !IsInteractable()) return;
    Rect r = rt->rect();
    Vector2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position, RectTransformUtility::CameraFor(*rt));
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Both terms are measured from the pivot: with r.x = -100, a width of 200 and local.x = 50, t
    // is 150 / 200 = 0.75, or 0.25 once reversed.
    float t = Mathf::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
    set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) { SetFromPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnBecameActive() {
    // Coming on is not a change by the user, so no event is sent. Set returns early when the value
    // is already valid, hence the separate visual update.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
