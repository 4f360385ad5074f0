// The values a pattern-lock piece can take and the eight mechanics of a lock.
#pragma once

// A piece's picture or a dial position; the sprite of value k is element k of the lock's list.
enum class TXType {
    One = 0,
    Two = 1,
    Three = 2,
    Four = 3,
    Five = 4,
    Six = 5,
    Svene = 6,
    Eight = 7,  // the empty cell of a sliding lock
    Nine = 8,
    Ten = 9,
    All = 10,  // an unfilled slot of a turn lock, and its dial before the first turn
    None = 11  // blank; counting wraps from here to One
};

// How a click changes the pieces of a lock and which check follows.
enum class OrderType {
    Horizontal = 0,     // a click steps the piece to the next sprite
    ZhuanQuan = 1,      // a turning piece turns its four neighbours a quarter round
    XianHou = 2,        // a click counts up; the pieces must match in order
    CiShu = 3,          // a click counts up
    ShunNi = 4,         // display slots filled by a turn lock
    HightTx = 5,        // a click lights one more segment of the piece's gauge
    ChangeTxByBtn = 6,  // add and reduce buttons step the piece's sprite
    MovedTx = 7         // select a piece, then an empty cell to slide it into
};
