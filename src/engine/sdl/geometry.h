// The UI's triangles as SDL vertices: y turned from the engine's upward axis to SDL's downward
// one, colours copied, and for text each quad's texture coordinates taken from its glyph cell.
#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/render_list.h"
#include "engine/sdl/glyph_atlas.h"

namespace engine::sdl {

// `glyphCells` holds one cell per quad for a text batch (vertices 4q .. 4q+3 are its lower-left,
// upper-left, upper-right and lower-right corners) and is empty for any other batch.
void ToSdlVertices(const RenderBatch& batch, float screenHeight, const std::vector<UvBox>& glyphCells,
                   std::vector<SDL_Vertex>& out);

// The batch's triangle indices for SDL_RenderGeometry. SDL's software renderer draws two
// triangles that form an axis-aligned rectangle as one image copy, and in doing so loses a
// quarter turn of the texture (a sprite rotated by 90 degrees). Such pairs get a zero-area
// triangle between them, which keeps them on the triangle path; every other pair is unchanged.
void SdlIndices(const std::vector<int>& indices, const std::vector<SDL_Vertex>& vertices, std::vector<int>& out);

// SDL 2.26's software renderer crashes on textured triangles of about a million pixels and more
// (a picture stretched over a tall screen). Triangles whose bounding box exceeds `maxArea` pixels
// are split at their edge midpoints until they fit; positions, colours and texture coordinates
// are interpolated linearly, which is exact for the affine quads the UI draws. The new vertices
// are appended to `vertices`; each piece is followed by a zero-area triangle so that no two
// pieces are mistaken for a rectangle.
void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float maxArea);

// Two triangles that draw a texture's rectangle upright and unmirrored onto an axis-aligned
// screen rectangle in one colour: drawable as an image copy.
struct PlainCopy {
    SDL_FRect to;                    // screen pixels, y downwards
    float u0, v0, u1, v1;            // the texture's rectangle, 0..1
    SDL_Color color;
};
// The copy the six vertices of `tri` (two triangles) draw, if they draw one.
std::optional<PlainCopy> AsPlainCopy(const SDL_Vertex* const tri[6]);

}  // namespace engine::sdl
