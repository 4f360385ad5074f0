/*
 * Formats a level as one line of text with its flags as True or False; Passed does not appear.
 */
#include "game/level/level.h"

namespace {
const char* Word(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string Level::ToString() const {
    return "Id: " + std::to_string(Id) + ", Name: " + Name + ", SpritePath: " + SpritePath +
           ", Continue: " + Word(Continue) + ", UnLock:" + Word(UnLock);
}
