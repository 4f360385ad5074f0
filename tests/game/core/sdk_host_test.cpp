// The SDK host drives the event bus's sweep late in each frame.
#include "game_fixture.h"
#include "game/framework/event_bus.h"

namespace {

struct Listener {
    void On(const std::string&, const Zell::ZLEventArgs&) {}
};

class SdkHost : public coretest::GameFixture {
protected:
    // The bus sits in a process-wide slot, so it is emptied here to keep one test's bus from
    // reaching the next.
    ~SdkHost() override { Zell::ZLEventManager::SetSP(nullptr); }
};

TEST_F(SdkHost, SweepsRemovedBusRegistrationsAtTheEndOfTheFrame) {
    Start();
    Zell::ZLEventManager::SetSP(std::make_unique<Zell::ZLEventManager>());
    Zell::ZLEventManager& bus = *Zell::ZLEventManager::SP();
    Listener gone, kept;
    bus.AddEvent("RemoveADS", {&gone, &Listener::On}, &gone);
    bus.AddEvent("RemoveADS", {&kept, &Listener::On}, &kept);
    bus.RemoveAllEvent(&gone);
    // RemoveAllEvent only marks the registration. The one frame run here has to sweep it out,
    // leaving just the entry of kept under the tag.
    Tick();
    EXPECT_EQ(bus.PendingRemovals(), 0u);
    EXPECT_EQ(bus.TargetList(&gone), nullptr);
    EXPECT_EQ(bus.TagList("RemoveADS")->size(), 1u);
}

}  // namespace
