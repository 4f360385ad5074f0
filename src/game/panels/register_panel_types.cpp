/*
 * Describes the panel classes to the engine's type registry under text names, with the fields and
 * click handlers that are to be reached by name. The enumeration goes in first, then the two
 * shared bases, then the concrete panels, so each panel class follows its base. The names given
 * here are plain strings, so renaming a member in C++ does not change its registered name.
 */
#include "game/panels/register_panel_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/panels/game_panels.h"
#include "game/panels/level_pages.h"
#include "game/panels/ui_panel_type.h"

void RegisterPanelTypes(engine::TypeRegistry& r) {
    std::vector<std::pair<std::string, int>> panelTypes;
    // The loop runs up to and including Home_Panel, giving pairs such as "CaiDan_Panel" with 2. An
    // enumerator added after Home_Panel needs a new upper bound here. Taking the names from
    // UIPanelTypeName keeps them equal to those in the panel list.
    for (int i = 0; i <= static_cast<int>(UIPanelType::Home_Panel); ++i)
        panelTypes.emplace_back(std::string(UIPanelTypeName(static_cast<UIPanelType>(i))), i);
    r.RegisterEnum<UIPanelType>("UIPanelType", std::move(panelTypes));

    r.Register<BasePanel, engine::MonoBehaviour>("BasePanel").NotPlaceable();
    // FadingPanel has a protected constructor that needs an argument, so it can only exist as part
    // of a derived panel.
    r.Register<FadingPanel, BasePanel>("FadingPanel").NotPlaceable();
    r.Register<Level_Panel, FadingPanel>("Level_Panel");
    // LevelPages is not a BasePanel. It sits on the same object as Level_Panel, and the panel
    // stack's search for a BasePanel there cannot pick it up.
    r.Register<LevelPages, engine::MonoBehaviour>("LevelPages")
        .Field("grid", &LevelPages::grid, "The level grid whose children are the cells")
        .Field("previousPage", &LevelPages::previousPage, "The arrow to the page before")
        .Field("nextPage", &LevelPages::nextPage, "The arrow to the page after")
        .Field("pageNumber", &LevelPages::pageNumber, "Shows the page and the number of pages")
        .Field("cellsPerPage", &LevelPages::cellsPerPage, "How many cells a page shows")
        .Method("OnClickPreviousPage", &LevelPages::OnClickPreviousPage)
        .Method("OnClickNextPage", &LevelPages::OnClickNextPage);
    r.Register<ItemInventoryTab_Panel, FadingPanel>("ItemInventoryTab_Panel");
    r.Register<CaiDan_Panel, FadingPanel>("CaiDan_Panel").Method("OnClickZhuYeBtn", &CaiDan_Panel::OnClickZhuYeBtn);
    // No click method is registered because the panel binds OK_Bt itself in Start.
    r.Register<TiShi_Panel, FadingPanel>("TiShi_Panel").Field("OK_Bt", &TiShi_Panel::OK_Bt, "The confirm button");
    r.Register<AD_Panel, FadingPanel>("AD_Panel")
        .Field("RectAd_Tran", &AD_Panel::RectAd_Tran, "Where the rectangle advert is placed");
    r.Register<Top_Panel, FadingPanel>("Top_Panel")
        .Field("CurrLevel_Text", &Top_Panel::CurrLevel_Text, "Shows the current level's number");
    r.Register<Home_Panel, FadingPanel>("Home_Panel")
        .Field("PackName", &Home_Panel::PackName, "The game's store package name")
        .Field("DeveloperId", &Home_Panel::DeveloperId, "The publisher's developer number")
        .Field("Ending_Text", &Home_Panel::Ending_Text, "The message shown once the last door is passed")
        .Method("OnClickDianZanBtn", &Home_Panel::OnClickDianZanBtn)
        .Method("OnClickShouBingBtn", &Home_Panel::OnClickShouBingBtn);
}
