// What marks each hint's step done in its room: the built-in "Jsons/TipSteps", kept apart from
// the hint list so that the list and its saved copy keep their own four keys.
//
//     {"1": {"Taken": 2}, "2": {"Hidden": "Canvas/Painting"}, "3": {"Shown": "Canvas/DoorTri"},
//      "43": [{"Taken": 151}, {"Taken": 154}]}
//
// A key is a hint's Id; its value one condition, or a list of conditions that must all have held.
// A condition has one of these keys:
//   "Var": NAME      a boolean variable of the room's story has been true
//   "Taken": ID      the item with this Id has been in the inventory bar
//   "Used": ID       the item, once taken, has left the bar (used up)
//   "Shown": PATH    the room's object (a path of names from a root of the room) has shown
//   "Hidden": PATH   the room's object has been hidden (inactive, or faded out)
//   "Picture": PATH with "Sprite": "SHEET:NAME"   the object's image has shown that sprite
// A hint without an entry is done together with the next step of its room that has one.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Tip;

struct TipStep {
    enum class Kind { Var, Taken, Used, Shown, Hidden, Picture };
    Kind kind = Kind::Var;
    std::string name;    // Var: the variable; Shown, Hidden, Picture: the object's path
    int item = 0;        // Taken, Used
    std::string sprite;  // Picture: "SHEET:NAME"
    std::string place;   // the condition's JSON pointer in the steps file
};

struct TipSteps {
    std::string file;
    std::map<int, std::vector<TipStep>> byTip;  // by hint Id

    // The conditions of the hint; empty when it has none.
    const std::vector<TipStep>& Of(int tipId) const;
};

// A steps file that cannot be read; the message names the file and the place.
struct TipStepsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the text (with or without a byte-order mark); throws TipStepsError naming `fileName`.
TipSteps ReadTipSteps(const std::string& text, const std::string& fileName);

// A fault of the steps file at one place (a JSON pointer).
struct TipStepProblem {
    std::string file, place, message;
    std::string ToString() const { return file + ": " + place + ": " + message; }
};

// Every key that names no hint of the list.
std::vector<TipStepProblem> CheckStepsNameHints(const TipSteps& steps, const std::vector<Tip>& tips);

// Every condition of these hints that names what the room's scene file lacks: a boolean story
// variable, an item its story gives (StoreItem), an object path, a sprite the file shows.
std::vector<TipStepProblem> CheckRoomSteps(const TipSteps& steps, const std::vector<int>& tipIds,
                                           const nlohmann::json& room, const std::string& roomFile);
