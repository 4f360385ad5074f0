// Walkthrough scripts: a script either reads, every step carrying the number of a line of the
// text and that line as written, or fails with a syntax error naming the file and the line.
#include <algorithm>

#include "app/walkthrough/walkthrough_script.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::string text = fuzz::Text(data, size);
    std::vector<app::WalkthroughStep> steps;
    try {
        steps = app::ParseWalkthrough(text, "fuzz.walk");
    } catch (const app::WalkthroughSyntaxError& e) {
        fuzz::Require(std::string(e.what()).find("fuzz.walk") != std::string::npos, "a syntax error names the file");
        return 0;
    }
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const app::WalkthroughStep& step : steps) {
        fuzz::Require(step.line > previous && step.line <= lines, "steps follow the lines in order");
        fuzz::Require(text.find(step.source) != std::string::npos, "a step keeps its line as written");
        previous = step.line;
    }
    return 0;
}
