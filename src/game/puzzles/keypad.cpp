/*
 * Runs a code keypad whose only record of what was typed is the text on its display. A key passes
 * its type to UpdateNum, which sends Enter and Clear to their own handlers and appends digits
 * itself. Enter then acts on the displayed text according to EnterType. Lengths and deletions go
 * by UTF-8 characters, so a multi-byte letter is never split.
 */
#include "game/puzzles/keypad.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/lock_support.h"

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: "é" is C3 A9, and A9 & C0 gives 80, while the
// lead byte C3 gives C0.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The display counts characters, not bytes: a text shown by ShowNum may hold any letter.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

void RemoveFirstCharacter(std::string& s) {
    if (s.empty()) return;
    // Starts past the lead byte and takes its continuation bytes along, so "é1" becomes "1".
    size_t end = 1;
    while (end < s.size() && IsContinuationByte(s[end])) ++end;
    s.erase(0, end);
}

void RemoveLastCharacter(std::string& s) {
    if (s.empty()) return;
    // Walks back from the last byte to the lead byte of its character, and erases from there to
    // the end.
    size_t begin = s.size() - 1;
    while (begin > 0 && IsContinuationByte(s[begin])) --begin;
    s.erase(begin);
}

}  // namespace

void Num::OnClickKey() {
    if (::NumKeyMgr* keypad = NumKeyMgr.Get()) keypad->UpdateNum(keyType);
    else engine::Debug::LogError("puzzles", "the key \"" + name() + "\" has no NumKeyMgr; the click is dropped");
}

engine::Text* NumKeyMgr::Display() {
    engine::Text* display = Input_Num.Get();
    if (!display) engine::Debug::LogError("puzzles", "the keypad \"" + name() + "\" has no display Input_Num");
    return display;
}

void NumKeyMgr::UpdateNum(KeyType keyType) {
    locks::PlayClickSound();
    if (keyType == KeyType::Enter) {
        OnClickEnterKey();
        return;
    }
    if (keyType == KeyType::Clear) {
        OnClickClearKey();
        return;
    }
    // The key's numeric value is the digit itself, so the range test has to precede the conversion
    // to a character.
    const int digit = static_cast<int>(keyType);
    if (digit < 0 || digit > 9) {
        engine::Debug::LogError("puzzles", "the keypad \"" + name() + "\" got a key that is no digit");
        return;
    }
    engine::Text* display = Display();
    if (!display) return;
    std::string text = display->text();
    // A full display drops its oldest character: with CanClear_Num 4, "1234" and a 5 give "2345".
    // A limit below 1 counts as 1, so each digit then replaces the last.
    if (CharacterCount(text) >= static_cast<size_t>(std::max(CanClear_Num, 1))) RemoveFirstCharacter(text);
    text.push_back(static_cast<char>('0' + digit));
    display->set_text(text);
}

void NumKeyMgr::OnClickEnterKey() {
    engine::Text* display = Display();
    if (!display) return;
    switch (EnterType) {
        case ::EnterType::ShowNum: display->set_text(CallShowNum); return;
        case ::EnterType::DoorOpen:
        case ::EnterType::ShowItem:
            // The whole text must equal the code, yet earlier digits roll off: with a limit of 4
            // and the code "1234", typing 9, 1, 2, 3, 4 matches. A wrong try leaves the display as
            // it was.
            if (display->text() != TruePwd) {
                locks::PlayWrongTrySound();  // a wrong code is a plain try that failed
                return;
            }
            locks::ReportSuccess(Flowchart.Get(), FCBoolean, "NumKeyMgr \"" + name() + "\"");
            return;
        case ::EnterType::None: return;
    }
}

void NumKeyMgr::OnClickClearKey() {
    engine::Text* display = Display();
    if (!display) return;
    std::string text = display->text();
    if (text.empty()) return;
    if (IsClearAll) text.clear();
    else RemoveLastCharacter(text);
    display->set_text(text);
}
