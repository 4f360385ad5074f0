/*
 * Draws a modal yes/no question over the game and keeps its root object and the quit action in two
 * globals, set together and cleared together. The dim background, both buttons and a second
 * AskToQuit end in AnswerExitQuestion, which takes the view down and runs the action for Yes only.
 */
#include "android/standins/exit_question.h"

#include "android/standins/standin_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace bridge::standins {
namespace {

constexpr int kQuestionOrder = 40000;  // over the ads and the dialogs

// The question on screen and what Yes does. Main thread only.
engine::Ref<engine::GameObject> g_view;
std::function<void()> g_quit;

}  // namespace

bool AnswerExitQuestion(bool quit) {
    engine::GameObject* view = g_view.Get();
    if (!view) return false;
    engine::Destroy(view);
    g_view = {};
    // Taken out of the global before it runs, so an action that opens a new question does not lose
    // the callback it has just stored.
    auto action = std::move(g_quit);
    g_quit = nullptr;
    if (quit && action) action();
    return true;
}

void AskToQuit(std::function<void()> quit, const ExitQuestionTexts& texts) {
    // A call while the question is open answers it with No and drops the new callback.
    if (AnswerExitQuestion(false) || !engine::Engine::HasCurrent()) return;
    g_quit = std::move(quit);
    const int unit = TextUnit();
    engine::GameObject* root = ModalRoot("ZLExitQuestion", kQuestionOrder);
    engine::GameObject* dim = FilledBox("Dim", root->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    dim->AddComponent<engine::Button>()->onClick.AddListener([] { AnswerExitQuestion(false); });
    engine::GameObject* panel = FilledBox("Panel", root->transform(), {0.1f, 0.4f}, {0.9f, 0.6f}, {0.98f, 0.98f, 0.98f, 1});
    Label(Box("Question", panel->transform(), {0.05f, 0.45f}, {0.95f, 0.9f}), texts.question, unit * 3 / 2);
    LabelledButton("No", panel->transform(), {0.06f, 0.08f}, {0.47f, 0.36f}, texts.no, unit, [] { AnswerExitQuestion(false); });
    LabelledButton("Yes", panel->transform(), {0.53f, 0.08f}, {0.94f, 0.36f}, texts.yes, unit, [] { AnswerExitQuestion(true); });
    g_view = engine::Ref<engine::GameObject>(root);
}

}  // namespace bridge::standins
