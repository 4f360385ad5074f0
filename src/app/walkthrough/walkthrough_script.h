// A walkthrough: a script of player actions and expectations, one step a line (see
// docs/walkthrough.md).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace app {

// Where a pointer action happens: an object by its path of names ("UICanvas/Grid/Cell[2]"), or
// a screen point in pixels from the lower-left corner.
struct StepTarget {
    std::string path;
    std::optional<engine::Vector2> point;
    std::string ToString() const;
};

struct WalkthroughStep {
    enum class Kind {
        Click, Press, Drag, Release, WaitSeconds, WaitFrames, Back, Screenshot,
        ExpectScene, ExpectActive, ExpectInactive, ExpectVisible, ExpectHidden, ExpectAbsent, ExpectText,
        ExpectVariable, ExpectAbove, ExpectFile, ExpectFileContains, ExpectLog, ExpectNoLog, ExpectQuit
    };
    Kind kind = Kind::Click;
    int line = 0;
    std::string source;  // the line as written, for messages
    StepTarget target;
    std::string name;   // scene, variable or file name; the lower object's path
    std::string value;  // expected text or value; the screenshot path
    double amount = 0;  // seconds or frames
};

struct WalkthroughSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws WalkthroughSyntaxError naming the file and line.
std::vector<WalkthroughStep> ParseWalkthrough(const std::string& text, const std::string& file);

}  // namespace app
