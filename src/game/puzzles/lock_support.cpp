/*
 * Helpers the locks call to play sounds, to tell the story flowchart of a success, and to check at
 * load time that the flowchart can receive it. Sounds go through the GameFacade instance and are
 * skipped when there is none. A success without a flowchart is logged and changes nothing.
 */
#include "game/puzzles/lock_support.h"

#include <cmath>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/load_context.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"
#include "game/core/game_facade.h"

namespace locks {

void PlaySound(const std::string& block) {
    if (GameFacade* game = GameFacade::Instance()) game->BlockStartExecution(block);
}

void PlayClickSound() { PlaySound("AnNiu3Clip"); }

void PlayWrongTrySound() { PlaySound("WrongClip"); }

void ReportSuccess(flowchart::Flowchart* story, const std::string& variable, const std::string& lock) {
    if (!story) {
        engine::Debug::LogError("puzzles", lock + ": no Flowchart to tell \"" + variable + "\"");
        return;
    }
    story->SetBooleanVariable(variable, true);
}

std::string Who(const engine::Component& c, const char* type) {
    return "\"" + c.gameObject()->name() + "\" " + type + ": ";
}

void RequireStoryBool(const engine::Ref<flowchart::Flowchart>& story, const std::string& variable,
                      const std::string& place, engine::LoadContext& ctx) {
    if (!story) {
        ctx.Error(place + "Flowchart: no flowchart to tell \"" + variable + "\"");
        return;
    }
    // The lookup can come back null, so that is tested before the type; a variable of another type
    // counts as undeclared.
    const flowchart::Variable* v = story->FindVariable(variable);
    if (!v || v->type() != flowchart::VariableType::Boolean)
        ctx.Error(place + "Flowchart: flowchart \"" + story->name() + "\" declares no bool \"" + variable + "\"");
}

// 89.6 gives "90", and -0.4 gives "0" without a minus sign, because the rounding yields an
// integer.
std::string WholeNumber(float value) { return std::to_string(std::lround(value)); }

}  // namespace locks
