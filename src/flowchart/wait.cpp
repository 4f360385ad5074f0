#include "flowchart/wait.h"

#include <sstream>

#include "flowchart/command_colors.h"

namespace flowchart {

void Wait::OnEnter() {
    // The routine ends with the command: a stopped block stops it (Command::OnStopExecuting).
    if (StartCoroutine(WaitThenContinue()) == 0) {
        LogCommandError("cannot wait on an inactive object; the block stops");
        StopParentBlock();
    }
}

engine::Coroutine Wait::WaitThenContinue() {
    co_yield engine::WaitForSeconds{duration};
    Continue();
}

std::string Wait::GetSummary() const {
    std::ostringstream s;
    s << duration << " s";
    return s.str();
}

engine::Color Wait::GetButtonColor() const { return colors::kFlow; }

}  // namespace flowchart
