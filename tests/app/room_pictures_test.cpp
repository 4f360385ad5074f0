// The rooms' data: a picture a story swaps in (ChangeSprite, which sizes its image to the sprite)
// has the size of the image it replaces, so that an opened chest keeps the closed chest's place
// and size; a slider lock's box in the room (the classroom's, the cabin's sea chest) shows its
// knobs where the player set them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "scene_objects.h"
#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/slider.h"
#include "sdl_test_support.h"

namespace {

using scenetest::ForEachObject;

// Each scene is handled in two steps: a walk over its objects gathers component sizes and picture
// swaps, then the swaps are compared. The comparison waits for the walk to end because a story may
// name an image that stands later in the file.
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
                    // Components of every type are recorded, not just images: a swap names a
                    // component id, while the size belongs to the object carrying it. An object
                    // without a sizeDelta leaves no entry, so a swap aimed at it fails below.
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
            // Must come before the size comparison: `sizeById[id]` would insert a null for an
            // unknown id, and reading a float from null throws.
            ASSERT_TRUE(sizeById.count(id)) << "the image has a size";
            // Splits at the last colon, so "Room/Chest:open" gives the sheet "Room/Chest" and the
            // sprite "open". Without a colon, npos + 1 wraps to 0 and the whole string serves as
            // both.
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
    // Without this, scenes with no matching ChangeSprite command would pass with nothing compared.
    EXPECT_GT(checked, 0) << "the rooms swap at least one picture";
}

TEST(RoomPictures, ASliderBoxInTheRoomShowsTheKnobsWhereThePlayerSetThem) {
    struct SliderBox {
        std::string scene, knobs;  // the knobs' path, followed by the slider's number
    };
    // The loop adds 0 to 2, so the first path becomes "SliderBox/Knobs0" to "SliderBox/Knobs2".
    const SliderBox boxes[] = {{"Level16", "SliderBox/Knobs"}, {"Level21", "WallB/SeaChest/Knobs/Knobs"}};
    for (const SliderBox& box : boxes) {
        SCOPED_TRACE(box.scene);
        engine::Engine e;
        e.application().persistentDataPath = sdltest::TempDir("room-pictures").string();
        app::AddResourceRoots(e.resources(), {});
        app::RegisterAllTypes(e.registry());
        e.LoadSceneNow("Start");
        e.Tick(1 / 60.0f);
        e.LoadSceneNow(box.scene);
        e.Tick(1 / 60.0f);
        engine::Transform* room = engine::GameObject::Find("Canvas")->transform();
        // Gives null for a missing object as well as for one without a slider; the assertion in
        // the loop reports both.
        auto slider = [&](const std::string& path) {
            engine::Transform* t = room->Find(path);
            return t ? t->GetComponent<engine::Slider>() : nullptr;
        };
        // A middle value and both ends of the 0 to 9 range.
        const float set[] = {5, 0, 9};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("slider " + std::to_string(i));
            engine::Slider* lock = slider("LockCloseUp/Panel/Slider" + std::to_string(i));
            engine::Slider* picture = slider(box.knobs + std::to_string(i));
            ASSERT_TRUE(lock && picture);
            EXPECT_FALSE(picture->IsInteractable()) << "the picture is no control";
            // Read before the lock changes, or the check that the knob moved would compare the new
            // place with itself.
            const float knobAtStart = picture->handleRect->anchorMin().y;
            lock->set_value(set[i]);
            // The picture gets one frame to follow the lock.
            e.Tick(1 / 60.0f);
            EXPECT_EQ(picture->value(), set[i]);
            // The anchor is the value's share of 9: 5 gives about 0.556, 0 gives 0 and 9 gives 1.
            EXPECT_FLOAT_EQ(picture->handleRect->anchorMin().y, set[i] / 9) << "the knob stands at the value";
            // A knob set to 0 may already have stood there, so movement is expected just for the
            // other values.
            if (set[i] != 0) {
                EXPECT_NE(picture->handleRect->anchorMin().y, knobAtStart);
            }
        }
    }
}

}  // namespace
