// The rooms' data: a picture a story swaps in (ChangeSprite, which sizes its image to the sprite)
// has the size of the image it replaces, so that an opened chest keeps the closed chest's place
// and size.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace {

// Every object of a scene file, with its components, in file order.
void ForEachObject(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit) {
    visit(object);
    if (object.contains("children"))
        for (const auto& child : object["children"]) ForEachObject(child, visit);
}

TEST(RoomPictures, ASwappedPictureHasTheSizeOfTheImageItReplaces) {
    engine::Engine e;
    app::AddResourceRoots(e.resources(), {});
    app::RegisterAllTypes(e.registry());
    int checked = 0;
    for (const std::string& path : e.resources().ListPaths("Scenes", "json")) {
        auto file = e.resources().FindFile(path, {".json"});
        ASSERT_TRUE(file);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(*file));
        std::map<std::string, nlohmann::json> sizeById;  // image component id -> its object's sizeDelta
        std::vector<nlohmann::json> swaps;
        for (const auto& root : scene["objects"])
            ForEachObject(root, [&](const nlohmann::json& o) {
                for (const auto& c : o.value("components", nlohmann::json::array())) {
                    if (c.contains("id") && o.contains("rect") && o["rect"].contains("sizeDelta"))
                        sizeById[c["id"].get<std::string>()] = o["rect"]["sizeDelta"];
                    for (const auto& block : c.value("blocks", nlohmann::json::array()))
                        for (const auto& command : block.value("commands", nlohmann::json::array()))
                            if (command.value("type", "") == "ChangeSprite" && command.contains("sprite")) swaps.push_back(command);
                }
            });
        for (const auto& swap : swaps) {
            std::string written = swap["sprite"], id = swap["Img"]["ref"];
            SCOPED_TRACE(path + ": " + written);
            ASSERT_TRUE(sizeById.count(id)) << "the image has a size";
            auto colon = written.rfind(':');
            std::shared_ptr<engine::Sprite> sprite;
            for (auto& s : e.resources().LoadSheet(written.substr(0, colon)))
                if (s->name == written.substr(colon + 1)) sprite = s;
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->rect.width, sizeById[id][0].get<float>());
            EXPECT_EQ(sprite->rect.height, sizeById[id][1].get<float>());
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "the rooms swap at least one picture";
}

}  // namespace
