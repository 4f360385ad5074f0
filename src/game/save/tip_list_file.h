// The hint list's file form, shared by the built-in "Jsons/Tip" and the persistent "/Tip.json":
// a JSON array of {"Id", "Level", "TipImg", "UnLock"} objects. Other keys are ignored; a missing
// key leaves the field at its default. Written in the game's JSON form (common/json_text.h).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/save/tip.h"

// A list that cannot be read; the message names the file and the place (a JSON pointer).
struct TipListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the text (with or without a byte-order mark); throws TipListError naming `fileName`.
std::vector<Tip> ReadTipList(const std::string& text, const std::string& fileName);
// Throws TipListError naming `fileName` and the place when the list cannot be used: no hints, an
// Id below 1 or taken twice, a hint without a "Level" or a "TipImg".
void CheckTipList(const std::vector<Tip>& tips, const std::string& fileName);
// The bytes of the file: compact, keys in record order, upper-case \uXXXX escapes, with a BOM.
std::string WriteTipList(const std::vector<Tip>& tips);
