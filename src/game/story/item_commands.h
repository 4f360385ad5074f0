// Story commands about items: using the picked item on a scene object, showing an item's
// close-up, and testing the inventory bar for a free slot.
#pragma once

#include <string>

#include "flowchart/command.h"
#include "game/inventory/item_base.h"

// Continues only when the picked item is of `itemType`; then uses it up (Time 1), puts it back
// (Time 0) or leaves it picked (any other Time). Otherwise the block stops.
class ItemInteractionBySaga : public flowchart::Command {
public:
    ItemType itemType = ItemType::d3_ys;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
};

// Continues only when the picked item is of `itemType`, after putting it back (the selection is
// cleared, the item stays in its slot, every slot takes input again). Otherwise the block stops.
class ItemShowPanel : public flowchart::Command {
public:
    ItemType itemType = ItemType::d3_ys;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
};

// Continues when the inventory bar has a free slot; otherwise the block stops.
class JudgeSlot : public flowchart::Command {
public:
    void OnEnter() override;
};
