// The ball lock: coloured balls from the inventory bar go into the lock's slots, each slot
// wanting one kind of item. The lock is an item set of its own (an Inventory of QiouSlots);
// every placement runs the check, and when every slot holds its kind the story's FcBoolean is set.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/inventory/inventory.h"
#include "game/inventory/item_base.h"
#include "game/inventory/slot.h"

namespace flowchart {
class Flowchart;
}
class QiouSlot;

class ColorQiouMgr : public Inventory {
public:
    engine::Ref<flowchart::Flowchart> Flowchart;
    // The story's boolean set on success.
    std::string FcBoolean;
    // Whether success deactivates every slot's object.
    bool IsNeedHide = false;
    // The local scale of a placed ball.
    engine::Vector3 QiouSize{1, 1, 1};
    // The slots found right by the last check (emptied when it fails).
    std::vector<engine::Ref<QiouSlot>> _matchList;

    // Plays "AnNiu1Clip" and checks every slot afresh; success sets FcBoolean (again on every
    // later successful check) and, with IsNeedHide, hides the slots.
    void NormalOderMatch();

protected:
    void Start() override;
};

class QiouSlot : public Slot {
public:
    engine::Ref<::ColorQiouMgr> ColorQiouMgr;
    // The kind of item this slot wants.
    ::ItemType TrueItemType{};

    // Shows `item` in the empty slot at the lock's QiouSize; nothing when the slot holds one.
    void StoreItem(ItemBase* item) override;
    // An empty slot takes the picked item out of the bar and runs the check; an occupied slot
    // gives its ball back to the bar (when the bar has room) without a check.
    void OnClickDown() override;
};
