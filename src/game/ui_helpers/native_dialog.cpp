/*
 * Opens native dialogs through a Java plug-in and routes each answer back to its callback. The
 * Show variants build a dialog and pass it to one shared method, which stores it under the id the
 * plug-in returns. An answer or a dismissal looks up that id, removes the entry and then runs the
 * callback, so the pending map holds only dialogs still waiting.
 */
#include "game/ui_helpers/native_dialog.h"

#include <charconv>

#include "android/java_bridge.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

constexpr const char* kDialogPlugin = "com.orbel.zlnative.dialog.ZLDialogManager";

}  // namespace

ZLNativeDialog::ZLNativeDialog(std::string title, std::string msg, std::string ok, std::string close,
                               std::function<void(bool)> handle)
    : Title(std::move(title)), Msg(std::move(msg)), Close(std::move(close)), Ok(std::move(ok)), Handle(std::move(handle)) {}

// The callback is moved out and cleared before it runs, so a nested or later call to onClose on
// the same dialog finds nothing to run.
void ZLNativeDialog::onClose(bool b) {
    if (!Handle) return;
    auto handle = std::move(Handle);
    Handle = nullptr;
    handle(b);
}

// ID stays -1 until the plug-in has returned one, so a dialog that was never shown is left alone.
// Dismissing runs the callback with false.
void ZLNativeDialog::Destroy() {
    if (ID != -1) ZLDialogManager::SP()->DissmissDialog(ID);
}

ZLDialogManager* ZLDialogManager::SP() {
    if (ZLDialogManager* live = _instance.Get()) return live;
    // The plug-in sends its answers to a scene object by name, so this name must stay as it is.
    engine::GameObject* go = engine::GameObject::Create("ZLDialogManager");
    auto* manager = go->AddComponent<ZLDialogManager>();
    _instance = manager;
    engine::DontDestroyOnLoad(go);
    return manager;
}

std::shared_ptr<ZLNativeDialog> ZLDialogManager::Show(std::shared_ptr<ZLNativeDialog> d, const char* method) {
    try {
        bridge::AndroidJavaClass plugin(kDialogPlugin);
        // The number of strings passed follows from which labels are empty, and it has to fit the
        // Java method named by `method`: two for a plain message, three with a close label, four
        // with an OK label.
        if (d->Ok.empty() && d->Close.empty()) d->ID = plugin.CallStatic<int>(method, d->Title, d->Msg);
        else if (d->Ok.empty()) d->ID = plugin.CallStatic<int>(method, d->Title, d->Msg, d->Close);
        else d->ID = plugin.CallStatic<int>(method, d->Title, d->Msg, d->Ok, d->Close);
    } catch (const std::exception& e) {
        engine::Debug::LogError("android", std::string(method) + " failed: " + e.what());
        return d;  // never shown: ID stays -1, nothing will answer it
    }
    _delegates[d->ID] = d;
    return d;
}

std::shared_ptr<ZLNativeDialog> ZLDialogManager::ShowDialog(const std::string& title, const std::string& msg,
                                                            std::function<void(bool)> handle) {
    return Show(std::make_shared<ZLNativeDialog>(title, msg, "", "", std::move(handle)), "ZLShowDialog");
}

std::shared_ptr<ZLNativeDialog> ZLDialogManager::ShowDialogClose(const std::string& title, const std::string& msg,
                                                                 const std::string& close, std::function<void(bool)> handle) {
    return Show(std::make_shared<ZLNativeDialog>(title, msg, "", close, std::move(handle)), "ZLShowDialogClose");
}

std::shared_ptr<ZLNativeDialog> ZLDialogManager::ShowDialogOK(const std::string& title, const std::string& msg,
                                                              const std::string& ok, const std::string& close,
                                                              std::function<void(bool)> handle) {
    return Show(std::make_shared<ZLNativeDialog>(title, msg, ok, close, std::move(handle)), "ZLShowDialogOK");
}

// A failed plug-in call is only logged: the dialog is still taken off the map and its callback
// still gets false.
void ZLDialogManager::DissmissDialog(int id) {
    try {
        bridge::AndroidJavaClass(kDialogPlugin).CallStatic("ZLDissmissDialog", id);
    } catch (const std::exception& e) {
        engine::Debug::LogError("android", std::string("ZLDissmissDialog failed: ") + e.what());
    }
    auto it = _delegates.find(id);
    if (it == _delegates.end()) {
        engine::Debug::LogWarning("undefined id:" + std::to_string(id));
        return;
    }
    // The local pointer keeps the dialog alive after the erase. Erasing first lets the callback
    // open or dismiss other dialogs without disturbing this look-up.
    auto dialog = it->second;
    _delegates.erase(it);
    dialog->onClose(false);
}

void ZLDialogManager::Answer(const std::string& idStr, bool submit) {
    int id = 0;
    auto [end, ec] = std::from_chars(idStr.data(), idStr.data() + idStr.size(), id);
    // The whole string must be a number: "12" finds dialog 12, while "12x" stops at the x and is
    // treated as unknown even if 12 is pending.
    auto it = (ec == std::errc() && end == idStr.data() + idStr.size()) ? _delegates.find(id) : _delegates.end();
    if (it == _delegates.end()) {
        engine::Debug::LogWarning("undefined id:" + idStr);
        return;
    }
    auto dialog = it->second;
    _delegates.erase(it);
    dialog->onClose(submit);
}

void ZLDialogManager::OnSubmit(const std::string& idStr) { Answer(idStr, true); }
void ZLDialogManager::OnCancel(const std::string& idStr) { Answer(idStr, false); }
