// What a newer built-in list brings to a player's saved list. The saved list keeps every entry it
// has, as it is; an entry of the built-in list whose Id the saved list lacks is added in its
// place: after the entry that comes before it in the built-in list.
#pragma once

#include <vector>

#include "game/level/level.h"
#include "game/save/tip.h"
#include "game/save/progress_file.h"

// An added level is locked, unless the player had passed the level before it (its "Passed" mark,
// or a later level of the saved list unlocked). A player at the ending (the level to continue is
// passed) continues into the added level.
SavedValues<std::vector<Level>> MergeLevelList(std::vector<Level> saved, const std::vector<Level>& builtIn);
// An added hint is unlocked when the saved hints of its level are, as a level's hints are
// unlocked together.
SavedValues<std::vector<Tip>> MergeTipList(std::vector<Tip> saved, const std::vector<Tip>& builtIn);
