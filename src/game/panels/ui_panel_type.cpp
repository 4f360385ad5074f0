/*
 * Translates between panel types and their names through one table, used in both directions.
 */
#include "game/panels/ui_panel_type.h"

#include <array>

namespace {
// The position is the enumerator's value, so the order must follow UIPanelType: "TiShi_Panel" at
// index 3 is value 3.
constexpr std::array<std::string_view, 7> kNames = {"Level_Panel", "ItemInventoryTab_Panel", "CaiDan_Panel",
                                                    "TiShi_Panel", "AD_Panel",               "Top_Panel",
                                                    "Home_Panel"};
}  // namespace

std::string_view UIPanelTypeName(UIPanelType type) {
    // A negative value becomes a huge index here and gets the empty name.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<UIPanelType>(i);
    return std::nullopt;
}
