/*
 * Three independent components that each do their work once, in Start: placing a button relative
 * to the canvas, fading out and deactivating an object, and turning off pointer hits on graphics.
 */
#include "game/ui_helpers/ui_helpers.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/ui_helpers/game_tool.h"

void Return_Bt::Start() {
    engine::RectTransform* rt = gameObject()->rectTransform();
    _canvas = engine::GameObject::Find("Canvas");
    if (!_canvas || !rt) {
        engine::Debug::LogError("Return_Bt on \"" + name() + "\" needs a layout rectangle and a scene object \"Canvas\"");
        return;
    }
    parentTran = transform()->parent();
    // Moved under the canvas for a moment so that the offsets are measured against it, then handed
    // back to its own parent.
    rt->SetParent(_canvas->transform(), true);
    rt->set_anchoredPosition({Xoffset, rt->anchoredPosition().y + Yoffset});
    rt->SetParent(parentTran.Get(), true);
}

void HideSceneObjectScript::Start() {
    if (auto* image = GetComponent<engine::Image>()) GameTool::FadeImgIncludeChilds(image, false, false);
    gameObject()->SetActive(false);
}

void HideRaycastScript::Start() {
    for (engine::Graphic* graphic : gameObject()->GetComponents<engine::Graphic>()) graphic->set_raycastTarget(false);
}
