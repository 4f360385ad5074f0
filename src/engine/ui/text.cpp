/*
 * Lays a string out as one textured quad per character. The setters only mark the graphic dirty;
 * OnPopulateMesh then decodes the text, measures it, breaks it into lines and emits the quads.
 * codepoints_, metrics_ and advances_ share one index, and the line ranges point into them.
 * glyphs_ follows the order of the quads, and DecorateBatch passes it on with the batch.
 */
#include "engine/ui/text.h"

#include <limits>
#include <string_view>

#include "engine/engine.h"
#include "engine/render_list.h"
#include "engine/transform.h"
#include "engine/ui/line_breaks.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; a malformed sequence becomes one U+FFFD. Carriage returns are dropped so that
// "\r\n" breaks a line once.
void DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xE3 >> 4 is 0xE, so two. A
        // continuation byte in the lead position matches no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte: with two extra bytes it is 0x0F, so 0xE3
        // contributes 3.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= n) {
                ok = false;
                break;
            }
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead byte is consumed, so a character that cut the sequence short is still
            // decoded on its own.
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (cp != U'\r') out.push_back(cp);
    }
}

}  // namespace

void Text::set_text(const std::string& s) {
    if (text_ == s) return;
    text_ = s;
    SetAllDirty();
}

void Text::set_fontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    SetAllDirty();
}

void Text::set_alignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    // Alignment shifts the quads but changes neither the characters nor their sizes, so only the
    // vertices are marked.
    SetVerticesDirty();
}

void Text::set_horizontalOverflow(HorizontalWrapMode m) {
    if (horizontalOverflow_ == m) return;
    horizontalOverflow_ = m;
    SetAllDirty();
}

void Text::set_lineSpacing(float s) {
    if (lineSpacing_ == s) return;
    lineSpacing_ = s;
    SetAllDirty();
}

// Trailing spaces are left out of the width, so a centred "ab  " sits where "ab" would. They stay
// in the range and still get quads.
void Text::PushLine(size_t begin, size_t end) {
    size_t last = end;
    while (last > begin && codepoints_[last - 1] == U' ') --last;
    float width = 0;
    for (size_t i = begin; i < last; ++i) width += metrics_[i].advance;
    lines_.push_back({begin, end, width});
}

// Lines at the opportunities of the line-breaking rules (line_breaks.h), filled greedily.
void Text::BreakLines(float maxWidth) {
    lines_.clear();
    advances_.resize(metrics_.size());
    for (size_t i = 0; i < metrics_.size(); ++i) advances_[i] = metrics_[i].advance;
    for (const LineSpan& span : WrapLines(std::u32string_view(codepoints_.data(), codepoints_.size()), advances_, maxWidth))
        PushLine(span.begin, span.end);
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const FontMetrics& fonts = Engine::Current().platform().Fonts();
    DecodeUtf8(text_, codepoints_);
    metrics_.resize(codepoints_.size());
    // A line break gets empty metrics without asking the font; it lies outside every line's range
    // and is never drawn.
    for (size_t i = 0; i < codepoints_.size(); ++i)
        metrics_[i] = codepoints_[i] == U'\n' ? GlyphMetrics{} : fonts.Glyph(codepoints_[i], fontSize_);

    Rect r = rectTransform()->rect();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Nothing exceeds an infinite width, so in overflow mode only '\n' ends a line.
    BreakLines(wrap ? r.width : std::numeric_limits<float>::infinity());

    float lineHeight = fonts.LineHeight(fontSize_);
    float advanceY = lineHeight * lineSpacing_;
    // WrapLines returns at least one line, so the unsigned subtraction cannot wrap around. Spacing
    // applies between lines only: three lines of height 20 at spacing 1.5 take 20 + 2 * 30 = 80.
    float blockHeight = lineHeight + advanceY * static_cast<float>(lines_.size() - 1);
    int row = static_cast<int>(alignment_) / 3;
    int column = static_cast<int>(alignment_) % 3;
    // y grows upwards. For a middle row with r.y = 0, a height of 100 and a block of 40, the top
    // is 70 and the block covers 30 to 70.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockHeight) * 0.5f : r.y + blockHeight;
    float baseline = top - fonts.Ascent(fontSize_);

    glyphs_.clear();
    Color32 c = Color32::From(color());
    for (const Line& line : lines_) {
        // The column scales half the free space by 0, 1 or 2: a line of 60 in a width of 100
        // starts at 0, 20 or 40.
        float pen = r.x + (r.width - line.width) * 0.5f * static_cast<float>(column);
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphMetrics& g = metrics_[i];
            float x0 = pen + g.bearingX, x1 = x0 + g.width;
            float y1 = baseline + g.bearingY, y0 = y1 - g.height;
            // Corner texture coordinates: the backend maps them into its glyph atlas.
            const UIVertex quad[4] = {
                {{x0, y0, 0}, c, {0, 1}},
                {{x0, y1, 0}, c, {0, 0}},
                {{x1, y1, 0}, c, {1, 0}},
                {{x1, y0, 0}, c, {1, 1}},
            };
            vh.AddUIVertexQuad(quad);
            // Pushed once per quad, spaces included; DecorateBatch relies on this count to
            // recognise the mesh's layout.
            glyphs_.push_back(codepoints_[i]);
            pen += g.advance;
        }
        baseline -= advanceY;
    }
}

void Text::DecorateBatch(RenderBatch& batch) const {
    // UISystem reuses batches from frame to frame without resetting the texture, so an earlier one
    // has to be cleared here.
    batch.texture = nullptr;
    batch.fontSize = fontSize_;
    batch.glyphs.assign(glyphs_.begin(), glyphs_.end());
    // An effect that replaced the mesh by a triangle stream (six vertices a quad) is folded back
    // into four vertices a quad, the form the backend reads glyphs in.
    size_t quads = glyphs_.size();
    // An unedited mesh has four vertices a quad and fails this test, as does one whose quad count
    // an effect changed; both are left alone.
    if (quads > 0 && batch.vertices.size() == quads * 6 && batch.indices.size() == quads * 6) {
        for (size_t q = 0; q < quads; ++q) {
            // The stream runs ll, ul, ur, ur, lr, ll, so entries 3 and 5 are repeats. The corners
            // are copied out before writing because source and target overlap: quad 1 reads from 6
            // to 10 and writes 4 to 7. Writes never reach the vertices of a later quad.
            RenderVertex ll = batch.vertices[6 * q], ul = batch.vertices[6 * q + 1], ur = batch.vertices[6 * q + 2],
                         lr = batch.vertices[6 * q + 4];
            batch.vertices[4 * q] = ll;
            batch.vertices[4 * q + 1] = ul;
            batch.vertices[4 * q + 2] = ur;
            batch.vertices[4 * q + 3] = lr;
        }
        batch.vertices.resize(quads * 4);
        for (size_t q = 0; q < quads; ++q) {
            int b = static_cast<int>(4 * q);
            // Six indices a quad are already there, so they are only renumbered: quad 1 becomes 4,
            // 5, 6, 6, 7, 4.
            const int idx[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            for (int k = 0; k < 6; ++k) batch.indices[6 * q + static_cast<size_t>(k)] = idx[k];
        }
    }
}

}  // namespace engine
