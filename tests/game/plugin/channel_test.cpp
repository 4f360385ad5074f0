// Store channels: the table chosen for a channel name, and entries applied to the objects that
// carry a ChannelLink (attach a component before its first frame, replace by a template).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/register_game_types.h"
#include "game/plugin/channel_info.h"
#include "game/plugin/channel_link.h"
#include "game/plugin/channel_manager.h"
#include "game/plugin/rate_open_url.h"

namespace {

using ZLChannel::ChannelManager;

// The comparison is exact: "Meizu" with a capital and "oppo " with a trailing space both fall
// through to the default table, as do an empty and an unlisted name. Two names may share a table,
// as oppo and meizu do.
TEST(ChannelTable, ChosenByTheExactChannelName) {
    struct Row {
        const char* channel;
        const char* table;
    } rows[] = {
        {"appstore", "Configs/ChannelAppStoreCfg"}, {"googleplay", "Configs/ChannelGooglePlayCfg"},
        {"taptap", "Configs/ChannelTapTapCfg"},     {"oppo", "Configs/ChannelOppoCfg"},
        {"meizu", "Configs/ChannelOppoCfg"},        {"vivo", "Configs/ChannelVivoCfg"},
        {"m4399", "Configs/ChannelM4399Cfg"},       {"m233", "Configs/ChannelM233Cfg"},
        {"review", "Configs/ChannelReviewNoAdsCfg"}, {"", "Configs/ChannelDefualtCfg"},
        {"huawei", "Configs/ChannelDefualtCfg"},    {"Meizu", "Configs/ChannelDefualtCfg"},
        {"oppo ", "Configs/ChannelDefualtCfg"},
    };
    for (auto& r : rows) EXPECT_EQ(ChannelManager::ChannelCfgPath(r.channel), r.table) << "\"" << r.channel << "\"";
}

// Every shipped table loads, and its one entry is the rating link with an address, or (the
// store-review build) the rating button replaced by a template that exists.
TEST(ChannelTable, EveryShippedTableHasItsRatingEntry) {
    engine::Engine e;
    RegisterGameTypes(e.registry());
    e.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
    // One name for each distinct table: meizu is left out because it shares the table of oppo, and
    // the empty name stands for the default.
    for (const char* channel : {"appstore", "googleplay", "taptap", "oppo", "vivo", "m4399", "m233", "review", ""}) {
        std::string path = ChannelManager::ChannelCfgPath(channel);
        SCOPED_TRACE(path);
        auto asset = e.resources().LoadText(path);
        // A failed ASSERT leaves the whole test, not just this pass of the loop, so the tables
        // after a missing one go unchecked in that run. The trace above names the table concerned.
        ASSERT_TRUE(asset);
        auto rows = nlohmann::json::parse(asset->text()).get<std::vector<ZLChannel::ChannelInfoVo>>();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ID, 1);
        // The meaning of Info depends on Type. With Type 1 it is the path of a template that takes
        // the object's place; with Type 0 it is the name of a component to attach, and Others
        // carries that component's settings, here the address under Key1.
        if (std::string(channel) == "review") {
            EXPECT_EQ(rows[0].Type, 1);
            EXPECT_TRUE(e.resources().LoadPrefab(rows[0].Info));
        } else {
            EXPECT_EQ(rows[0].Type, 0);
            EXPECT_EQ(rows[0].Info, "RateOpenUrlScript");
            EXPECT_NE(rows[0].Others["Key1"].find(':'), std::string::npos) << "an address";
        }
    }
}

class ChannelLinkTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* canvas;

    ChannelLinkTest() {
        RegisterGameTypes(engine.registry());
        // The test data goes in ahead of the shipped assets, so that its resources are searched
        // first.
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        // Since the first call decides the table for the whole process, the tests of this fixture
        // share ChannelTestCfg, and the entry numbers they use refer to it. A test that needs
        // another case needs another entry there, not another Init.
        ChannelManager::SP().Init("Configs/ChannelTestCfg");  // once per process; later calls only log
        engine.NewScene("Channels");
        canvas = engine::GameObject::Create("Canvas", true);
        canvas->AddComponent<engine::Canvas>();
    }
    // A 200 x 200 button in the middle of the 1080 x 1920 screen.
    engine::GameObject* Button(const char* name, int entry) {
        engine::GameObject* b = engine::GameObject::Create(name, canvas->transform(), true);
        b->rectTransform()->set_sizeDelta({200, 200});
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        // The entry number is set after the component is added. The tests call Tick only after
        // that, so the number is in place before any frame runs.
        b->AddComponent<ZLChannel::ChannelLink>()->ID = entry;
        return b;
    }
    void Tick() { engine.Tick(1.0f / 60.0f); }
    // Press and release are queued in separate frames, so a click costs two frames. The point
    // (540, 960) is the centre of the 1080 x 1920 screen, inside the button, which reaches from
    // 440 to 640 across and from 860 to 1060 in height.
    void ClickMiddle() {
        engine.QueueInput({engine::InputEvent::Type::MouseDown, {540, 960}});
        Tick();
        engine.QueueInput({engine::InputEvent::Type::MouseUp, {540, 960}});
        Tick();
    }
};

TEST_F(ChannelLinkTest, AnAttachedRatingLinkHasItsAddressBeforeItsFirstFrame) {
    engine::GameObject* button = Button("RateButton", 1);
    // A single frame has to be enough both to attach the component and to fill in its address. The
    // click comes afterwards, so an address that arrived later than this would fail the check on
    // m_URL.
    Tick();
    auto* link = button->GetComponent<RateOpenUrlScript>();
    ASSERT_NE(link, nullptr) << "the entry attached the rating link to the link's own object";
    EXPECT_EQ(link->m_URL, "https://store.example/rate");
    ClickMiddle();
    EXPECT_EQ(engine.application().lastOpenedURL, "https://store.example/rate") << "the first click opens the store";
}

TEST_F(ChannelLinkTest, ALinkActsOnItsGoWhenOneIsSet) {
    engine::GameObject* marker = engine::GameObject::Create("Marker", canvas->transform(), true);
    // The button's own link must add nothing, so that a rating link found on the button can only
    // have come from the marker's link through Go.
    engine::GameObject* button = Button("RateButton", 5);  // an entry that does nothing
    auto* link = marker->AddComponent<ZLChannel::ChannelLink>();
    link->ID = 1;
    link->Go = button;
    Tick();
    EXPECT_NE(button->GetComponent<RateOpenUrlScript>(), nullptr);
    EXPECT_EQ(marker->GetComponent<RateOpenUrlScript>(), nullptr);
}

// The old object stands at (300, 40), and the new one is expected at (-120, -360). The template
// therefore keeps its own position and takes over just the parent, Holder. One frame is enough for
// the old object to be gone from a search by name.
TEST_F(ChannelLinkTest, AReplacedObjectGivesWayToTheTemplateAtTheTemplatesOwnPlace) {
    engine::GameObject* holder = engine::GameObject::Create("Holder", canvas->transform(), true);
    engine::GameObject* old = engine::GameObject::Create("Old", holder->transform(), true);
    old->rectTransform()->set_anchoredPosition({300, 40});
    old->AddComponent<ZLChannel::ChannelLink>()->ID = 2;
    Tick();
    EXPECT_EQ(engine::GameObject::Find("Old"), nullptr);
    engine::GameObject* swapped = engine::GameObject::Find("Swapped");
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->Parent(), holder);
    EXPECT_FLOAT_EQ(swapped->rectTransform()->anchoredPosition().x, -120);
    EXPECT_FLOAT_EQ(swapped->rectTransform()->anchoredPosition().y, -360);
}

// Covers the ways an entry can fail to apply. In each case the object must stay in the scene with
// its components unchanged, so that a bad table costs the channel's change and not the button.
TEST_F(ChannelLinkTest, EntriesThatCannotApplyLeaveTheObjectAsDesigned) {
    engine::LogCapture log;
    struct Row {
        const char* what;
        int entry;
    } rows[] = {{"an unknown component name", 3}, {"an unknown type", 4}, {"an empty Info", 5},
                {"a missing template", 6},        {"no such entry", 99}};
    std::vector<engine::GameObject*> objects;
    // The description doubles as the object's name, so the search by name below needs the
    // descriptions to be distinct.
    for (auto& r : rows) objects.push_back(Button(r.what, r.entry));
    Tick();
    // The second frame gives a removal or an attachment that takes effect late time to show up in
    // the checks.
    Tick();
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(engine::GameObject::Find(rows[i].what), objects[i]) << "still there";
        // The rect transform comes from creating the object as a UI object, the other three from
        // Button(). A rating link attached by mistake would make five.
        EXPECT_EQ(objects[i]->Components().size(), 4u) << "rect, image, button, link: nothing added";
    }
    // The text for entry 6 is compared with the path included, so the log has to tell which
    // template was not found.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无法加载资源，路径为: Prefabs/Nowhere"));
}

// Entry 7 gives a rating link no address. The click must then leave lastOpenedURL as it was;
// GoogleTest builds a new fixture, and with it a new engine, for each test.
TEST_F(ChannelLinkTest, ARatingLinkWithoutAnAddressOpensNothing) {
    Button("RateButton", 7);
    Tick();
    ClickMiddle();
    EXPECT_EQ(engine.application().lastOpenedURL, "");
}

}  // namespace
