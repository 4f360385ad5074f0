// The rooms' data: everything a room makes clickable answers a click. A `Clickable` does nothing
// by itself; a story block triggered by its click gives the answer (a sound, a close-up, a step).
// A draggable's drop target also takes a tap, which places the lifted element there, so that a
// player who cannot drag moves it by taps.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "scene_objects.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace {

using scenetest::ForEachObject;

TEST(RoomClicks, EveryClickableObjectStartsAStoryBlock) {
    engine::Engine e;
    app::AddResourceRoots(e.resources(), {});
    int rooms = 0;
    for (const std::string& path : e.resources().ListPaths("Scenes", "json")) {
        if (path.find("/Level") == std::string::npos) continue;
        ++rooms;
        auto file = e.resources().FindFile(path, {".json"});
        ASSERT_TRUE(file);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(*file));
        std::map<std::string, std::string> clickables;  // object id -> name
        std::set<std::string> clicked;                  // ids that a block's click trigger names
        for (const auto& root : scene["objects"])
            ForEachObject(root, [&](const nlohmann::json& o) {
                for (const auto& c : o.value("components", nlohmann::json::array())) {
                    if (c.value("type", "") == "Clickable") clickables[o.value("id", "")] = o.value("name", "");
                    for (const auto& block : c.value("blocks", nlohmann::json::array())) {
                        const auto& trigger = block.value("trigger", nlohmann::json::object());
                        if (trigger.value("type", "") == "Clicked" && trigger.contains("target"))
                            clicked.insert(trigger["target"].value("ref", ""));
                    }
                }
            });
        for (const auto& [id, name] : clickables)
            EXPECT_TRUE(!id.empty() && clicked.count(id)) << path << ": a click on \"" << name << "\" does nothing";
    }
    EXPECT_GE(rooms, 18);
}

TEST(RoomClicks, EveryDropTargetPlacesTheLiftedElementOnATap) {
    engine::Engine e;
    app::AddResourceRoots(e.resources(), {});
    int targets = 0;
    for (const std::string& path : e.resources().ListPaths("Scenes", "json")) {
        if (path.find("/Level") == std::string::npos) continue;
        auto file = e.resources().FindFile(path, {".json"});
        ASSERT_TRUE(file);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(*file));
        for (const auto& root : scene["objects"])
            ForEachObject(root, [&](const nlohmann::json& o) {
                for (const auto& c : o.value("components", nlohmann::json::array())) {
                    if (c.value("type", "") != "EventTrigger") continue;
                    std::set<std::string> entered, tapped;  // the draggables it calls, by event
                    for (const auto& t : c.value("triggers", nlohmann::json::array()))
                        for (const auto& call : t.value("callback", nlohmann::json::array())) {
                            const std::string target = call["target"].value("ref", "");
                            if (call.value("method", "") == "TriPointerEnter") entered.insert(target);
                            if (t.value("eventID", "") == "PointerClick" && call.value("method", "") == "TriPointerClick")
                                tapped.insert(target);
                        }
                    for (const std::string& drag : entered) {
                        ++targets;
                        EXPECT_TRUE(tapped.count(drag)) << path << ": a tap on \"" << o.value("name", "") << "\" does not place \""
                                                        << drag << "\"";
                    }
                }
            });
    }
    EXPECT_GT(targets, 0) << "the rooms have drop targets";
}

}  // namespace
