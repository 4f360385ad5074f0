// Every room played by its solution from a fresh visit with its hints unlocked: after each step
// the player opens the hint window and finds it at the right hint, the ones before it done
// (ticked, dimmed) and the ones after it folded. Played as a walkthrough, through the top bar's
// hint button, the room's objects and the inventory bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

struct Step {
    std::vector<std::string> actions;
    int openAt;  // the hint the window opens at; 0 when every step is done
};
struct Room {
    int level;  // its cell in the level select is level - 1, on the page of 25 cells it falls in
    std::vector<int> tips;
    std::vector<Step> steps;  // the first has no actions: the room as it starts
};

std::vector<std::string> Repeat(const std::string& action, int times) { return std::vector<std::string>(times, action); }
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::string kGrid = "UICanvas/TiShi_Panel/Frame/BG/ChangTip_Grid/";
const std::string kBar = "UICanvas/ItemInventoryTab_Panel/";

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
                    {{"click Canvas/Photo"}, 8},
                    {{"click " + kBar + "Slot[0]", "click Canvas/Lamp", "click Canvas/CloseUp"}, 9},
                    {{"click Canvas/Chest"}, 9},
                    {{"click " + kBar + "Slot[1]", "click Canvas/Door"}, 0}}},
    {4, {10, 11, 12}, {{{}, 10},
                       {{"click Canvas/LockBox"}, 11},
                       {Join({Repeat("click Canvas/LockCloseUp/Lock/Piece0", 2), Repeat("click Canvas/LockCloseUp/Lock/Piece1", 2),
                              Repeat("click Canvas/LockCloseUp/Lock/Piece2", 2), {"wait 50 frames"}}), 0}}},
    {5, {13, 14, 15}, {{{}, 13},
                       {{"click Canvas/LockBox"}, 14},
                       // closed again, the lock box stays found
                       {{"click Canvas/LockCloseUp/CloseButton"}, 14},
                       {Join({{"click Canvas/LockBox"}, Repeat("click Canvas/LockCloseUp/Lock/Piece4", 3), {"wait 50 frames"}}), 0}}},
    {6, {16, 17, 18}, {{{}, 16},
                       {{"click Canvas/LockBox"}, 17},
                       {{"click Canvas/LockCloseUp/Lock/BellSun", "click Canvas/LockCloseUp/Lock/BellMoon",
                         "click Canvas/LockCloseUp/Lock/BellSun", "wait 50 frames"}, 0}}},
    {7, {19, 20, 21}, {{{}, 19},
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
                        {{"click Canvas/Door"}, 35},
                        {{"click Canvas/LockCloseUp/Teeth/Up3", "click Canvas/LockCloseUp/Teeth/Up4", "click Canvas/LockCloseUp/Teeth/Down7",
                          "click Canvas/LockCloseUp/Teeth/Up6", "click Canvas/LockCloseUp/Teeth/Up2", "click Canvas/LockCloseUp/Teeth/Down8",
                          "wait 50 frames"}, 0}}},
    {13, {37, 38, 39}, {{{}, 37},
                        // the jigsaw opened first: the postcard, the clue, is still to look at
                        {{"click Canvas/PuzzleFrame", "click Canvas/JigsawCloseUp/CloseButton"}, 37},
                        {{"click Canvas/Postcard", "click Canvas/PostcardCloseUp"}, 38},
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
                        {{"click Canvas/BallGreen", "click Canvas/BallRed"}, 43},
                        {{"click Canvas/BallBlue"}, 44},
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
    {35, {200, 201, 202}, {{{}, 200},
                           // the drawer searched, the screwdriver in the bar: the chest still to open
                           {{"click Canvas/WallA/Drawer", "click Canvas/DrawerCloseUp/Screwdriver",
                             "click Canvas/DrawerCloseUp/CloseButton"}, 200},
                           {{"click Canvas/WallA/TurnRight", "click " + kBar + "Slot[0]", "click Canvas/WallB/HerbChest",
                             "click Canvas/CardCloseUp/CloseButton", "click Canvas/WallB/TurnLeft"}, 201},
                           {{"click Canvas/WallA/Cabinet", "click Canvas/KeypadCloseUp/Keypad/KeyThree",
                             "click Canvas/KeypadCloseUp/Keypad/KeyFive", "click Canvas/KeypadCloseUp/Keypad/KeySeven",
                             "click Canvas/KeypadCloseUp/Keypad/KeyTwo", "click Canvas/KeypadCloseUp/Keypad/KeyEnter",
                             "wait 2 seconds"}, 202},
                           {{"click Canvas/WallA/Key", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 0}}},
    {36, {203, 204, 205}, {{{}, 203},
                           {{"click Canvas/WallA/TurnRight", "press Canvas/WallB/Bench", "drag Canvas/WallB/BenchSpot",
                             "release Canvas/WallB/BenchSpot"}, 204},
                           // the key turned, the score not looked at yet
                           {{"click Canvas/WallB/Case", "click Canvas/CaseCloseUp/Key", "click Canvas/CaseCloseUp/CloseButton",
                             "click Canvas/WallB/TurnLeft", "click " + kBar + "Slot[0]", "click Canvas/WallA/Door"}, 204},
                           {{"click Canvas/WallA/TurnRight", "click Canvas/WallB/Stand", "click Canvas/ScoreCloseUp/CloseButton",
                             "click Canvas/WallB/TurnLeft"}, 205},
                           {{"click Canvas/WallA/Piano", "click Canvas/PianoCloseUp/Panel/KeyGreen", "click Canvas/PianoCloseUp/Panel/KeyRed",
                             "click Canvas/PianoCloseUp/Panel/KeyYellow", "click Canvas/PianoCloseUp/Panel/KeyBlue", "wait 2 seconds"}, 0}}},
};

// The hint window holds one entry per hint of the built-in list, in list order: the entry of hint
// `id` is its position there (the ids need not run without gaps).
int EntryOf(const fs::path& tipList, int id) {
    std::ifstream in(tipList);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex idKey("\"Id\":(\\d+)");
    int position = 0;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), idKey); it != std::sregex_iterator(); ++it, ++position)
        if (std::stoi((*it)[1]) == id) return position;
    ADD_FAILURE() << "hint " << id << " is not in " << tipList;
    return -1;
}

// Opens the hint window, expects it at `openAt`, closes it.
void ExpectWindowAt(std::ostream& script, const Room& room, int openAt, const fs::path& tipList) {
    script << "click UICanvas/Top_Panel/HintButton\nexpect active UICanvas/TiShi_Panel/Frame/BG\n";
    for (int id : room.tips) {
        const std::string entry = kGrid + "Tip[" + std::to_string(EntryOf(tipList, id)) + "]";
        if (openAt == 0 || id < openAt)
            script << "expect visible " << entry << "/Done\nexpect inactive " << entry << "/Fold\n";
        else if (id == openAt)
            script << "expect inactive " << entry << "/Done\nexpect inactive " << entry << "/Fold\nexpect visible " << entry
                   << "/Text\n";
        else
            script << "expect visible " << entry << "/Fold\nexpect inactive " << entry << "/Text\n";
    }
    script << "click UICanvas/TiShi_Panel/Frame/CloseButton\n";
}

TEST(HintSteps, EveryRoomsWindowOpensAtTheNextStepsHintAsItsSolutionIsPlayed) {
    const fs::path dir = sdltest::TempDir("hint-steps");
    const fs::path fixtures = fs::path(LR_WALKTHROUGH_FIXTURES).parent_path();
    for (const Room& room : kRooms) {
        SCOPED_TRACE("level " + std::to_string(room.level));
        const fs::path data = dir / ("data" + std::to_string(room.level));
        fs::create_directories(data);
        fs::copy_file(fixtures / "all_unlocked/Level.json", data / "Level.json", fs::copy_options::overwrite_existing);
        fs::copy_file(fixtures / "all_hints/Tip.json", data / "Tip.json", fs::copy_options::overwrite_existing);
        std::ostringstream script;
        script << "click UICanvas/Home_Panel/StartButton\n";
        for (int page = 1; page * 25 < room.level; ++page) script << "click UICanvas/Level_Panel/NextPage\n";
        script << "click UICanvas/Level_Panel/ChangLevel_Grid/Level[" << room.level - 1 << "]\nwait 2 frames\nexpect scene Level"
               << room.level << "\n";
        for (const Step& step : room.steps) {
            for (const std::string& action : step.actions) script << action << "\n";
            script << "wait 1 frames\n";
            ExpectWindowAt(script, room, step.openAt, fs::path(LR_ASSETS_DIR) / "Resources/Jsons/Tip.json");
        }
        const fs::path file = dir / ("level" + std::to_string(room.level) + ".walk");
        std::ofstream(file) << script.str();
        auto options = *app::ParseOptions({"--headless", "--ads", "fail", "--data-dir", data.string(), "--walkthrough", file.string()});
        ::testing::internal::CaptureStderr();
        int code = app::RunGame(options);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0) << err;
    }
}

}  // namespace
