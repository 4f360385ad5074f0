// Every room played by its solution from a fresh visit with its hints unlocked: after each step
// the player opens the hint window and finds it at the right hint, the ones before it done
// (ticked, dimmed) and the ones after it folded. Played as a walkthrough, through the top bar's
// hint button, the room's objects and the inventory bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

// One stretch of a room's solution and the hint the window must open at once it has been played. A
// stretch need not finish a hint: in room 3 the second step takes the hammer to the crate and the
// window still opens at 7, the same as at the start.
struct Step {
    // Walkthrough script lines, written out unchanged: click, press, drag and release with an
    // object's path, or a wait with a number of frames or seconds. Nothing here checks their
    // spelling, so a mistyped path can show up only when the game plays the script.
    std::vector<std::string> actions;
    // Holds a hint id, not a place in the window, and must be one of the room's tips or 0. Values
    // may repeat or jump: room 2 goes 4, 6, 6, 0, so moving the crate finishes hints 4 and 5
    // together. An id above all the tips would expect every hint done, just as 0 does.
    int openAt;  // the hint the window opens at; 0 when every step is done
};
// One entry of the solution table, turned into one script and one run of the game. The table is
// not sorted by level, for example 34 is followed by 37, and nothing depends on the order, since
// the level is stored in the entry and not taken from its position.
struct Room {
    // Counts from 1 and also names what the run uses: for room 7 the folder data7, the script
    // level7.walk and the scene Level7. Two entries with the same level would therefore write to
    // the same folder and file.
    int level;  // its cell in the level select is level - 1, on page (level - 1) / 25
    // The ids of the room's own hints. ExpectWindowAt compares ids by size to tell done from
    // folded, so a hint that comes later in the room must have the higher id. In the table each
    // room has three consecutive ones, such as 100, 101 and 102 for room 34. Entries of other
    // rooms in the window are not checked.
    std::vector<int> tips;
    // All played in one run, so each step starts from the state the steps before it left, the
    // inventory included; moving or dropping one can change what a later Slot[0] picks. The last
    // step of each room carries 0, the point where all its hints are expected to be ticked.
    std::vector<Step> steps;  // the first has no actions: the room as it starts
};

// Builds a list with the same action several times over, for locks and clocks whose parts are
// clicked until they show the right value. Room 18 uses it with 9 for the hour button and 3 for
// the minute button, twelve lines in all. A count of 0 gives an empty list; a negative one would
// turn into a huge size and throw.
std::vector<std::string> Repeat(const std::string& action, int times) { return std::vector<std::string>(times, action); }
// Puts several action lists together in the order given, so that repeated clicks and single
// actions can sit in one step. Room 4 joins three pairs of clicks and a wait into seven lines. A
// lone action needs braces of its own, as in {"wait 50 frames"}, because each part is a list.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    // The result holds copies of the strings. The lists passed in are temporaries that do not
    // outlive the expression calling Join, so keeping references to them would not do.
    std::vector<std::string> all;
    // Appending at the end keeps the order of the parts and of the actions inside each one. That
    // order is the solution itself: the clicks on a lock have to stand before the wait that
    // follows them. An empty part adds nothing.
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Path of the grid that holds the hint window's entries. The trailing slash belongs to it, since
// ExpectWindowAt puts the entry straight after it: entry 3 becomes
// UICanvas/TiShi_Panel/Frame/BG/ChangTip_Grid/Tip[3]. The frame and the close button are spelled
// out separately there, so a renamed panel has to be changed in each place.
const std::string kGrid = "UICanvas/TiShi_Panel/Frame/BG/ChangTip_Grid/";
// Path of the inventory bar, again with its slash, so that Slot[0] can follow directly. kRooms
// reads this string while the table is being built, before main. That works because both are
// defined in this file, this one first, and variables of one file are initialised in the order of
// their definition; from another source file the string might not be built yet.
const std::string kBar = "UICanvas/ItemInventoryTab_Panel/";
// Has to match the page size of the game's level select, because it decides how often the script
// turns the page. Level 25 gives 24 / 25 = 0 turns and level 26 gives 25 / 25 = 1, so a size that
// is off by a little would show at the rooms next to the page's edge.
constexpr int kCellsPerPage = 25;  // the level select's page

// The solutions: the solver's (lockedrooms-solve --write-walkthrough), with the clues its
// shortest paths leave out (the postcard, the blind, the switch, the drawer) played where a
// player looks at them.
const std::vector<Room> kRooms = {
    {1, {1, 2, 3}, {{{}, 1},
                    {{"click Canvas/Magnifier"}, 2},
                    {{"click " + kBar + "Slot[0]", "click Canvas/Painting"}, 3},
                    {{"click Canvas/Key", "click " + kBar + "Slot[1]", "click Canvas/Door"}, 0}}},
    {2, {4, 5, 6}, {{{}, 4},
                    {{"press Canvas/Crate", "drag Canvas/CrateSpot", "release Canvas/CrateSpot"}, 6},
                    {{"click Canvas/Key"}, 6},
                    {{"click " + kBar + "Slot[0]", "click Canvas/Door"}, 0}}},
    {3, {7, 8, 9}, {{{}, 7},
                    {{"click Canvas/Hammer", "click " + kBar + "Slot[0]", "click Canvas/Crate"}, 7},
                    {{"click " + kBar + "Slot[0]", "click Canvas/Drawer", "click Canvas/Photo"}, 8},
                    {{"click " + kBar + "Slot[0]", "click Canvas/Lamp", "click Canvas/CloseUp"}, 9},
                    {{"click Canvas/Chest"}, 9},
                    {{"click " + kBar + "Slot[1]", "click Canvas/Door"}, 0}}},
    {4, {10, 11, 12}, {{{}, 10},
                       {{"click Canvas/LockBox"}, 11},
                       {Join({Repeat("click Canvas/LockCloseUp/Lock/Piece0", 2), Repeat("click Canvas/LockCloseUp/Lock/Piece1", 2),
                              Repeat("click Canvas/LockCloseUp/Lock/Piece2", 2), {"wait 50 frames"}}), 0}}},
    {5, {13, 14, 15}, {{{}, 13},
                       // the lock box tried first: it stays shut until the lamp is lit
                       {{"click Canvas/LockBox"}, 13},
                       {{"click Canvas/Remote", "click " + kBar + "Slot[0]", "click Canvas/Hoist", "click " + kBar + "Slot[0]", "click Canvas/Cabinet"}, 14},
                       {{"click " + kBar + "Slot[0]", "click Canvas/WorkLamp"}, 15},
                       {Join({{"click Canvas/LockBox"}, Repeat("click Canvas/LockCloseUp/Lock/Piece4", 3), {"wait 50 frames"}}), 0}}},
    {6, {16, 17, 18}, {{{}, 16},
                       {{"click Canvas/Cushion", "click " + kBar + "Slot[0]", "click Canvas/Shutters"}, 17},
                       {{"click Canvas/LockBox"}, 17},
                       {{"click Canvas/LockCloseUp/Lock/BellSun", "click Canvas/LockCloseUp/Lock/BellMoon",
                         "click Canvas/LockCloseUp/Lock/BellSun", "wait 50 frames"}, 0}}},
    {7, {19, 20, 21}, {{{}, 19},
                       {{"click Canvas/Sack", "click " + kBar + "Slot[0]", "click Canvas/Drawer"}, 19},
                       {{"click " + kBar + "Slot[0]", "click Canvas/Note"}, 20},
                       {{"click Canvas/LockBox"}, 20},
                       {Join({Repeat("click Canvas/LockCloseUp/Lock/ButtonTriangle", 3), {"click Canvas/LockCloseUp/Lock/ButtonCircle"},
                              Repeat("click Canvas/LockCloseUp/Lock/ButtonSquare", 2), {"wait 50 frames"}}), 0}}},
    {8, {22, 23, 24}, {{{}, 22},
                       {{"click Canvas/LockBox"}, 23},
                       {Join({Repeat("click Canvas/LockCloseUp/Lock/TubeCircle", 2), Repeat("click Canvas/LockCloseUp/Lock/TubeTriangle", 4),
                              {"click Canvas/LockCloseUp/Lock/TubeSquare", "wait 50 frames"}}), 0}}},
    {9, {25, 26, 27}, {{{}, 25},
                       {{"click Canvas/LockBox"}, 26},
                       {Join({Repeat("click Canvas/LockCloseUp/Lock/Add0", 4), {"click Canvas/LockCloseUp/Lock/Add1"},
                              Repeat("click Canvas/LockCloseUp/Lock/Reduce2", 3), {"wait 50 frames"}}), 0}}},
    {10, {28, 29, 30}, {{{}, 28},
                        {{"click Canvas/LockBox"}, 29},
                        {{"click Canvas/LockCloseUp/Lock/CellTL", "click Canvas/LockCloseUp/Lock/CellBL", "wait 1 seconds",
                          "click Canvas/LockCloseUp/Lock/CellTR", "click Canvas/LockCloseUp/Lock/CellTL", "wait 1 seconds",
                          "click Canvas/LockCloseUp/Lock/CellBR", "click Canvas/LockCloseUp/Lock/CellTR", "wait 2 seconds"}, 0}}},
    {11, {31, 32, 33}, {{{}, 31},
                        {{"click Canvas/LockBox"}, 32},
                        {{"click Canvas/LockCloseUp/Lock/Dial/Ni", "click Canvas/LockCloseUp/Lock/Dial/Step1",
                          "click Canvas/LockCloseUp/Lock/Dial/Shun", "click Canvas/LockCloseUp/Lock/Dial/Step2",
                          "click Canvas/LockCloseUp/Lock/Dial/Step2", "wait 50 frames"}, 0}}},
    {12, {34, 35, 36}, {{{}, 34},
                        {{"click Canvas/Bucket", "click " + kBar + "Slot[0]", "click Canvas/Grate"}, 35},
                        {{"click Canvas/Door"}, 35},
                        {{"click Canvas/LockCloseUp/Teeth/Up3", "click Canvas/LockCloseUp/Teeth/Up4", "click Canvas/LockCloseUp/Teeth/Down7",
                          "click Canvas/LockCloseUp/Teeth/Up6", "click Canvas/LockCloseUp/Teeth/Up2", "click Canvas/LockCloseUp/Teeth/Down8",
                          "wait 50 frames"}, 0}}},
    {13, {37, 38, 39}, {{{}, 37},
                        // the jigsaw opened first: the postcard, the clue, is still to look at
                        {{"click Canvas/PuzzleFrame", "click Canvas/JigsawCloseUp/CloseButton"}, 37},
                        {{"click Canvas/Plant", "click Canvas/HalfRight", "click " + kBar + "Slot[0]", "click Canvas/Cabinet", "click " + kBar + "Slot[0]", "click Canvas/Stand"}, 37},
                        {{"click " + kBar + "Slot[1]", "click Canvas/Stand"}, 38},
                        {{"click Canvas/Postcard", "click Canvas/PostcardCloseUp"}, 39},
                        {Join({{"click Canvas/PuzzleFrame"}, Repeat("click Canvas/JigsawCloseUp/Tiles/Tile1", 3),
                               {"click Canvas/JigsawCloseUp/Tiles/Tile3"}, Repeat("click Canvas/JigsawCloseUp/Tiles/Tile4", 2),
                               Repeat("click Canvas/JigsawCloseUp/Tiles/Tile5", 3), Repeat("click Canvas/JigsawCloseUp/Tiles/Tile7", 2),
                               {"click Canvas/JigsawCloseUp/Tiles/Tile8"}, Repeat("click Canvas/JigsawCloseUp/Tiles/Tile9", 3),
                               {"wait 50 frames"}}), 0}}},
    {14, {40, 41, 42}, {{{}, 40},
                        {{"click Canvas/Painting"}, 41},
                        {{"click Canvas/KeypadBox", "click Canvas/KeypadCloseUp/Keypad/KeyFour", "click Canvas/KeypadCloseUp/Keypad/KeySeven",
                          "click Canvas/KeypadCloseUp/Keypad/KeyOne", "click Canvas/KeypadCloseUp/Keypad/KeyFive",
                          "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 50 frames"}, 0}}},
    {15, {43, 44, 45}, {{{}, 43},
                        {{"click Canvas/Knob", "click " + kBar + "Slot[0]", "click Canvas/Dresser", "click " + kBar + "Slot[0]", "click Canvas/Curtain"}, 44},
                        {{"click Canvas/BallGreen", "click Canvas/BallRed"}, 44},
                        {{"click Canvas/BallBlue"}, 45},
                        {{"click Canvas/BallBox", "click " + kBar + "Slot[0]", "click Canvas/LockCloseUp/Panel/Hole0",
                          "click " + kBar + "Slot[1]", "click Canvas/LockCloseUp/Panel/Hole1", "click " + kBar + "Slot[2]",
                          "click Canvas/LockCloseUp/Panel/Hole2", "wait 2 seconds"}, 0}}},
    {16, {46, 47, 48}, {{{}, 46},
                        {{"click Canvas/Blind"}, 47},
                        {{"click Canvas/SliderBox", "click Canvas/LockCloseUp/Panel/Slider0/Digit5",
                          "click Canvas/LockCloseUp/Panel/Slider1/Digit2", "click Canvas/LockCloseUp/Panel/Slider2/Digit8",
                          "wait 2 seconds"}, 0}}},
    {17, {49, 50, 51}, {{{}, 49},
                        {{"click Canvas/Switch"}, 50},
                        {{"click Canvas/Cabinet", "click Canvas/LockCloseUp/Panel/ButtonS", "click Canvas/LockCloseUp/Panel/ButtonC",
                          "click Canvas/LockCloseUp/Panel/ButtonQ", "click Canvas/LockCloseUp/Panel/ButtonT", "wait 2 seconds"}, 0}}},
    {18, {52, 53, 54}, {{{}, 52},
                        {{"click Canvas/Drawer"}, 53},
                        {Join({{"click Canvas/Watch", "click Canvas/WatchCloseUp", "click Canvas/WallClock"},
                               Repeat("click Canvas/LockCloseUp/HourButton", 9), Repeat("click Canvas/LockCloseUp/MinuteButton", 3),
                               {"wait 2 seconds"}}), 0}}},
    {19, {55, 56, 57}, {{{}, 55},
                        {{"click Canvas/WallA/Drawer"}, 56},
                        // the other wall turned to: the cabinet's signs are no step yet
                        {{"click Canvas/DrawerCloseUp", "click Canvas/WallA/TurnRight"}, 56},
                        {{"click Canvas/WallB/Cabinet", "click Canvas/LockCloseUp/Panel/ButtonF", "click Canvas/LockCloseUp/Panel/ButtonS",
                          "click Canvas/LockCloseUp/Panel/ButtonW", "click Canvas/LockCloseUp/Panel/ButtonA", "wait 2 seconds"}, 57},
                        {{"click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {20, {58, 59, 60}, {{{}, 58},
                        {{"click Canvas/Scissors"}, 58},
                        {{"click " + kBar + "Slot[0]", "click Canvas/Locker"}, 59},
                        {{"click Canvas/LockerCloseUp/Extinguisher", "click Canvas/LockerCloseUp/CloseButton", "click " + kBar + "Slot[0]",
                          "click Canvas/Furnace"}, 59},
                        {{"click Canvas/KeyCopper", "click " + kBar + "Slot[0]", "click Canvas/ToolChest"}, 60},
                        // the cover's pipes joined: the hose is still to fit
                        {Join({{"click Canvas/Hose", "click Canvas/ValveCover"}, Repeat("click Canvas/CoverCloseUp/Tiles/Tile1", 3),
                               Repeat("click Canvas/CoverCloseUp/Tiles/Tile2", 2), Repeat("click Canvas/CoverCloseUp/Tiles/Tile3", 2),
                               {"click Canvas/CoverCloseUp/Tiles/Tile4", "wait 2 seconds"}}), 60},
                        {{"click " + kBar + "Slot[0]", "click Canvas/Valve"}, 60},
                        {{"click Canvas/KeySteel", "click " + kBar + "Slot[0]", "click Canvas/Door"}, 0}}},
    {21, {61, 62, 63}, {{{}, 61},
                        {{"press Canvas/WallA/Stool", "drag Canvas/WallA/StoolSpot", "release Canvas/WallA/StoolSpot"}, 62},
                        {{"click Canvas/WallA/Screwdriver", "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]",
                          "click Canvas/WallB/Vent"}, 63},
                        {{"click Canvas/VentCloseUp", "click Canvas/WallB/SeaChest", "click Canvas/LockCloseUp/Panel/Slider0/Digit3",
                          "click Canvas/LockCloseUp/Panel/Slider1/Digit7", "click Canvas/LockCloseUp/Panel/Slider2/Digit1", "wait 2 seconds"}, 63},
                        {{"click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {22, {64, 65, 66}, {{{}, 64},
                        // the drawer looked into: the remote is still to take
                        {{"click Canvas/Drawer"}, 64},
                        {{"click Canvas/DrawerCloseUp/Remote", "click Canvas/DrawerCloseUp/CloseButton"}, 65},
                        {{"click " + kBar + "Slot[0]", "click Canvas/Projector"}, 66},
                        {Join({{"click Canvas/Cabinet"}, Repeat("click Canvas/LockCloseUp/Lock/Tile0", 2),
                               Repeat("click Canvas/LockCloseUp/Lock/Tile1", 3), Repeat("click Canvas/LockCloseUp/Lock/Tile2", 3),
                               Repeat("click Canvas/LockCloseUp/Lock/Tile3", 3), {"wait 2 seconds"}}), 66},
                        {{"click Canvas/Key", "click " + kBar + "Slot[0]", "click Canvas/Door"}, 0}}},
    {23, {67, 68, 69}, {{{}, 67},
                        // the faint card looked at before the magnifier is found
                        {{"click Canvas/WallA/BreadBox", "click Canvas/BreadBoxCloseUp/Card", "click Canvas/BreadBoxCloseUp/CloseButton"}, 67},
                        {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Loupe"}, 68},
                        {{"click Canvas/WallB/TurnLeft", "click Canvas/WallA/BreadBox", "click " + kBar + "Slot[0]",
                          "click Canvas/BreadBoxCloseUp/Card", "click Canvas/BreadBoxCloseUp/CloseButton"}, 69},
                        {Join({{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Timer"}, Repeat("click Canvas/TimerCloseUp/HourButton", 4),
                               Repeat("click Canvas/TimerCloseUp/MinuteButton", 6), {"wait 1.2 seconds"}}), 69},
                        {{"click Canvas/WallB/KeyOven", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[1]",
                          "click Canvas/WallA/Door"}, 0}}},
    {24, {70, 71, 72}, {{{}, 70},
                        // the scale in the dark stays shut
                        {{"click Canvas/WallA/Scale"}, 70},
                        {{"click Canvas/WallA/Cabinet", "click Canvas/CabinetCloseUp/Matches", "click Canvas/CabinetCloseUp/CloseButton"}, 71},
                        {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Lamp", "click Canvas/WallB/TurnLeft"}, 72},
                        {{"click Canvas/WallA/Scale", "click Canvas/ScaleCloseUp/Weights/Up1", "click Canvas/ScaleCloseUp/Weights/Up6",
                          "click Canvas/ScaleCloseUp/Weights/Down7", "click Canvas/ScaleCloseUp/Weights/Up2", "click Canvas/ScaleCloseUp/Weights/Up3",
                          "click Canvas/ScaleCloseUp/Weights/Down5", "wait 1 seconds"}, 72},
                        {{"click Canvas/WallA/KeyScale", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {25, {73, 74, 75}, {{{}, 73},
                        {{"click Canvas/WallA/Drawer", "click Canvas/DrawerCloseUp/Battery", "click Canvas/DrawerCloseUp/CloseButton"}, 74},
                        {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Radio"}, 75},
                        {{"click Canvas/WallA/Radio", "click Canvas/DialCloseUp/Lock/Dial/Ni", "click Canvas/DialCloseUp/Lock/Dial/Step2",
                          "click Canvas/DialCloseUp/Lock/Dial/Step2", "click Canvas/DialCloseUp/Lock/Dial/Shun", "click Canvas/DialCloseUp/Lock/Dial/Step1",
                          "wait 2 seconds", "click Canvas/WallA/KeyRadio", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {26, {76, 77, 78}, {{{}, 76},
                        {{"click Canvas/WallA/Pocket", "click Canvas/WallA/BallYellow"}, 76},
                        // the green ball is the last of the three: the scoreboard's hint comes next
                        {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Cushion", "click Canvas/WallB/KeyCue", "click " + kBar + "Slot[2]",
                          "click Canvas/WallB/Cabinet", "click Canvas/WallB/BallGreen"}, 77},
                        {{"click Canvas/WallB/Rack", "click " + kBar + "Slot[0]", "click Canvas/RackCloseUp/Panel/Hole0", "click " + kBar + "Slot[1]",
                          "click Canvas/RackCloseUp/Panel/Hole1", "click " + kBar + "Slot[2]", "click Canvas/RackCloseUp/Panel/Hole2",
                          "wait 2 seconds"}, 0}}},
    {27, {79, 80, 81}, {{{}, 79},
                        // the set clicked before its sending key is found: the pad stays shut
                        {{"click Canvas/Telegraph"}, 79},
                        {{"click Canvas/Toolbox", "click Canvas/ToolboxCloseUp/Cap", "click Canvas/ToolboxCloseUp/CloseButton"}, 80},
                        {{"click " + kBar + "Slot[0]", "click Canvas/Telegraph"}, 81},
                        {{"click Canvas/KeypadCloseUp/Keypad/KeyFive", "click Canvas/KeypadCloseUp/Keypad/KeyEight",
                          "click Canvas/KeypadCloseUp/Keypad/KeyOne", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 1.2 seconds"}, 0}}},
    {28, {82, 83, 84}, {{{}, 82},
                        {{"click Canvas/WallA/SugarSack", "click Canvas/WallA/Key"}, 83},
                        {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/SweetTin"}, 84},
                        {Join({{"click Canvas/TinCloseUp/CloseButton", "click Canvas/WallB/TurnLeft", "click Canvas/WallA/JarCase"},
                               Repeat("click Canvas/LockCloseUp/Lock/JarTriangle", 2), Repeat("click Canvas/LockCloseUp/Lock/JarCircle", 3),
                               {"click Canvas/LockCloseUp/Lock/JarSquare", "wait 1.2 seconds"}}), 0}}},
    {29, {85, 86, 87}, {{{}, 85},
                        {{"click Canvas/WallA/GrainSack", "click Canvas/SackCloseUp/Screwdriver", "click Canvas/SackCloseUp/CloseButton"}, 86},
                        {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Millstone"}, 87},
                        // the gears turned and the first lock open: the door is still shut
                        {{"click Canvas/WallB/KeyOne", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door",
                          "click Canvas/WallA/GearBox", "click Canvas/LockCloseUp/Lock/Piece4", "click Canvas/LockCloseUp/Lock/Piece4",
                          "wait 1.2 seconds"}, 87},
                        {{"click Canvas/WallA/KeyTwo", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {30, {88, 89, 90}, {{{}, 88},
                        {{"click Canvas/WallA/Locker", "click Canvas/LockerCloseUp/RustyKey", "click Canvas/LockerCloseUp/Lens",
                          "click Canvas/LockerCloseUp/CloseButton", "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[1]",
                          "click Canvas/WallB/Lamp"}, 89},
                        {{"click Canvas/WallB/Window", "click Canvas/ScopeCloseUp/CloseButton"}, 90},
                        {Join({{"click Canvas/WallB/Chest", "click Canvas/FlagCloseUp/Flags/FlagTriangle", "click Canvas/FlagCloseUp/Flags/FlagSquare",
                                "click Canvas/FlagCloseUp/Flags/FlagSwallow", "wait 1.2 seconds",
                                "click Canvas/WallB/KeyChest", "click Canvas/WallB/TurnLeft", "click Canvas/WallA/Panel"},
                               Repeat("click Canvas/GaugeCloseUp/Lock/GaugeCircle", 3), {"click Canvas/GaugeCloseUp/Lock/GaugeTriangle"},
                               Repeat("click Canvas/GaugeCloseUp/Lock/GaugeSquare", 4),
                               {"wait 1.2 seconds", "click Canvas/WallA/KeyGauge", "click " + kBar + "Slot[1]", "click Canvas/WallA/Door",
                                "click " + kBar + "Slot[2]", "click Canvas/WallA/Door"}}), 0}}},
    {31, {91, 92, 93}, {{{}, 91},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Dresser", "click Canvas/DrawerCloseUp/Matches",
                             "click Canvas/DrawerCloseUp", "click Canvas/WallB/TurnLeft"}, 92},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallA/Lantern"}, 93},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Strongbox", "click Canvas/KeypadCloseUp/Keypad/KeyTwo",
                             "click Canvas/KeypadCloseUp/Keypad/KeyEight", "click Canvas/KeypadCloseUp/Keypad/KeyZero",
                             "click Canvas/KeypadCloseUp/Keypad/KeySix", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds",
                             "click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {32, {94, 95, 96}, {{{}, 94},
                           {{"click Canvas/WallA/Bench", "click Canvas/BenchCloseUp/Screwdriver", "click Canvas/BenchCloseUp"}, 95},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Cover"}, 96},
                           {Join({{"click Canvas/WallB/Mosaic"}, Repeat("click Canvas/JigsawCloseUp/Tiles/Tile1", 3),
                                  Repeat("click Canvas/JigsawCloseUp/Tiles/Tile3", 2), {"click Canvas/JigsawCloseUp/Tiles/Tile5"},
                                  Repeat("click Canvas/JigsawCloseUp/Tiles/Tile7", 2), Repeat("click Canvas/JigsawCloseUp/Tiles/Tile8", 3),
                                  {"wait 2 seconds", "click Canvas/WallB/SmallKey"}}), 96},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallB/CelloCase", "click Canvas/WallB/CelloKey",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {33, {97, 98, 99}, {{{}, 97},
                           {{"click Canvas/WallA/Ladder", "click Canvas/WallA/LadderSpot"}, 98},
                           {{"click Canvas/WallA/Box", "click Canvas/RecipeCloseUp"}, 99},
                           {Join({{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Cabinet"}, Repeat("click Canvas/LockCloseUp/Lock/Add0", 4),
                                  Repeat("click Canvas/LockCloseUp/Lock/Add1", 3), {"click Canvas/LockCloseUp/Lock/Add2", "wait 2 seconds",
                                  "click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}}), 0}}},
    // the latch first: the other chain's hints stay the ones to read
    {34, {100, 101, 102}, {{{}, 100},
                           {{"click Canvas/WallA/Latch", "click Canvas/LatchCloseUp/Panel/ButtonL", "click Canvas/LatchCloseUp/Panel/ButtonF",
                             "click Canvas/LatchCloseUp/Panel/ButtonP", "click Canvas/LatchCloseUp/Panel/ButtonS", "wait 2 seconds"}, 100},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Counter", "click Canvas/DrawerCloseUp/Spatula",
                             "click Canvas/DrawerCloseUp", "click " + kBar + "Slot[0]", "click Canvas/WallB/LooseTile"}, 101},
                           {{"click Canvas/WallB/TileSafe", "click Canvas/SlideCloseUp/Lock/CellBL", "click Canvas/SlideCloseUp/Lock/CellBM",
                             "wait 1 seconds", "click Canvas/SlideCloseUp/Lock/CellTL", "click Canvas/SlideCloseUp/Lock/CellBL", "wait 1 seconds",
                             "click Canvas/SlideCloseUp/Lock/CellTM", "click Canvas/SlideCloseUp/Lock/CellTL", "wait 1 seconds",
                             "click Canvas/SlideCloseUp/Lock/CellBM", "click Canvas/SlideCloseUp/Lock/CellTM", "wait 1 seconds",
                             "click Canvas/SlideCloseUp/Lock/CellBR", "click Canvas/SlideCloseUp/Lock/CellBM", "wait 2 seconds",
                             "click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Padlock"}, 0}}},
    // the screwdriver taken but not yet used: the first step is the weight behind the plate
    {37, {109, 110, 111}, {{{}, 109},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/MailSack", "click Canvas/SackCloseUp/Screwdriver",
                             "click Canvas/SackCloseUp"}, 109},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallB/PostBox", "click Canvas/WallB/Weight"}, 110},
                           {{"click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Scale", "click Canvas/WallA/Slip"}, 110},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallA/Locker"}, 111},
                           {{"click Canvas/KeypadCloseUp/Keypad/KeySeven", "click Canvas/KeypadCloseUp/Keypad/KeyNine",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFour", "click Canvas/KeypadCloseUp/Keypad/KeyOne",
                             "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds", "click Canvas/WallA/Key",
                             "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    // the jacket looked at before anything else: nothing the steps see
    {38, {112, 113, 114}, {{{}, 112},
                           {{"click Canvas/WallA/Dummy", "click Canvas/WallA/DummySpot", "click Canvas/WallA/PlacedDummy",
                             "click Canvas/JacketCloseUp"}, 112},
                           {{"click Canvas/WallA/Wardrobe", "click Canvas/WardrobeCloseUp/Scissors", "click Canvas/WardrobeCloseUp"}, 113},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/ButtonTin",
                             "click Canvas/TinCloseUp/Knob", "click Canvas/TinCloseUp"}, 114},
                           {Join({{"click " + kBar + "Slot[0]", "click Canvas/WallB/SpoolCabinet", "click Canvas/LockCloseUp/Lock/Add0"},
                                  Repeat("click Canvas/LockCloseUp/Lock/Add1", 2), Repeat("click Canvas/LockCloseUp/Lock/Add2", 4),
                                  {"wait 2 seconds", "click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]",
                                   "click Canvas/WallA/Door"}}), 0}}},
    // the plate and the note both taken: the first hint waits for the plate in the enlarger
    {43, {127, 128, 129}, {{{}, 127},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Cabinet", "click Canvas/CabinetCloseUp/Plate",
                             "click Canvas/CabinetCloseUp", "click Canvas/WallB/Note", "click Canvas/WallB/TurnLeft"}, 127},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallA/Enlarger"}, 128},
                           {{"click " + kBar + "Slot[1]", "click Canvas/WallA/Safelight", "click Canvas/NoteCloseUp"}, 129},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Safe", "click Canvas/KeypadCloseUp/Keypad/KeyFive",
                             "click Canvas/KeypadCloseUp/Keypad/KeySeven", "click Canvas/KeypadCloseUp/Keypad/KeyThree",
                             "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds", "click Canvas/WallB/Key",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    // the trowel and the can taken: the first hint waits for the soil loosened
    {44, {130, 131, 132}, {{{}, 130},
                           {{"click Canvas/WallA/Counter", "click Canvas/DrawerCloseUp/Trowel", "click Canvas/DrawerCloseUp",
                             "click Canvas/WallA/TurnRight", "click Canvas/WallB/Can"}, 130},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallB/Pot"}, 131},
                           {{"click " + kBar + "Slot[1]", "click Canvas/WallB/Pot", "click Canvas/WallB/Rose", "click Canvas/WallB/TurnLeft",
                             "click " + kBar + "Slot[0]", "click Canvas/WallA/Lamp", "click Canvas/RoseCloseUp"}, 132},
                           {{"click Canvas/WallA/Till", "click Canvas/KeypadCloseUp/Keypad/KeySix", "click Canvas/KeypadCloseUp/Keypad/KeyTwo",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFour", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds",
                             "click Canvas/WallA/Key", "click " + kBar + "Slot[1]", "click Canvas/WallA/Door"}, 0}}},
    {39, {115, 116, 117}, {{{}, 115},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Atomiser", "click Canvas/WallB/KeyAtomiser"}, 115},
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallB/Drawer"}, 116},
                           {{"click Canvas/DrawerCloseUp/CloseButton", "click Canvas/WallB/TurnLeft", "click Canvas/WallA/Cabinet",
                             "click Canvas/KeypadCloseUp/Keypad/KeyThree", "click Canvas/KeypadCloseUp/Keypad/KeyFive",
                             "click Canvas/KeypadCloseUp/Keypad/KeyTwo", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds"}, 117},
                           {{"click Canvas/WallA/KeyCabinet", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {40, {118, 119, 120}, {{{}, 118},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Ball", "click Canvas/WallB/TurnLeft",
                             "click " + kBar + "Slot[0]", "click Canvas/WallA/Tube"}, 119},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Stool", "click Canvas/WallB/StoolSpot", "click Canvas/WallB/Cage",
                             "click Canvas/CageCloseUp/Bird", "click Canvas/CageCloseUp/CloseButton", "click Canvas/WallB/TurnLeft",
                             "click " + kBar + "Slot[0]", "click Canvas/WallA/Clock"}, 120},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Locker", "click Canvas/LockCloseUp/Panel/Slider0/Digit2",
                             "click Canvas/LockCloseUp/Panel/Slider1/Digit6", "click Canvas/LockCloseUp/Panel/Slider2/Digit4", "wait 2 seconds",
                             "click Canvas/WallB/KeyLocker", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]",
                             "click Canvas/WallA/Door", "wait 2 frames"}, 0}}},
    // the bottle in the rack and the corkscrew taken: the magnum is still to open
    {42, {124, 125, 126}, {{{}, 124},
                           {{"press Canvas/WallA/Bottle", "drag Canvas/WallA/RackSlot", "release Canvas/WallA/RackSlot",
                             "click Canvas/WallA/Corkscrew"}, 124},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Magnum"}, 125},
                           {{"click Canvas/LabelCloseUp/CloseButton", "click Canvas/WallB/Cabinet",
                             "click Canvas/LockCloseUp/Panel/Slider0/Digit4", "click Canvas/LockCloseUp/Panel/Slider1/Digit1",
                             "click Canvas/LockCloseUp/Panel/Slider2/Digit7", "wait 2 seconds"}, 126},
                           {{"click Canvas/WallB/KeyCellar", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]",
                             "click Canvas/WallA/Door", "wait 2 frames"}, 0}}},
    {35, {103, 104, 105}, {{{}, 103},
                           // the drawer searched, the screwdriver in the bar: the chest still to open
                           {{"click Canvas/WallA/Drawer", "click Canvas/DrawerCloseUp/Screwdriver",
                             "click Canvas/DrawerCloseUp/CloseButton"}, 103},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/FumeCupboard",
                             "click Canvas/CardCloseUp/CloseButton", "click Canvas/WallB/TurnLeft"}, 104},
                           {{"click Canvas/WallA/Cabinet", "click Canvas/KeypadCloseUp/Keypad/KeyThree",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFive", "click Canvas/KeypadCloseUp/Keypad/KeySeven",
                             "click Canvas/KeypadCloseUp/Keypad/KeyTwo", "click Canvas/KeypadCloseUp/Keypad/KeyEnter",
                             "wait 2 seconds"}, 105},
                           {{"click Canvas/WallA/Key", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {36, {106, 107, 108}, {{{}, 106},
                           {{"click Canvas/WallA/TurnRight", "press Canvas/WallB/Armchair", "drag Canvas/WallB/ArmchairSpot",
                             "release Canvas/WallB/ArmchairSpot"}, 107},
                           // the key turned, the score not looked at yet
                           {{"click Canvas/WallB/HatBox", "click Canvas/HatBoxCloseUp/Key", "click Canvas/HatBoxCloseUp/CloseButton",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 107},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Mantel", "click Canvas/ScoreCloseUp/CloseButton",
                             "click Canvas/WallB/TurnLeft"}, 108},
                           {{"click Canvas/WallA/Piano", "click Canvas/PianoCloseUp/Panel/KeyGreen", "click Canvas/PianoCloseUp/Panel/KeyRed",
                             "click Canvas/PianoCloseUp/Panel/KeyYellow", "click Canvas/PianoCloseUp/Panel/KeyBlue", "wait 2 seconds"}, 0}}},
    // the matches are no step: the suitcase's hint stays the one to read until the luggage key is used
    {41, {121, 122, 123}, {{{}, 121},
                           {{"click Canvas/WallA/Coat", "click Canvas/PocketCloseUp/Matches", "click Canvas/PocketCloseUp/LuggageKey",
                             "click Canvas/PocketCloseUp/CloseButton"}, 121},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[1]", "click Canvas/WallB/Suitcase",
                             "click Canvas/TicketCloseUp/CloseButton"}, 122},
                           {{"click Canvas/WallB/Strongbox", "click Canvas/KeypadCloseUp/Keypad/KeyOne",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFour", "click Canvas/KeypadCloseUp/Keypad/KeyEight",
                             "click Canvas/KeypadCloseUp/Keypad/KeySix", "click Canvas/KeypadCloseUp/Keypad/KeyEnter",
                             "wait 2 seconds"}, 123},
                           {{"click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[1]", "click Canvas/WallA/Door"}, 0}}},
    {45, {133, 134, 135}, {{{}, 133},
                           {{"click Canvas/WallA/PropBasket", "click Canvas/BasketCloseUp/Scissors", "click Canvas/BasketCloseUp",
                             "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Stage"}, 134},
                           {{"click Canvas/WallB/Trunk", "click Canvas/KeypadCloseUp/Keypad/KeyThree", "click Canvas/KeypadCloseUp/Keypad/KeyEight",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFive", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds"}, 135},
                           {{"click Canvas/WallB/Control", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Marionette",
                             "click Canvas/WallA/Key", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {46, {136, 137, 138}, {{{}, 136},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Cupboard", "click Canvas/CupboardCloseUp/OilCan",
                             "click Canvas/CupboardCloseUp", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Winch"}, 137},
                           {{"click Canvas/WallA/BellPanel", "click Canvas/BellCloseUp/Panel/BellTriangle", "click Canvas/BellCloseUp/Panel/BellStar",
                             "click Canvas/BellCloseUp/Panel/BellCircle", "click Canvas/BellCloseUp/Panel/BellSquare", "wait 2 seconds"}, 138},
                           {{"click Canvas/WallA/Clapper", "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/SmallBell",
                             "click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {47, {139, 140, 141}, {{{}, 139},
                           {{"press Canvas/WallA/ClayBlock", "drag Canvas/WallA/WheelSpot", "release Canvas/WallA/WheelSpot",
                             "click Canvas/WallA/TurnRight", "click Canvas/WallB/Apron", "click Canvas/PocketCloseUp/Wire", "click Canvas/PocketCloseUp",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/WheelClay"}, 140},
                           {Join({{"click Canvas/WallA/Knob", "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Kiln",
                                   "click Canvas/LockCloseUp/Lock/Add0"}, Repeat("click Canvas/LockCloseUp/Lock/Add1", 4),
                                  Repeat("click Canvas/LockCloseUp/Lock/Add2", 3), {"wait 2 seconds"}}), 141},
                           {{"click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {48, {142, 143, 144}, {{{}, 142},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Toolbox", "click Canvas/ToolboxCloseUp/Smoker",
                             "click Canvas/ToolboxCloseUp", "click Canvas/WallB/TurnLeft"}, 143},
                           // the calmed hive shows its frame at once
                           {{"click " + kBar + "Slot[0]", "click Canvas/WallA/Hive", "click Canvas/HiveCloseUp"}, 144},
                           {{"click Canvas/WallA/Cabinet", "click Canvas/KeypadCloseUp/Keypad/KeyTwo", "click Canvas/KeypadCloseUp/Keypad/KeyFive",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFour", "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds",
                             "click Canvas/WallA/Key", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    // the chest tried while the kettle stands on it: the window stays at the kettle
    {49, {145, 146, 147}, {{{}, 145},
                           {{"click Canvas/WallA/Chest"}, 145},
                           {{"click Canvas/WallA/Kettle", "click Canvas/WallA/KettleSpot"}, 146},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Cabinet", "click Canvas/CabinetCloseUp/Panel/ButtonC",
                             "click Canvas/CabinetCloseUp/Panel/ButtonW", "click Canvas/CabinetCloseUp/Panel/ButtonP",
                             "click Canvas/CabinetCloseUp/Panel/ButtonM", "wait 2 seconds"}, 147},
                           {{"click Canvas/WallB/TurnLeft", "click Canvas/WallA/Chest", "click Canvas/ChestCloseUp/Ladle", "click Canvas/ChestCloseUp",
                             "click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/Pot", "click Canvas/WallB/Key",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    // the latch tried before the padlock: the window stays at the clock
    {50, {148, 149, 150}, {{{}, 148},
                           {{"click Canvas/WallA/Latch"}, 148},
                           {{"click Canvas/WallA/Desk", "click Canvas/DeskCloseUp/Winder", "click Canvas/DeskCloseUp", "click Canvas/WallA/TurnRight",
                             "click " + kBar + "Slot[0]", "click Canvas/WallB/Clock", "click Canvas/ClockCloseUp"}, 149},
                           {{"click Canvas/WallB/Book", "click Canvas/WallB/BookSpot", "click Canvas/WallB/Safe", "click Canvas/KeypadCloseUp/Keypad/KeyThree",
                             "click Canvas/KeypadCloseUp/Keypad/KeyNine", "click Canvas/KeypadCloseUp/Keypad/KeySix",
                             "click Canvas/KeypadCloseUp/Keypad/KeyEnter", "wait 2 seconds"}, 150},
                           {{"click Canvas/WallB/Key", "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Padlock",
                             "click Canvas/WallA/Latch", "click Canvas/LatchCloseUp/Panel/ButtonK", "click Canvas/LatchCloseUp/Panel/ButtonS",
                             "click Canvas/LatchCloseUp/Panel/ButtonT", "click Canvas/LatchCloseUp/Panel/ButtonM", "wait 2 seconds"}, 0}}},
};

// The window lists the built-in hints in their order (the data folder's Tip.json unlocks them): a
// hint's entry is its place in that list, which is its id less one only while the ids run without
// gaps.
int EntryOf(int id) {
    // Read and parsed once, on the first call, and kept for the rest of the process, so that the
    // many lookups, one for each hint at each step, do not open the file again. The position in
    // this list is the answer: ids 1, 2, 5 would put hint 5 at entry 2, where the id less one
    // would say 4.
    static const std::vector<int> ids = [] {
        // Four parent_path calls climb from the fixture path to the folder that holds assets. Each
        // one strips the last part of the path's text without looking at the disk, so moving the
        // fixtures deeper or shallower, or ending the macro with a slash, changes where this
        // lands.
        const fs::path list = fs::path(LR_WALKTHROUGH_FIXTURES).parent_path().parent_path().parent_path().parent_path() /
                              "assets/Resources/Jsons/Tip.json";
        // A file that cannot be opened raises no error here: the text stays empty, no ids are
        // found, and the failure comes from the lookup below, once for each hint asked for. When
        // the messages begin with the very first hint of the first room, this path is the place to
        // look.
        std::ifstream in(list);
        // Takes in the whole file as one string, because the regex iterator below works on a range
        // that has to stay alive while the matches are read. The extra parentheses around the
        // first argument keep the line from being parsed as the declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Matches the key together with its quotes, so a longer key that merely ends in Id is
        // passed over. No blank is allowed around the colon, so the list has to be written
        // compactly: "Id":12 is found and "Id": 12 is not. The group holds the digits alone.
        const std::regex idKey("\"Id\":([0-9]+)");
        // Filled in the order of the text, which is what makes an index in it the number of an
        // entry. It must not be sorted: that would lose the order in which the window lists the
        // hints wherever the file does not run by rising id.
        std::vector<int> found;
        // Goes through the matches from left to right; a default-built iterator marks the end.
        // Group 1 is the number without its key. An id too large for an int would make stoi throw
        // out of the initialiser, and the list would then be built anew at the next call.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), idKey); it != std::sregex_iterator(); ++it)
            found.push_back(std::stoi((*it)[1].str()));
        return found;
    }();
    // Searches from the front, so the first place would win if an id stood in the list twice.
    // Places count from 0, as the Tip[n] paths do: with ids 1, 2, 3 at the head of the list, hint
    // 3 is entry 2.
    for (size_t place = 0; place < ids.size(); ++place)
        if (ids[place] == id) return static_cast<int>(place);
    // Records a failure without leaving this function or the test. A hint that is missing from the
    // list thus fails the test even if the game's run should exit with 0, and the loop still goes
    // on to the other rooms.
    ADD_FAILURE() << "hint " << id << " is not in the built-in hint list";
    // No entry has this index. The caller does not test for it and writes Tip[-1] into the script,
    // but by then the failure above has been recorded, with the id that caused it.
    return -1;
}

// Opens the hint window, expects it at `openAt`, closes it.
void ExpectWindowAt(std::ostream& script, const Room& room, int openAt, const fs::path& tipList) {
    // Writes script lines only; nothing is checked until the game plays them. The window is opened
    // with the button a player would use, and its frame is expected to be active before any entry
    // is looked at, so a click that failed to open it is told apart from an entry in the wrong
    // state.
    script << "click UICanvas/Top_Panel/HintButton\nexpect active UICanvas/TiShi_Panel/Frame/BG\n";
    // Covers this room's hints and no others. Each gets two or three expectations about the parts
    // of its entry: Done, Fold and Text. With tips 4, 5, 6 and the window at 6, hints 4 and 5 are
    // expected to be ticked and hint 6 to be open to read.
    for (int id : room.tips) {
        // The script names an entry by its place in the window, so the id goes through EntryOf
        // first; the hint at the head of the list is Tip[0]. The comparisons below use the id
        // itself, and the two numbers must not be mixed.
        const std::string entry = kGrid + "Tip[" + std::to_string(EntryOf(id)) + "]";
        // Three cases by id. Before the open hint: ticked and not folded. Equal to it: neither
        // ticked nor folded, with its text to be seen. After it: folded, with its text hidden. The
        // test for 0 has to stand apart, because 0 is below each id: without it a finished room
        // would fall into the last case and be expected fully folded.
        if (openAt == 0 || id < openAt)
            script << "expect visible " << entry << "/Done\nexpect inactive " << entry << "/Fold\n";
        else if (id == openAt)
            script << "expect inactive " << entry << "/Done\nexpect inactive " << entry << "/Fold\nexpect visible " << entry
                   << "/Text\n";
        else
            script << "expect visible " << entry << "/Fold\nexpect inactive " << entry << "/Text\n";
    }
    // Closing leaves things as the caller needs them: the next step's actions are aimed at the
    // room or the inventory bar, and the next call clicks the hint button again, counting on it to
    // open the window anew.
    script << "click UICanvas/TiShi_Panel/Frame/CloseButton\n";
}

// For each room it writes one script, made of the way to the room and then each step followed by a
// look at the hint window, and plays it in a single run of the game. Looking after each step, and
// not just at the end, pins down where the window moves on. In room 5 the lock box tried too early
// must leave it at 13, and the third step brings it to 14.
TEST(HintSteps, EveryRoomsWindowOpensAtTheNextStepsHintAsItsSolutionIsPlayed) {
    // Holds a data folder and a script for each room side by side, told apart by the level in
    // their names, so that no room overwrites what another one used.
    const fs::path dir = sdltest::TempDir("hint-steps");
    // One level up from the macro's path, to the folder in which all_unlocked and all_hints lie.
    // EntryOf starts from the same macro and climbs further, so a change in what it points to
    // affects both places.
    const fs::path fixtures = fs::path(LR_WALKTHROUGH_FIXTURES).parent_path();
    // The rooms are played one after another in this process, each through a RunGame call of its
    // own. A new room needs nothing here: an entry in kRooms is enough, as long as its hints are
    // in the built-in list.
    for (const Room& room : kRooms) {
        // Adds the level to each failure reported until the end of this pass, including the one
        // EntryOf can raise while the script is still being written. All rooms share the same
        // check lines, so without the trace those messages would not say which room they are
        // about.
        SCOPED_TRACE("level " + std::to_string(room.level));
        // A data folder of its own is what makes the visit a fresh one: whatever the game stores
        // there while one room is played does not reach the run of the next.
        const fs::path data = dir / ("data" + std::to_string(room.level));
        // Makes missing parent folders too and accepts a folder that is already there. It has to
        // come before the copies, since copy_file does not create the folder it writes into.
        fs::create_directories(data);
        // The script enters each room straight from the level select, without playing the ones
        // before it, so the levels have to be open from the start. Overwriting matters when the
        // target is left over from an earlier run: without that option copy_file throws on a file
        // that exists.
        fs::copy_file(fixtures / "all_unlocked/Level.json", data / "Level.json", fs::copy_options::overwrite_existing);
        // Gives the run its hints already unlocked, so the script never has to unlock one and what
        // the window shows depends on the steps played. This is not the built-in list that EntryOf
        // reads for the order of the entries, although both files are called Tip.json.
        fs::copy_file(fixtures / "all_hints/Tip.json", data / "Tip.json", fs::copy_options::overwrite_existing);
        // Collects the script in memory first; ExpectWindowAt accepts any output stream, and the
        // file is then written in one go. Being local to the pass, it starts empty for each room.
        std::ostringstream script;
        // Each run begins at the home panel, so each script has to find its own way from there to
        // the level select before it can open a room.
        script << "click UICanvas/Home_Panel/StartButton\n";
        // Counts the turns from the first page. The one is taken off because levels count from 1:
        // with level / 25 instead, room 25, the last on the first page, would be looked for on the
        // second. For rooms 1 to 25 the loop body does not run at all.
        for (int page = 0; page < (room.level - 1) / kCellsPerPage; ++page) script << "click UICanvas/Level_Panel/NextPage\n";
        // The cell's index runs on across the pages and is not reduced to a place on the page:
        // room 26 is Level[25], reached after one page turn. The two frames leave time for the
        // scene to change, and checking its name tells a wrong cell apart from a fault in the
        // room's own steps.
        script << "click UICanvas/Level_Panel/ChangLevel_Grid/Level[" << room.level - 1 << "]\nwait 2 frames\nexpect scene Level"
               << room.level << "\n";
        // The steps follow each other without going back to the start. The first pass sees the
        // untouched room, which proves that its first hint is the open one before anything has
        // been done; the last looks at the window once more after the solution has been played to
        // its end.
        for (const Step& step : room.steps) {
            // Waits are ordinary actions in this list. Where a lock needs time to open, the step
            // brings its own, such as the 50 frames after the last click in room 4; the single
            // frame added below is the same for all steps and does not stand in for it.
            for (const std::string& action : step.actions) script << action << "\n";
            // Lets a frame pass between the last action and the click on the hint button, so that
            // the effect of the step can settle before the window is opened. It is written for the
            // first step as well, where it simply follows the check of the scene.
            script << "wait 1 frames\n";
            // Checks all of the room's tips each time, not just the one that should be open. A
            // tick earned in an early step is therefore expected again after each later one, and a
            // hint that fell back to undone on the way would be noticed.
            ExpectWindowAt(script, room, step.openAt, fs::path(LR_ASSETS_DIR) / "Resources/Jsons/Tip.json");
        }
        // Lies beside the data folder and not in it, as that folder belongs to the game, which is
        // given the two paths separately.
        const fs::path file = dir / ("level" + std::to_string(room.level) + ".walk");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before RunGame reads the file. A named stream in this scope would stay open during the
        // run, and the end of the script could still be sitting in its buffer.
        std::ofstream(file) << script.str();
        // Goes through the game's own option parser, so the run is set up the way a command line
        // would do it. The two paths are all that differs from room to room. The result is
        // dereferenced at once, which means that these arguments have to be ones ParseOptions
        // accepts.
        auto options = *app::ParseOptions({"--headless", "--ads", "fail", "--data-dir", data.string(), "--walkthrough", file.string()});
        ::testing::internal::CaptureStderr();
        // Plays the whole script and returns its exit code. The capture has to be on before this
        // call to hold what the game writes to stderr, and nothing between its start and its end
        // may leave the loop early: GoogleTest allows one capture of stderr at a time.
        int code = app::RunGame(options);
        // Ends the capture, which has to happen on each pass, whether the run went well or not,
        // before the next room starts its own. It also has to precede the check below, whose
        // message uses the text.
        std::string err = ::testing::internal::GetCapturedStderr();
        // The exit code is what decides about the run; the game's own messages are added when it
        // is not 0, since they are where the failed script line can be looked for. EXPECT and not
        // ASSERT, so that one failing room does not keep the remaining ones from being played.
        EXPECT_EQ(code, 0) << err;
    }
}

}  // namespace
