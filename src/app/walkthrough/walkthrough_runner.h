// Plays a walkthrough on a running game: pointer actions go in as input events through the
// engine's normal frame, expectations read the game's state.
#pragma once

#include <string>
#include <vector>

#include "app/walkthrough/walkthrough_script.h"

namespace engine {
class Engine;
class GameObject;
class LogCapture;
}  // namespace engine

namespace app {

struct WalkthroughResult {
    bool passed = true;
    std::string message;  // "FILE:LINE: ..." for the step that failed
};

class WalkthroughRunner {
public:
    // `log` has recorded the game's messages since before its start scene loaded.
    WalkthroughRunner(engine::Engine& engine, const engine::LogCapture& log, std::string file);
    WalkthroughResult Run(const std::vector<WalkthroughStep>& steps);

    // An object by its path of names from a root of a loaded scene; "[i]" picks the i-th of
    // siblings that share a name. Inactive objects are found too.
    static engine::GameObject* FindByPath(const std::string& path);
    // Active, under group faders that are not transparent, its own graphic not transparent.
    static bool IsVisible(const engine::GameObject& go);

    // Plays one step after Run's first frame (the solver steps through actions one at a time).
    // Empty when the step held; otherwise what was found instead.
    std::string Perform(const WalkthroughStep& step);

private:
    std::string Expect(const WalkthroughStep& step);
    std::string PointOf(const StepTarget& target, engine::Vector2& out);
    // The screen pixels (from the lower left) that an active object's layout rectangle covers.
    std::string ScreenBox(const std::string& path, engine::Vector2& min, engine::Vector2& max);
    std::string ExpectAbove(const WalkthroughStep& step);
    std::string ExpectVariable(const WalkthroughStep& step);
    void Frame();
    void Pointer(int type, engine::Vector2 at);

    engine::Engine& engine_;
    const engine::LogCapture& log_;
    std::string file_;
    engine::Vector2 pointer_;
};

}  // namespace app
