/*
 * Keeps the stack of open panels and tells each one when it is entered, paused, resumed or exited.
 * Instance reads the panel list through Parse, which checks every entry and throws on the first
 * fault, and turns that fault into a log entry. A push fetches its panel through GetPanel, which
 * remembers it in panelDict; FindPanel looks only there. The stack and the caches hold references
 * that are tested before use, since a scene object may be gone by then.
 */
#include "game/panels/panel_stack.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/event_system.h"
#include "game/common/json_text.h"
#include "game/ui_helpers/dictionary_extension.h"

namespace {

constexpr const char* kPanelList = "Jsons/UIPanelType";

// An empty place stands for the whole document and is written as "/".
[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw std::runtime_error("panel list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

// Searches by name only while the cached reference is empty, so an object that was absent is
// looked for again on the next call.
engine::Transform* FindTransform(engine::Ref<engine::Transform>& cache, const char* name) {
    if (!cache)
        if (engine::GameObject* go = engine::GameObject::Find(name)) cache = go->transform();
    return cache.Get();
}

}  // namespace

UIManager::UIPanelTypeJson UIManager::UIPanelTypeJson::Parse(const std::string& text, const std::string& fileName) {
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is
    // then reported with the file name.
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON");
    if (!data.is_object() || !data.contains("infoList") || !data["infoList"].is_array())
        Fail(fileName, "", "expected an object with the array \"infoList\"");
    UIPanelTypeJson list;
    std::set<UIPanelType> seen;
    const nlohmann::json& entries = data["infoList"];
    for (size_t i = 0; i < entries.size(); ++i) {
        // Faults are located by index from 0, so a bad path in the third entry is reported at
        // "/infoList/2/path".
        std::string place = "/infoList/" + std::to_string(i);
        const nlohmann::json& entry = entries[i];
        if (!entry.is_object()) Fail(fileName, place, "expected an object");
        UIPanelInfo info;
        for (const char* key : {"panelTypeString", "path"}) {
            auto it = entry.find(key);
            // A missing key leaves its text empty. An empty path is accepted, but an empty type
            // name matches no panel and fails below.
            if (it == entry.end()) continue;
            if (!it->is_string()) Fail(fileName, place + "/" + key, "expected a string");
            (std::string_view(key) == "path" ? info.path : info.panelTypeString) = it->get<std::string>();
        }
        std::optional<UIPanelType> type = ParseUIPanelType(info.panelTypeString);
        if (!type) Fail(fileName, place + "/panelTypeString", "unknown panel type \"" + info.panelTypeString + "\"");
        if (!seen.insert(*type).second)
            Fail(fileName, place + "/panelTypeString", "panel type \"" + info.panelTypeString + "\" listed twice");
        info.panelType = *type;
        list.infoList.push_back(std::move(info));
    }
    return list;
}

UIManager* UIManager::Instance() {
    if (_instance) return _instance.get();
    try {
        auto asset = engine::Resources::Load(kPanelList);
        if (!asset) throw std::runtime_error(std::string("the panel list \"") + kPanelList + "\" is missing");
        // The pointer is set only after loading, parsing and construction have all succeeded, so
        // any failure leaves it null.
        _instance.reset(new UIManager(UIPanelTypeJson::Parse(asset->text(), asset->path)));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("UIManager: ") + e.what());
    }
    return _instance.get();
}

void UIManager::Reset() { _instance.reset(); }

// The paths serve PanelPaths only; GetPanel finds a panel by its object name.
UIManager::UIManager(const UIPanelTypeJson& list) {
    for (const UIPanelInfo& info : list.infoList) panelPathDict[info.panelType] = info.path;
}

BasePanel* UIManager::GetPanel(UIPanelType panelType) {
    // A failed lookup is not remembered, so a later push of the same type searches the scene
    // again.
    if (BasePanel* cached = DictionaryExtension::TryGet(panelDict, panelType).Get()) return cached;
    std::string name(UIPanelTypeName(panelType));
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) {
        engine::Debug::LogError("UIManager: no active scene object \"" + name + "\"; the panel is not pushed");
        return nullptr;
    }
    auto* panel = go->GetComponent<BasePanel>();
    if (!panel) {
        engine::Debug::LogError("UIManager: \"" + name + "\" has no panel component; the panel is not pushed");
        return nullptr;
    }
    panelDict[panelType] = panel;
    return panel;
}

void UIManager::PushPanel(UIPanelType panelType) {
    // A panel opening over the room ends a press or drag in progress there.
    if (engine::Engine::HasCurrent()) engine::EventSystem::current().CancelPresses();
    if (!panelStack.empty())
        if (BasePanel* top = panelStack.back().Get()) top->OnPause();
    BasePanel* panel = GetPanel(panelType);
    if (!panel) return;
    // The panel joins the stack after OnEnter returns, so StackedPanels called from inside OnEnter
    // does not list it yet.
    panel->OnEnter();
    panelStack.emplace_back(panel);
}

void UIManager::PopPanel() {
    if (panelStack.empty()) return;
    // The reference is copied because pop_back destroys the element. The entry is off the stack
    // before OnExit runs, and an entry whose panel is gone is removed without a call.
    engine::Ref<BasePanel> top = panelStack.back();
    panelStack.pop_back();
    if (top) top->OnExit();
    if (!panelStack.empty())
        if (BasePanel* below = panelStack.back().Get()) below->OnResume();
}

// Panels go one at a time from the top, so each lower one is resumed just before it exits: with A
// below B the calls are B OnExit, A OnResume, A OnExit.
void UIManager::PopAllPanel() {
    while (!panelStack.empty()) PopPanel();
}

BasePanel* UIManager::FindPanel(UIPanelType ty) const {
    BasePanel* panel = DictionaryExtension::TryGet(panelDict, ty).Get();
    if (!panel)
        engine::Debug::LogError("UIManager: the panel \"" + std::string(UIPanelTypeName(ty)) + "\" has not been fetched");
    return panel;
}

std::vector<BasePanel*> UIManager::StackedPanels() const {
    std::vector<BasePanel*> panels;
    // An entry whose panel is gone is kept as null, so positions match the stack.
    for (auto& p : panelStack) panels.push_back(p.Get());
    return panels;
}

engine::Transform* UIManager::CanvasTransform() { return FindTransform(canvasTransform, "UICanvas"); }
engine::Transform* UIManager::DataPersistence_Empty() { return FindTransform(dataPersistence_Empty, "DataPersistence_Empty"); }
