/*
 * Puts the system language's pictures on four images when the component starts. SpritesFor chooses
 * the sprite names, and Show fetches each one from its sheet through the sprite cache. The images
 * are handled separately, so a missing one is logged and the others are still swapped.
 */
#include "game/ui_helpers/ui_localized_mgr.h"

#include "engine/log.h"
#include "engine/ui/image.h"
#include "game/ui_helpers/texture_cache.h"

namespace {

void Show(engine::Image* image, const char* imageName, const char* sheet, const char* sprite) {
    if (!image) {
        engine::Debug::LogError(std::string("UILocalizedMgr has no ") + imageName);
        return;
    }
    PTextureMgr* sprites = PTextureMgr::Instance();
    if (!sprites) return;
    image->set_sprite(sprites->LoadAtlasSprite(sheet, sprite));
    // Comes after the new sprite is set, since the native size is that of the sprite the image
    // then holds.
    image->SetNativeSize();
}

}  // namespace

// Every language has its own buttons and label: a Traditional Chinese, Japanese or Korean player
// reads no Simplified Chinese or English on them.
LocalizedSprites UILocalizedMgr::SpritesFor(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    // Traditional Chinese is kept apart from the two cases above it, which share one set. A
    // language without a case of its own, such as French, gets the "_en" pictures.
    switch (language) {
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::Chinese: return {"ming_zzw", "main_btn_start_ch", "wz_shiping_ch", "ok_ch"};
        case SystemLanguage::ChineseTraditional: return {"ming_fw", "main_btn_start_hk", "wz_shiping_hk", "ok_hk"};
        case SystemLanguage::Japanese: return {"ming_rw", "main_btn_start_jp", "wz_shiping_jp", "ok_jp"};
        case SystemLanguage::Korean: return {"ming_hw", "main_btn_start_kr", "wz_shiping_kr", "ok_kr"};
        default: return {"ming_yw", "main_btn_start_en", "wz_shiping_en", "ok_en"};
    }
}

void UILocalizedMgr::Start() {
    LocalizedSprites s = SpritesFor(engine::Application::systemLanguage());
    Show(LogoImg.Get(), "LogoImg", "Sprites/main/UI2", s.logo);
    Show(StartBt.Get(), "StartBt", "Sprites/main/main", s.startButton);
    Show(XunWenImg.Get(), "XunWenImg", "Sprites/main/UI", s.videoLabel);
    Show(OkBt.Get(), "OkBt", "Sprites/main/UI", s.okButton);
}
