// The level list's file form, shared by the built-in "Jsons/Level" and the persistent
// "/Level.json": a JSON array of {"Id", "Name", "SpritePath", "Continue", "UnLock"} objects in
// play order. Other keys are ignored; a missing key leaves the field at its default.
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
// The bytes of the file: compact, keys in record order, upper-case \uXXXX escapes, with a BOM.
std::string WriteLevelList(const std::vector<Level>& levels);
