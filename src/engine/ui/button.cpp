/*
 * Turns pointer events into a tint and a click callback. The handlers and activation hooks
 * maintain the hovered and pressed flags, and ApplyTint derives the colour from them and
 * IsInteractable each time, so a change to either must be followed by a call to it.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::set_interactable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

// The flag is kept even while the button is not interactable, so the tint is right as soon as
// interaction returns.
void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Button::OnBecameActive() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnBecameInactive() {
    // Cleared so that a button reactivated later does not start out highlighted or pressed.
    hovered_ = pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTintColor(Color::white());
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The order sets the priority: a button both hovered and pressed shows pressedColor, and
    // disabledColor beats both.
    const Color& c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : hovered_ ? highlightedColor : normalColor;
    g->SetTintColor(c);
}

}  // namespace engine
