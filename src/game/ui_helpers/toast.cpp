/*
 * Shows a short message in one reusable label under the UI root and hides it again after a delay.
 * toast::Show logs the text, finds the view or builds it, and hands the text over; the view then
 * restarts its own countdown. Without a UI root the text reaches the log but not the screen.
 */
#include "game/ui_helpers/toast.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* kRootName = "UICanvas";
constexpr const char* kToastName = "Toast";

// The toast object under the UI root, made on first use: 900 x 140 canvas units, 360 above the
// bottom edge, drawn over everything and never taking a click.
ToastView* FindOrMakeView() {
    engine::GameObject* root = engine::GameObject::Find(kRootName);
    if (!root) return nullptr;
    if (engine::Transform* existing = root->transform()->Find(kToastName))
        if (auto* view = existing->gameObject()->GetComponent<ToastView>()) return view;
    engine::GameObject* go = engine::GameObject::Create(kToastName, root->transform(), true);
    engine::RectTransform* rect = go->rectTransform();
    rect->set_anchorMin({0.5f, 0});
    rect->set_anchorMax({0.5f, 0});
    rect->set_anchoredPosition({0, 360});
    rect->set_sizeDelta({900, 140});
    auto* back = go->AddComponent<engine::Image>();
    back->set_color({0.137f, 0.188f, 0.247f, 0.9f});
    back->set_raycastTarget(false);
    engine::GameObject* labelObject = engine::GameObject::Create("Text", go->transform(), true);
    engine::RectTransform* labelRect = labelObject->rectTransform();
    labelRect->set_anchorMin({0, 0});
    labelRect->set_anchorMax({1, 1});
    // The anchors stretch the label over its parent, so this size is a difference to the parent's:
    // 900 - 40 leaves 860 units of width for the text, at the full height of 140.
    labelRect->set_sizeDelta({-40, 0});
    auto* label = labelObject->AddComponent<engine::Text>();
    label->set_fontSize(44);
    label->set_color({0.937f, 0.906f, 0.827f, 1});
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    label->set_raycastTarget(false);
    auto* view = go->AddComponent<ToastView>();
    view->Label = label;
    return view;
}

void ShowInGame(const std::string& text) {
    ToastView* view = FindOrMakeView();
    if (!view) {
        engine::Debug::LogWarning("toast", std::string("no \"") + kRootName + "\" to show the toast over: " + text);
        return;
    }
    view->Show(text);
}

}  // namespace

namespace toast {

void Show(const std::string& text) {
    engine::Debug::Log("toast", text);
    ShowInGame(text);
}

}  // namespace toast

void ToastView::Show(const std::string& text) {
    if (Label) Label->set_text(text);
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    // The countdown of an earlier toast has to stop, or it would hide this one too soon: a toast
    // shown 2 seconds after another would vanish after 1.5 seconds instead of 3.5.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideLater());
}

engine::Coroutine ToastView::HideLater() {
    co_yield engine::WaitForSeconds{toast::kSeconds};
    // Cleared because this routine is about to end; the next Show then has no old countdown to
    // stop.
    hiding_ = 0;
    gameObject()->SetActive(false);
}
