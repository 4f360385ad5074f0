// Mesh effects of the game's UI: a mirror, and spacing between the characters of a text.
#pragma once

#include "engine/ui/mesh_effect.h"

// Mirrors its graphic horizontally and/or vertically about the centre of its rectangle.
class ZLUIFlippable : public engine::BaseMeshEffect {
public:
    bool horizontal() const { return m_Horizontal; }
    void set_horizontal(bool on);
    bool vertical() const { return m_Veritical; }
    void set_vertical(bool on);

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    bool m_Horizontal = false;
    bool m_Veritical = false;
};

// Moves character c of its text c × _textSpacing to the right (negative: closer together).
class TextSpacing : public engine::BaseMeshEffect {
public:
    void ModifyMesh(engine::VertexHelper& vh) override;

    float _textSpacing = 0;
};
