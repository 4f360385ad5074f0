// Changes the picture of an image: to `sprite` when it is set, else to the sprite at the resource
// path `SpritePath`; the image takes the sprite's own size. LoadAudio, despite its name, does the
// same. With no image, or neither a sprite nor a path, the command logs the fault and stops its
// block.
#pragma once

#include <memory>
#include <string>

#include "engine/object.h"
#include "flowchart/command.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ChangeSprite : public flowchart::Command {
public:
    engine::Ref<engine::Image> Img;
    std::string SpritePath;
    std::shared_ptr<engine::Sprite> sprite;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(flowchart::CommandCheck& check) const override;
};

class LoadAudio : public ChangeSprite {};
