// Where a text may be broken into lines, and the lines a width allows. The opportunities are the
// Unicode line-breaking rules (UAX #14, by libunibreak): a Chinese or Japanese line never starts
// with a closing mark ("。", "）", "」") nor ends with an opening one ("（"), and a number keeps
// its punctuation ("9:15", "4715", "(7)"). Three rules of this game's own on top:
//   - digits separated by single spaces are one group ("7 1 3", a code read off a note);
//   - a character that never starts a Japanese line (small kana, "ー", "々") is not broken before;
//   - Korean words are broken at spaces only, not between their syllables.
// The game's text layout and the asset tool's text sprites both break lines here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class LineBreak : uint8_t {
    Must,     // after a line break character, and at the end of the text
    Allowed,  // a line may end after this character
    None,     // the character stays on the line of the next one
};

// One entry per character of `text`: whether a line may end after it.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text);

// A line of a wrapped text: characters [begin, end), without the line break character.
struct LineSpan {
    size_t begin = 0, end = 0;
};

// Fills lines greedily up to `maxWidth` (the sum of the characters' advances), breaking at the
// opportunities above. Spaces at the end of a line hang past the width. A run without an
// opportunity wider than a line is cut between characters, where possible not before one that
// never starts a line. `advances` holds one advance per character of `text`.
std::vector<LineSpan> WrapLines(std::u32string_view text, const std::vector<float>& advances, float maxWidth);

}  // namespace engine
