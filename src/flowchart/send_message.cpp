/*
 * Sends the message and continues in either case: an empty name is reported by Validate at load
 * and logged again by OnEnter when the command runs, but does not stop the block.
 */
#include "flowchart/send_message.h"

#include "flowchart/command_check.h"
#include "flowchart/command_colors.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void SendMessage::OnEnter() {
    if (message.empty()) LogCommandError("no message to send");
    else SendFlowchartMessage(message);
    Continue();
}

std::string SendMessage::GetSummary() const { return message.empty() ? "Error: No message specified" : message; }

engine::Color SendMessage::GetButtonColor() const { return colors::kFlow; }

void SendMessage::Validate(CommandCheck& check) const {
    if (message.empty()) check.Problem("message", "no message is named");
}

}  // namespace flowchart
