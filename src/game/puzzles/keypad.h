// The keypad: ten digit keys, a clear key and an enter key feeding a text display. The display
// keeps the last CanClear_Num characters typed; enter compares it with the code and, on a match,
// sets the story's boolean named by FCBoolean (or, in mode ShowNum, shows a fixed text).
//
// NumKeyMgr sits on the keypad's object; each key is a Num on a button, bound to OnClickKey.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Text;
}
namespace flowchart {
class Flowchart;
}

class NumKeyMgr;

// The key of a button; a digit key's value is its digit.
enum class KeyType : int {
    Zero = 0,
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Clear = 10,
    Enter = 11,
};

// What the enter key does.
enum class EnterType : int {
    ShowNum = 0,   // the display shows CallShowNum
    DoorOpen = 1,  // the right code sets FCBoolean
    ShowItem = 2,  // the same; the story behind the variable hands out an item
    None = 3,
};

class Num : public engine::MonoBehaviour {
public:
    // Editor fields.
    KeyType keyType = KeyType::Zero;
    engine::Ref<::NumKeyMgr> NumKeyMgr;

    // Passes the key to the keypad (bound to the key's button).
    void OnClickKey();
};

class NumKeyMgr : public engine::MonoBehaviour {
public:
    // Editor fields.
    engine::Ref<engine::Text> Input_Num;
    // The display's capacity in characters (at least 1).
    int CanClear_Num = 4;
    std::string TruePwd;
    std::string CallShowNum;
    // Whether clear empties the display (true) or takes away its last character (false).
    bool IsClearAll = false;
    ::EnterType EnterType = ::EnterType::DoorOpen;
    engine::Ref<flowchart::Flowchart> Flowchart;
    std::string FCBoolean;

    // The click sound, then the digit, the clear or the enter action.
    void UpdateNum(KeyType keyType);
    virtual void OnClickEnterKey();
    virtual void OnClickClearKey();

private:
    // The display; null (logged) when the keypad has none.
    engine::Text* Display();
};
