/*
 * Turns libunibreak's result for each character into the engine's three break kinds, then fills
 * lines from them. FindLineBreaks only ever lowers Allowed to None, so mandatory breaks pass
 * through untouched. WrapLines uses just the Allowed entries and tests for '\n' itself, and its
 * spans index the text it was given.
 */
#include "engine/ui/line_breaks.h"

#include <linebreak.h>

#include <mutex>

namespace engine {
namespace {

bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19'); }

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// Characters that never start a Chinese or Japanese line: the closing marks UAX #14 already
// keeps off a line's start, and the Japanese small kana and iteration marks it leaves free.
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．,.：；！？!?:;）」』】〉》〕］｝〟’”ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥・";
    return kClosing.find(c) != std::u32string_view::npos;
}

}  // namespace

std::vector<LineBreak> FindLineBreaks(std::u32string_view text) {
    static std::once_flag initialised;
    // The library's tables must be set up once before the first lookup, even if two threads arrive
    // here together.
    std::call_once(initialised, init_linebreak);
    std::vector<char> brks(text.size());
    if (text.empty()) return {};
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, brks.data());
    std::vector<LineBreak> out(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        LineBreak b = brks[i] == LINEBREAK_MUSTBREAK ? LineBreak::Must
                      : brks[i] == LINEBREAK_ALLOWBREAK ? LineBreak::Allowed
                                                        : LineBreak::None;
        // The rules below look at the following character, so the last one is left as it is.
        if (b == LineBreak::Allowed && i + 1 < text.size()) {
            const char32_t here = text[i], next = text[i + 1];
            // In "7 1 3" the space at index 1 has 7 before it and 1 after it, so its break is
            // dropped. After a double space the character before is a space, and the break stays.
            if (here == U' ' && next != U' ' && IsDigit(next) && i > 0 && IsDigit(text[i - 1])) b = LineBreak::None;
            else if (NeverStartsALine(next)) b = LineBreak::None;
            else if (here != U' ' && (IsHangul(here) || IsHangul(next))) b = LineBreak::None;
        }
        out[i] = b;
    }
    return out;
}

std::vector<LineSpan> WrapLines(std::u32string_view text, const std::vector<float>& advances, float maxWidth) {
    const std::vector<LineBreak> breaks = FindLineBreaks(text);
    std::vector<LineSpan> lines;
    const size_t n = text.size();
    size_t lineBegin = 0;
    size_t lastBreak = 0;  // where a line may start after the last opportunity of this line; 0 when none
    float pen = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({lineBegin, i});
            lineBegin = i + 1;
            lastBreak = 0;
            pen = 0;
            continue;
        }
        const float advance = advances[i];
        // A space never starts a wrap, and i > lineBegin leaves at least one character on a cut
        // line even when maxWidth is below a single advance.
        if (c != U' ' && i > lineBegin && pen + advance > maxWidth) {
            size_t next = lastBreak > lineBegin ? lastBreak : i;
            if (next == i && NeverStartsALine(c) && i - 1 > lineBegin) next = i - 1;
            lines.push_back({lineBegin, next});
            lineBegin = next;
            lastBreak = 0;
            pen = 0;
            // Characters between the break and i already belong to the new line. With advances of
            // 10 and a width of 50, "aaa bbb" overflows at index 5 and breaks at 4, so the pen
            // restarts at 10.
            for (size_t k = lineBegin; k < i; ++k) pen += advances[k];
        }
        pen += advance;
        if (breaks[i] == LineBreak::Allowed) lastBreak = i + 1;
    }
    // The tail is pushed even when empty: an empty text gives one empty line, and so does the end
    // of a text after a final '\n'.
    lines.push_back({lineBegin, n});
    return lines;
}

}  // namespace engine
