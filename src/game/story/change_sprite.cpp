/*
 * Chooses a sprite, the assigned one first and the one at SpritePath second, and puts it on the
 * image. A setup with no image or no source stops the block, while a path that finds nothing only
 * clears the picture and lets the story go on. Validate grades the same cases in the same way
 * before play.
 */
#include "game/story/change_sprite.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "flowchart/command_check.h"
#include "game/story/story_color.h"

void ChangeSprite::OnEnter() {
    if (!Img) {
        LogCommandError("no target Img; the block stops");
        StopParentBlock();
        return;
    }
    // Works on a local copy, so a sprite loaded by path is not stored in the field and the path is
    // looked up again on the next entry.
    std::shared_ptr<engine::Sprite> shown = sprite;
    if (!shown && !SpritePath.empty()) {
        // A path that names no sprite clears the picture; the story goes on.
        shown = engine::Engine::Current().resources().LoadSprite(SpritePath);
        // Returns from here so that a failed load does not reach the check below, which would stop
        // the block.
        if (!shown) {
            LogCommandWarning("no sprite at \"" + SpritePath + "\"; the picture is cleared");
            Img->set_sprite(nullptr);
            Continue();
            return;
        }
    }
    if (!shown) {
        LogCommandError("neither a sprite nor a SpritePath is set; the block stops");
        StopParentBlock();
        return;
    }
    Img->set_sprite(shown);
    // Must follow set_sprite, because the size is taken from the sprite the image now holds.
    Img->SetNativeSize();
    Continue();
}

std::string ChangeSprite::GetSummary() const {
    if (!Img) return "Error: No target Img specified";
    if (SpritePath.empty() && !sprite) return "Error: No sprite or SpritePath specified";
    // An empty summary means the command is set up; the error texts above are reused by Validate.
    return {};
}

engine::Color ChangeSprite::GetButtonColor() const { return story::kStoryCommandColor; }

// What would stop the block is a problem; a path without a sprite is only a warning. The path can
// be tried only while an engine is current, since loading goes through its resources.
void ChangeSprite::Validate(flowchart::CommandCheck& check) const {
    if (!Img) check.Problem("Img", GetSummary());
    else if (SpritePath.empty() && !sprite) check.Problem("SpritePath", GetSummary());
    else if (!sprite && engine::Engine::HasCurrent() && !engine::Engine::Current().resources().LoadSprite(SpritePath))
        check.Warning("SpritePath", "no sprite at \"" + SpritePath + "\" (the picture is cleared)");
}
