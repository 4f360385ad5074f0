// Native dialogs through the dialog plug-in "com.orbel.zlnative.dialog.ZLDialogManager": a
// message without buttons, with a close button, or with an OK and a close button. The manager
// keeps each open dialog under the id the plug-in returned; the plug-in answers with the engine
// messages "OnSubmit" / "OnCancel" (the id in decimal) to the scene object "ZLDialogManager",
// and the dialog's callback runs once: true for a submit, false otherwise.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

class ZLNativeDialog {
public:
    ZLNativeDialog(std::string title, std::string msg, std::string ok, std::string close,
                   std::function<void(bool)> handle);

    // Runs the callback with `b` and forgets it, so that a dialog answers at most once.
    void onClose(bool b);
    // Asks the manager to dismiss the dialog, when it has been shown.
    void Destroy();

    int ID = -1;
    std::string Title;
    std::string Msg;
    std::string Close;
    std::string Ok;
    std::function<void(bool)> Handle;
};

class ZLDialogManager : public engine::MonoBehaviour {
public:
    // The manager, on a scene object "ZLDialogManager" kept across scene loads, made on first use.
    static ZLDialogManager* SP();

    std::shared_ptr<ZLNativeDialog> ShowDialog(const std::string& title, const std::string& msg,
                                               std::function<void(bool)> handle);
    std::shared_ptr<ZLNativeDialog> ShowDialogClose(const std::string& title, const std::string& msg,
                                                    const std::string& close, std::function<void(bool)> handle);
    std::shared_ptr<ZLNativeDialog> ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                                                 const std::string& close, std::function<void(bool)> handle);
    void DissmissDialog(int id);
    void OnSubmit(const std::string& idStr);
    void OnCancel(const std::string& idStr);

    // The dialogs shown and not yet answered or dismissed.
    const std::map<int, std::shared_ptr<ZLNativeDialog>>& Pending() const { return _delegates; }

private:
    std::shared_ptr<ZLNativeDialog> Show(std::shared_ptr<ZLNativeDialog> dialog, const char* method);
    void Answer(const std::string& idStr, bool submit);

    static inline engine::Ref<ZLDialogManager> _instance;
    std::map<int, std::shared_ptr<ZLNativeDialog>> _delegates;
};
