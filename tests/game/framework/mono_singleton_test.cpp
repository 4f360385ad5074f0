#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/framework/mono_singleton.h"

namespace {

class SdkHost : public MonoSingleton<SdkHost> {
public:
    int awakes = 0;

protected:
    void Awake() override {
        MonoSingleton<SdkHost>::Awake();
        ++awakes;
    }
};

TEST(MonoSingleton, CreatesAnObjectNamedAfterTheTypeWhenNoneExists) {
    engine::Engine e;
    e.registry().Register<SdkHost, engine::MonoBehaviour>("SdkHost");
    SdkHost* first = SdkHost::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "SdkHost");
    EXPECT_EQ(SdkHost::Instance(), first);
    EXPECT_EQ(first->awakes, 1);

    // A component placed in a scene becomes the instance when it is created.
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<SdkHost>();
    EXPECT_EQ(SdkHost::Instance(), placed);

    // Once its object is gone, the next access makes a new one.
    engine::DestroyImmediate(placed->gameObject());
    SdkHost* again = SdkHost::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, placed);
}

}  // namespace
