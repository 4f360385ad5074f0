// The desktop stand-in of the native dialog plug-in, "com.orbel.zlnative.dialog.ZLDialogManager":
// each dialog is drawn in the game's own window, over everything, with its title, message and
// buttons. The OK button answers "OnSubmit", the close button and a click beside the dialog
// "OnCancel" (and so does the back key while the dialog is on screen, the newest dialog first,
// without the game seeing the key), as engine messages to the scene object "ZLDialogManager" with the dialog's id in
// decimal. Ids are distinct (counted from 1). "ZLDissmissDialog" closes a dialog unanswered.
#pragma once

#include <vector>

#include "android/in_process_backend.h"

namespace bridge::standins {

void RegisterDialogPlugin(InProcessBackend& backend);

// Answers an open dialog as its buttons do; false when no dialog of that id is open.
bool AnswerDesktopDialog(int id, bool submit);
// The ids of the dialogs on screen, oldest first.
std::vector<int> OpenDesktopDialogs();

}  // namespace bridge::standins
