// The seven panels of the panel stack. The enumerator name is also the exact name of the panel's
// scene object and its text in the panel list "Jsons/UIPanelType".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UIPanelType : int32_t {
    Level_Panel = 0,
    ItemInventoryTab_Panel = 1,
    CaiDan_Panel = 2,
    TiShi_Panel = 3,
    AD_Panel = 4,
    Top_Panel = 5,
    Home_Panel = 6,
};

// "Level_Panel" ... "Home_Panel".
std::string_view UIPanelTypeName(UIPanelType type);
// The type named exactly (case-sensitive), or nothing.
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);
