// The desktop end of the plug-in's exit flow: a question drawn in the game's own window, "Quit
// the game?", with Yes (the game ends) and No (back to the game), in the texts the program gives
// (the game's own, in the player's language). The back key while it is open answers No, as a
// back press dismisses a dialog on the phone.
#pragma once

#include <functional>
#include <string>

namespace bridge::standins {

struct ExitQuestionTexts {
    std::string question = "Quit the game?";
    std::string yes = "Yes";
    std::string no = "No";
};

// Main thread. Opens the question, or closes it when it is already open.
void AskToQuit(std::function<void()> quit, const ExitQuestionTexts& texts = {});
// Answers the open question as its buttons do; false when none is open.
bool AnswerExitQuestion(bool quit);

}  // namespace bridge::standins
