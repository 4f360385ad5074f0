/*
 * Builds a hint's one-line text form, with its flag spelled True or False.
 */
#include "game/save/tip.h"

std::string Tip::ToString() const {
    return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) + ", SpritePath: " + TipImg +
           ", UnLock:" + (UnLock ? "True" : "False");
}
