// Story commands that push and pop panels of the panel stack. A PanelName that names no panel
// type is logged and the block stops (the validator reports it before play).
#pragma once

#include <string>

#include "flowchart/command.h"

// Pops the top panel, or every panel with IsPopAll; continues.
class PopPanelBySaga : public flowchart::Command {
public:
    bool IsPopAll = false;
    void OnEnter() override;
};

// Pushes the panel named PanelName; continues.
class PushPanelBySaga : public flowchart::Command {
public:
    std::string PanelName;
    void OnEnter() override;
    void Validate(flowchart::CommandCheck& check) const override;
};

// Pops the top panel, then pushes the panel named PanelName; continues.
class PushAndPopPanelBySaga : public flowchart::Command {
public:
    std::string PanelName;
    void OnEnter() override;
    void Validate(flowchart::CommandCheck& check) const override;
};
