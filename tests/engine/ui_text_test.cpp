// Text meshes: one quad per character, word wrapping, alignment, and what the backend is given.
#include <gtest/gtest.h>

#include "engine/platform.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Widens the gaps between characters by walking the triangle stream, six entries a character,
// and writing moved vertices back, the way the game's spacing effect works.
class Spacing : public BaseMeshEffect {
public:
    // The extra distance between two neighbours, in the mesh's local units. It adds up along the
    // text: character 3 moves by three times this value.
    float spacing = 0;
    void ModifyMesh(VertexHelper& vh) override {
        // Six indices make one quad, so fewer than seven means at most one character and no gap to
        // widen.
        if (vh.currentVertCount() == 0 || vh.currentIndexCount() < 7) return;
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // Starts at the second character, because the first one keeps its place. Only vertices are
        // written inside the loop, so the index count is a steady bound.
        for (int i = 6; i < vh.currentIndexCount(); ++i) {
            int c = i / 6;
            // Stream entries are separate copies, so a corner that two triangles share is moved
            // once in each copy and never twice in the same one.
            UIVertex& v = stream[static_cast<size_t>(i)];
            v.position.x += spacing * static_cast<float>(c);
            int corner = i % 6;
            // A quad's indices are 0, 1, 2, 2, 3, 0, so entries 0 to 2 are its first three
            // vertices and entry 4 is its fourth; entries 3 and 5 repeat corners already written.
            // Entry 10 has c 1 and corner 4 and goes to vertex 7. This needs a mesh that still has
            // four vertices a quad, so it cannot follow an effect that leaves a triangle stream.
            if (corner <= 2) vh.SetUIVertex(v, 4 * c + corner);
            else if (corner == 4) vh.SetUIVertex(v, 4 * c + 3);
        }
    }
};

// Flips the mesh about local y 0, which is the pivot's height and not the rectangle's centre.
// Writing the stream back leaves six vertices a quad, which is what the batch test needs.
class MirrorY : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (UIVertex& v : stream) v.position.y = -v.position.y;
        vh.AddUIVertexTriangleStream(stream);
    }
};

class TextTest : public UIFixture {
protected:
    // The rectangle is in screen pixels. Each call adds a further label to the canvas and leaves
    // earlier ones there.
    Text* AddText(const std::string& s, Rect r, int fontSize = 10) {
        GameObject* go = GameObject::Create("Label", canvasObject->transform(), true);
        Place(go, r);
        auto* text = go->AddComponent<Text>();
        text->set_fontSize(fontSize);
        text->set_text(s);
        return text;
    }
    // Expected positions are worked out from the backend's own metrics, so they follow its font
    // instead of repeating fixed numbers.
    const FontMetrics& fonts() { return engine.platform().Fonts(); }
};

TEST_F(TextTest, EveryCharacterButLineBreaksIsOneQuad) {
    struct Case {
        const char* text;
        std::u32string glyphs;
    };
    // Spaces get a quad like any other character, while both "\r" and "\n" get none. A byte that
    // is not valid UTF-8 becomes one replacement character and the text after it goes on.
    const Case cases[] = {
        {"abc", U"abc"},
        {"a b ", U"a b "},
        {"ab\ncd", U"abcd"},
        {"two\r\nlines", U"twolines"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D"},  // two CJK characters in UTF-8
        {"bad\xFFz", U"bad\uFFFDz"},
        {"", U""},
    };
    // Wide and high enough that no row wraps; the label is reused, so each row also checks that
    // the old mesh is replaced.
    Text* text = AddText("", {0, 0, 1000, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->set_text(c.text);
        Tick();
        size_t n = c.glyphs.size();
        EXPECT_EQ(text->mesh().vertices.size(), 4 * n);
        ASSERT_EQ(text->mesh().indices.size(), 6 * n);
        EXPECT_EQ(std::u32string(text->glyphs().begin(), text->glyphs().end()), c.glyphs);
        // The second quad's indices are entries 6 to 11 and exist only from two characters up.
        // They must start at vertex 4, not at 0 again.
        if (n > 1) {
            const std::vector<int> second{4, 5, 6, 6, 7, 4};
            EXPECT_EQ(std::vector<int>(text->mesh().indices.begin() + 6, text->mesh().indices.begin() + 12), second);
        }
    }
}

TEST_F(TextTest, WordsWrapWithinTheWidthAndLinesStepDown) {
    // At size 10 a Latin character advances 5.5: ten fit in 60, eleven do not.
    Text* text = AddText("hello world foo", {0, 0, 60, 100});
    Tick();
    // "hello world" is eleven characters, 60.5 wide, so the break falls after "hello"; "world foo"
    // is nine, 49.5 wide, and fits on the second line.
    EXPECT_EQ(text->lineCount(), 2);
    // Serves the checks up to the next set_text; the later ones ask for the mesh again after each
    // rebuild.
    const auto& v = text->mesh().vertices;
    GlyphMetrics g = fonts().Glyph(U'w', 10);
    // Local y runs up from the lower-left corner, so the top edge is at 100 and the first baseline
    // lies one ascent below it.
    float firstBaseline = 100 - fonts().Ascent(10);
    // "w" (the seventh quad) starts the second line at the left edge, one line lower.
    EXPECT_FLOAT_EQ(v[4 * 6].position.x, g.bearingX);
    // Vertex 1 of a quad is its upper-left corner, which sits bearingY above the baseline. The
    // space before the break has a quad as well, which makes "w" number six.
    EXPECT_FLOAT_EQ(v[4 * 6 + 1].position.y, firstBaseline - fonts().LineHeight(10) + g.bearingY);
    EXPECT_FLOAT_EQ(v[1].position.y, firstBaseline + g.bearingY);

    text->set_text("abcdefghijklmn");  // one word longer than the line breaks between characters
    Tick();
    EXPECT_EQ(text->lineCount(), 2);
    // Ten of the fourteen characters fill the first line, so quad 10 is "k". The check uses the
    // metrics of "w" and so relies on both having the same left bearing.
    EXPECT_FLOAT_EQ(text->mesh().vertices[4 * 10].position.x, g.bearingX);

    // Without wrapping the fourteen characters stay on one line although they are 77 wide.
    text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    Tick();
    EXPECT_EQ(text->lineCount(), 1);
    text->set_text("a\nb");
    Tick();
    EXPECT_EQ(text->lineCount(), 2) << "explicit breaks still count";
}

TEST_F(TextTest, WrappedLinesKeepClosingMarksOpeningMarksAndDigitGroupsInPlace) {
    // At size 10 a CJK character advances 10 (four fit in 40), a digit or a space 5.5.
    struct Case {
        const char* text;
        float width;
        int firstOfSecondLine;  // the quad that starts line 2
    };
    const Case cases[] = {
        {"一二三四五六", 40, 4},
        {"一二三四。五", 40, 3},       // no line starts with "。"
        {"一二三四、」", 40, 3},
        {"あいうえ」お", 40, 3},
        {"あいうえおか", 40, 4},
        {"あいう（えお", 40, 3},       // no line ends with "（"
        {"一二三四五7 1 3。", 60, 5},  // "7 1 3" stays whole
        {"一二三4715。", 50, 3},       // and so does "4715。"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* text = AddText(c.text, {0, 0, c.width, 100});
        Tick();
        EXPECT_EQ(text->lineCount(), 2);
        // Guards the glyph lookup below, which would otherwise read past the end if characters
        // were lost.
        ASSERT_GT(text->glyphs().size(), static_cast<size_t>(c.firstOfSecondLine));
        GlyphMetrics g = fonts().Glyph(text->glyphs()[static_cast<size_t>(c.firstOfSecondLine)], 10);
        // Every expected index is above zero, so a quad at the left edge can only be the start of
        // a later line.
        EXPECT_FLOAT_EQ(text->mesh().vertices[4 * static_cast<size_t>(c.firstOfSecondLine)].position.x, g.bearingX);
    }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* text = AddText("ab", {0, 0, 100, 50});
    float lineWidth = 2 * fonts().Glyph(U'a', 10).advance;
    GlyphMetrics g = fonts().Glyph(U'a', 10);
    struct Case {
        TextAnchor anchor;
        float x0, baseline;
    };
    const float lineHeight = fonts().LineHeight(10), ascent = fonts().Ascent(10);
    // The block is one line high. Its top is at 50 for the upper anchor, half a line above 25 for
    // the middle one and one line above 0 for the lower one; the baseline is an ascent below that
    // top. With 11 as the line width, x0 is 0, 44.5 and 89.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 50 - ascent},
        {TextAnchor::MiddleCenter, (100 - lineWidth) / 2, 25 + lineHeight / 2 - ascent},
        {TextAnchor::LowerRight, 100 - lineWidth, lineHeight - ascent},
    };
    for (const Case& c : cases) {
        text->set_alignment(c.anchor);
        Tick();
        const UIVertex& ul = text->mesh().vertices[1];
        EXPECT_FLOAT_EQ(ul.position.x, c.x0 + g.bearingX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(ul.position.y, c.baseline + g.bearingY) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, SpacingEffectMovesEachCharacterByItsIndex) {
    Text* text = AddText("abc", {0, 0, 200, 50});
    auto* spacing = text->gameObject()->AddComponent<Spacing>();
    spacing->spacing = 2;
    Tick();
    // The positions are copied out, because disabling the effect rebuilds the mesh they are
    // compared with.
    std::vector<float> withSpacing;
    for (int q = 0; q < 3; ++q) withSpacing.push_back(text->mesh().vertices[static_cast<size_t>(4 * q)].position.x);
    spacing->set_enabled(false);
    Tick();
    for (int q = 0; q < 3; ++q)
        EXPECT_FLOAT_EQ(withSpacing[static_cast<size_t>(q)] - text->mesh().vertices[static_cast<size_t>(4 * q)].position.x,
                        2.0f * static_cast<float>(q));
    EXPECT_EQ(text->mesh().vertices.size(), 12u) << "written back in place: still four vertices a quad";
}

TEST_F(TextTest, TheBatchCarriesGlyphsInFourVerticesAQuad) {
    Text* text = AddText("Hi!", {100, 100, 200, 50}, 24);
    text->gameObject()->AddComponent<MirrorY>();  // leaves a six-vertex-a-quad stream
    Tick();
    ASSERT_EQ(text->mesh().vertices.size(), 18u);

    RenderList list = Render();
    ASSERT_EQ(list.batches.size(), 1u);
    const RenderBatch& b = list.batches[0];
    EXPECT_EQ(b.texture, nullptr);
    // A text batch has no texture; the font size and the character codes tell the backend what to
    // draw in each quad.
    EXPECT_EQ(b.fontSize, 24);
    EXPECT_EQ(std::u32string(b.glyphs.begin(), b.glyphs.end()), U"Hi!");
    // The 18 stream vertices come back as 12: the batch drops the two repeated corners of each
    // quad and numbers the rest afresh.
    ASSERT_EQ(b.vertices.size(), 12u);
    EXPECT_EQ(std::vector<int>(b.indices.begin(), b.indices.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Quad 1's corners, from stream entries 6, 7, 8 and 10, in lower-left, upper-left,
    // upper-right, lower-right order (mirrored, so "lower" is now above).
    const UIMesh& m = text->mesh();
    // Batch vertex 4 opens quad 1 and comes from stream entry 6; vertex 7 closes it and comes from
    // entry 10. Both are moved by the label's screen position.
    EXPECT_EQ(b.vertices[4].position, Vector2(100, 100) + m.vertices[6].position.xy());
    EXPECT_EQ(b.vertices[7].position, Vector2(100, 100) + m.vertices[10].position.xy());
}

}  // namespace
