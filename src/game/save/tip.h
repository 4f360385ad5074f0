// One hint: a picture in the sheet "Sprites/Tip" and a text whose key is the decimal Id.
#pragma once

#include <string>

struct Tip {
    int Id = 0;
    int Level = 0;       // the Id of the level it belongs to
    std::string TipImg;  // the picture's name in "Sprites/Tip"
    bool UnLock = false;
    // "Id: {0}, Level: {1}, SpritePath: {2}, UnLock:{3}"
    std::string ToString() const;
};
