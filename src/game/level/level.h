// One level of the game: its number, its scene, where its picture is, and the player's two
// progress flags. The level list holds the levels in play order with Ids 1, 2, 3 ...
#pragma once

#include <string>

struct Level {
    int Id = 0;              // the level number; names the level's picture
    std::string Name;        // the name of the level's scene
    std::string SpritePath;  // the sprite sheet holding the picture named by the decimal Id
    bool Continue = false;   // the level the player is in (at most one level)
    bool UnLock = false;     // the level may be played
    bool Passed = false;     // the player has gone through the door of the last level (the ending)

    // "Id: 1, Name: Level1, SpritePath: Sprites/Levels, Continue: True, UnLock:True"
    std::string ToString() const;

    bool operator==(const Level&) const = default;
};
