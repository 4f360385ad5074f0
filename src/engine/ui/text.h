// A UTF-8 string laid out with the platform's font metrics: one quad per character (spaces
// included, line breaks excluded), wrapped within the rectangle's width unless it overflows, at
// the places the Unicode line-breaking rules allow (line_breaks.h).
#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void set_text(const std::string& s);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m);
    // Line advance as a multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s);

    // The characters of the quads of the last built mesh, in quad order.
    const std::vector<char32_t>& glyphs() const { return glyphs_; }
    // Lines of the last layout.
    int lineCount() const { return static_cast<int>(lines_.size()); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void DecorateBatch(RenderBatch& batch) const override;

private:
    struct Line {
        size_t begin = 0, end = 0;  // codepoint range, without the line break
        float width = 0;            // without trailing spaces
    };
    void BreakLines(float maxWidth);
    void PushLine(size_t begin, size_t end);

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;

    // Scratch of the last layout, kept to avoid allocating on every rebuild.
    std::vector<char32_t> codepoints_;
    std::vector<GlyphMetrics> metrics_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    std::vector<char32_t> glyphs_;
};

}  // namespace engine
