/*
 * Turns story commands into calls on the panel stack held by UIManager. Commands that push first
 * parse PanelName into a panel type, and a name that does not parse stops the block with the stack
 * untouched. The validator runs the same parse ahead of play, so both report a bad name in the
 * same words.
 */
#include "game/story/panel_commands.h"

#include <optional>

#include "flowchart/command_check.h"
#include "game/panels/panel_stack.h"
#include "game/panels/ui_panel_type.h"

namespace {

std::string UnknownPanel(const std::string& name) { return "PanelName \"" + name + "\" names no UIPanelType"; }

void CheckPanelName(const std::string& name, flowchart::CommandCheck& check) {
    if (!ParseUIPanelType(name)) check.Problem("PanelName", UnknownPanel(name));
}

}  // namespace

void PopPanelBySaga::OnEnter() {
    // With no UIManager nothing is popped, yet the story goes on; the pushing commands treat a
    // missing manager the same way.
    if (UIManager* ui = UIManager::Instance()) {
        if (IsPopAll) ui->PopAllPanel();
        else ui->PopPanel();
    }
    Continue();
}

void PushPanelBySaga::OnEnter() {
    // PanelName is plain text and is parsed on each entry, so a misspelt name shows up here or in
    // Validate, not when the code is built.
    std::optional<UIPanelType> type = ParseUIPanelType(PanelName);
    if (!type) {
        LogCommandError(UnknownPanel(PanelName) + "; the block stops");
        StopParentBlock();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->PushPanel(*type);
    Continue();
}

void PushPanelBySaga::Validate(flowchart::CommandCheck& check) const { CheckPanelName(PanelName, check); }

void PushAndPopPanelBySaga::OnEnter() {
    // The name is checked before anything moves, so a bad name leaves the stack as it was.
    std::optional<UIPanelType> type = ParseUIPanelType(PanelName);
    if (!type) {
        LogCommandError(UnknownPanel(PanelName) + "; the block stops");
        StopParentBlock();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        // The pop has to come first: pushed first, the new panel would be on top and the pop would
        // take it away again.
        ui->PopPanel();
        ui->PushPanel(*type);
    }
    Continue();
}

void PushAndPopPanelBySaga::Validate(flowchart::CommandCheck& check) const { CheckPanelName(PanelName, check); }
