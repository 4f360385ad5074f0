// Line breaking: where each language's texts may and may not end a line, and the lines a width
// gives.
#include "engine/ui/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Whether a line may end between the two halves of `pair` ("A|B"), found in `text`.
LineBreak BreakBetween(const std::u32string& text, const std::u32string& pair) {
    // The index of the bar is also the number of characters before it, so it later leads to the
    // last character of the first half. For "7 |1" it is 2, and the joined text is "7 1".
    const size_t bar = pair.find(U'|');
    std::u32string joined = pair.substr(0, bar) + pair.substr(bar + 1);
    // The first occurrence decides, so a pair that appears twice in a text is checked at its
    // earlier place: "・|0" in the list of taps is read at index 6.
    const size_t at = text.find(joined);
    if (at == std::u32string::npos || bar == 0) ADD_FAILURE() << "the pair is not in the text";
    // Entry i says whether a line may end after character i, hence the minus one: for "47|15"
    // found at index n, the entry read is n + 1, that of the 7.
    return FindLineBreaks(text)[at + bar - 1];
}

std::string Utf8(const std::u32string& s) {
    std::string out;
    // A code point becomes one to four bytes, so that failure messages show readable text. U+4E00
    // gives E4 B8 80: 0xE0 | 4, 0x80 | 0x38, 0x80 | 0. Shifts bind tighter than & and |, which the
    // unbracketed expressions rely on.
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                    static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

TEST(LineBreaks, WhereEachLanguageMayAndMayNotEndALine) {
    struct Case {
        const char* language;
        std::u32string text;
        // A pair has to occur in the text once its bar is removed; BreakBetween reports a failure
        // otherwise.
        std::vector<std::u32string> allowed, forbidden;
    };
    // A space belongs to the line it ends, so the bar stands after it, as in "Turn |the". The
    // spaces inside "7 1 3" are forbidden breaks, while the place before the 7 may be allowed.
    const Case cases[] = {
        {"Japanese", U"反時計回りに1つ（7）、時計回りに2つ（1）。",
         {U"つ|（", U"、|時", U"反|時"},
         {U"（|7", U"7|）", U"）|、", U"1|）", U"）|。"}},
        {"Japanese", U"壁のメモにある「7 1 3」が、ダイヤルの番号です。",
         {U"る|「", U"、|ダ", U"」|が"},
         {U"「|7", U"7 |1", U"1 |3", U"3|」", U"が|、", U"す|。"}},
        {"Japanese", U"ちょっと待って、ボールをはめましょう。",
         {U"と|待", U"、|ボ", U"っ|と", U"っ|て"},
         {U"ち|ょ", U"ょ|っ", U"ボ|ー", U"し|ょ"}},
        {"Japanese", U"各ピースを3・0・1／2・3・0回タップします。",
         {U"・|0"}, {U"3|・", U"0|・"}},
        {"ChineseSimplified", U"逆时针转1格（7），顺时针转2格（1），再顺时针转2格（3）。",
         {U"转|1", U"，|顺", U"格|（"},
         {U"（|7", U"7|）", U"）|，", U"（|3", U"3|）", U"）|。"}},
        {"ChineseSimplified", U"墙上纸条写的7 1 3，就是密码。在密码键盘上输入4715，把挂钟调到9:15：",
         {U"，|就", U"的|7"},
         {U"7 |1", U"1 |3", U"3|，", U"47|15", U"9|:", U":|15", U"5|："}},
        {"ChineseTraditional", U"由最初的樣子開始，各小塊依次按3、0、1／2、3、0下。「密碼」",
         {U"，|各", U"。|「", U"、|0"},
         {U"3|、", U"「|密", U"碼|」"}},
        {"Korean", U"시계 반대 방향으로 한 칸(7), 시계 방향으로 두 칸(1).",
         {U"시계 |반", U"칸(7), |시"},
         {U"시|계", U"반|대", U"칸|(", U"(|7", U"7|)", U")|,"}},
        {"Korean", U"벽 쪽지에 적힌 7 1 3이 바로 비밀번호예요. 키패드에 4715를 입력하고",
         {U"적힌 |7", U"3이 |바"},
         {U"7 |1", U"1 |3", U"3|이", U"47|15", U"비|밀"}},
        {"English", U"Turn the dial to 7 1 3 (the note's code), then press 4715.",
         {U"Turn |the", U"code), |then"},
         {U"7 |1", U"1 |3", U"(|the", U"code|)", U"47|15", U"4715|."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + Utf8(c.text));
        for (const auto& pair : c.allowed)
            EXPECT_EQ(BreakBetween(c.text, pair), LineBreak::Allowed) << "may break: " << Utf8(pair);
        for (const auto& pair : c.forbidden)
            EXPECT_EQ(BreakBetween(c.text, pair), LineBreak::None) << "may not break: " << Utf8(pair);
    }
}

TEST(LineBreaks, LinesFillTheWidthAndBreakOnlyWhereAllowed) {
    // Every character advances 1; the expected lines are separated by "|".
    struct Case {
        std::u32string text;
        float width;
        std::u32string lines;
    };
    // In "一二三四。五" the fifth character may not start a line, so 四 moves down with it and the first
    // line holds three. Trailing spaces may overhang: "ab   " takes 5 in a width of 3. A word with
    // no allowed break is cut at the width, 10 and then 4 letters.
    const Case cases[] = {
        {U"一二三四五六", 4, U"一二三四|五六"},
        {U"一二三四。五", 4, U"一二三|四。五"},
        {U"一二三四、」", 4, U"一二三|四、」"},
        {U"あいう（えお", 4, U"あいう|（えお"},
        {U"あいうえっか", 4, U"あいう|えっか"},
        {U"墙上纸条写的7 1 3，就是", 8, U"墙上纸条写的|7 1 3，就是"},
        {U"输入4715，再按", 5, U"输入|4715，|再按"},
        {U"hello world foo", 10, U"hello |world foo"},
        {U"ab   cd", 3, U"ab   |cd"},
        {U"abcdefghijklmn", 10, U"abcdefghij|klmn"},
        {U"ab\ncd", 10, U"ab|cd"},
        {U"시계 반대 방향으로", 4, U"시계 |반대 |방향으로"},
        {U"", 4, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::vector<float> advances(c.text.size(), 1.0f);
        std::u32string got;
        for (const LineSpan& line : WrapLines(c.text, advances, c.width)) {
            // The second condition still marks a break when the lines before were empty, since a
            // line that begins past 0 cannot be the first.
            if (!got.empty() || line.begin > 0) got += U'|';
            // The end is exclusive, and a newline lies in neither neighbour: "ab\ncd" gives the
            // spans 0 to 2 and 3 to 5.
            got += c.text.substr(line.begin, line.end - line.begin);
        }
        EXPECT_EQ(Utf8(got), Utf8(c.lines));
    }
}

}  // namespace
