// The panel stack: the seven panels are scene objects under "UICanvas", named after their type.
// Pushing shows a panel and pauses the one below; popping hides it and resumes the one below.
// Panels are found by name on their first push and kept.
//
//     if (UIManager* ui = UIManager::Instance()) ui->PushPanel(UIPanelType::CaiDan_Panel);
//
// Instance() creates the manager on first use by reading "Jsons/UIPanelType". When that list is
// missing or malformed it logs an error naming the file and the place and answers null; the next
// call tries again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/panels/base_panel.h"
#include "game/panels/ui_panel_type.h"

namespace engine {
class Transform;
}

// One entry of the panel list.
struct UIPanelInfo {
    UIPanelType panelType = UIPanelType::Level_Panel;  // parsed from panelTypeString
    std::string panelTypeString;
    std::string path;
};

class UIManager {
public:
    // The whole panel list.
    struct UIPanelTypeJson {
        std::vector<UIPanelInfo> infoList;
        // Reads the list; throws std::runtime_error naming `fileName` and the place of the fault
        // (not JSON, wrong shape, an unknown or repeated panel type).
        static UIPanelTypeJson Parse(const std::string& text, const std::string& fileName);
    };

    static UIManager* Instance();
    // Drops the manager so that the next Instance() starts afresh (a new engine in tests).
    static void Reset();

    void PushPanel(UIPanelType panelType);
    void PopPanel();
    void PopAllPanel();
    // A panel fetched by an earlier push, or null (with an error) for one never fetched.
    BasePanel* FindPanel(UIPanelType ty) const;

    // The panels on the stack, bottom first.
    std::vector<BasePanel*> StackedPanels() const;

    // The scene objects "UICanvas" and "DataPersistence_Empty", found by name and cached; null
    // when absent.
    engine::Transform* CanvasTransform();
    engine::Transform* DataPersistence_Empty();

    const std::map<UIPanelType, std::string>& PanelPaths() const { return panelPathDict; }

private:
    explicit UIManager(const UIPanelTypeJson& list);
    BasePanel* GetPanel(UIPanelType panelType);

    static inline std::unique_ptr<UIManager> _instance;
    engine::Ref<engine::Transform> canvasTransform;
    engine::Ref<engine::Transform> dataPersistence_Empty;
    std::map<UIPanelType, std::string> panelPathDict;
    std::map<UIPanelType, engine::Ref<BasePanel>> panelDict;
    std::vector<engine::Ref<BasePanel>> panelStack;  // top at the back
};
