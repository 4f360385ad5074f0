// A sprite, or a solid colour when there is none, stretched over the layout rectangle.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(const std::shared_ptr<Sprite>& s);
    // Fit the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool on);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
};

}  // namespace engine
