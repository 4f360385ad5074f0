// One item of the catalogue and the 54 item kinds that scenes, story commands and puzzle slots
// match against.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TypeRegistry;
}

// The prefix dN names the level N the item belongs to; the rest is a short tag within the level.
enum class ItemType : int {
    d3_ys, d3_tc, d5_ys, d5_dp, d5_ykq, d6_ys, d6_q1, d6_q2, d6_q3, d6_q4, d6_q5, d7_ys, d7_fdj,
    d12_ys, d13_ys, d13_dp, d13_dp2, d15_fh, d15_xn, d19_ys, d20_ys1, d20_ys2, d20_jd, d20_mhq,
    d20_rg, d25_ys, d27_aj, d29_ys1, d29_ys2, d30_ys, d31_ys, d31_hc, d32_ys1, d32_ys2, d32_lsd,
    d33_ys, d34_jyc, d37_ys, d37_lsd, d37_zl, d37_zt, d38_ys, d40_pp, d40_xn, d43_gbp, d43_tsz,
    d44_h, d44_hh, d44_l, d44_n, d45, d48_ys, d49_tsz, d49_ys,
};

inline constexpr int kItemTypeCount = 54;
// A value no item has: the kind of an empty slot.
inline constexpr ItemType kNoItemType = static_cast<ItemType>(-1);

// The name of a kind ("d6_q3"); empty for a value outside the enumeration.
std::string_view ItemTypeName(ItemType type);
// A kind by its exact name (case-sensitive) or by its decimal value; nothing for anything else.
std::optional<ItemType> ParseItemType(std::string_view text);
// Registers the enumeration's names with the type registry (scene fields, summaries).
void RegisterItemTypeEnum(engine::TypeRegistry& registry);

// A plain record. The catalogue (InventoryManager::itemList) owns every ItemBase; slots, item
// views and the picked-item image refer to records of the catalogue by plain pointer and never
// copy them, so a record lives as long as the catalogue that read it.
class ItemBase {
public:
    ItemBase() = default;
    ItemBase(int id, std::string name, std::string sprite, int time, ItemType itemType)
        : ID_(id), Name_(std::move(name)), Sprite_(std::move(sprite)), Time_(time), ItemType_(itemType) {}

    int ID() const { return ID_; }
    void set_ID(int v) { ID_ = v; }
    // The picture's name inside its sprite sheet.
    const std::string& Name() const { return Name_; }
    void set_Name(std::string v) { Name_ = std::move(v); }
    // The resource path of the sprite sheet that holds the picture.
    const std::string& Sprite() const { return Sprite_; }
    void set_Sprite(std::string v) { Sprite_ = std::move(v); }
    // Use rule on a scene object: 1 used up, 0 put back, anything else stays picked.
    int Time() const { return Time_; }
    void set_Time(int v) { Time_ = v; }
    ::ItemType ItemType() const { return ItemType_; }
    void set_ItemType(::ItemType v) { ItemType_ = v; }

private:
    int ID_ = 0;
    std::string Name_;
    std::string Sprite_;
    int Time_ = 0;
    ::ItemType ItemType_ = ::ItemType::d3_ys;
};
