// The level list's file form, shared by the built-in "Jsons/Level" and the persistent
// "/Level.json": a JSON array of {"Id", "Name", "SpritePath", "Continue", "UnLock"} objects in
// play order. Other keys are ignored; a missing key leaves the field at its default. The last
// level, once its door is passed (the ending), also carries "Passed":true (written only then), so
// that a level a later version adds after it opens for the player.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/level.h"

// A list that cannot be read; the message names the file and the place (a JSON pointer).
struct LevelListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the text (with or without a byte-order mark); throws LevelListError naming `fileName`.
std::vector<Level> ReadLevelList(const std::string& text, const std::string& fileName);
// Throws LevelListError naming `fileName` and the place when the list cannot be played: Ids
// other than 1, 2, 3 ... in list order, a level without "Name" or "SpritePath", no level unlocked.
void CheckLevelList(const std::vector<Level>& levels, const std::string& fileName);
// The bytes of the file: compact, keys in record order, upper-case \uXXXX escapes, with a BOM.
std::string WriteLevelList(const std::vector<Level>& levels);
