/*
 * Draws the game's native dialogs as engine views and sends the player's answer back as an engine
 * message. A static call goes through Show, which takes the next id, and ShowView, which builds
 * the view and enters it in g_open. Buttons, a click beside the panel and the back key all lead to
 * AnswerDesktopDialog, which closes the view before it sends the message. A dismissal goes
 * straight to CloseView and sends none.
 */
#include "android/standins/dialog_standin.h"

#include <map>
#include <string>

#include "android/engine_messages.h"
#include "android/standins/android_framework.h"
#include "android/standins/standin_view.h"
#include "android/standins/wire_log.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace bridge::standins {
namespace {

constexpr const char* kDialogs = "com.orbel.zlnative.dialog.ZLDialogManager";

// A dialog on screen and its taker of the back key in the input of the engine that shows it.
struct OpenDialog {
    engine::Ref<engine::GameObject> view;
    int backKeyTaker = 0;
    // Only compared with the current engine, never followed.
    const engine::Engine* engine = nullptr;
};

// The dialogs on screen. Main thread only: dialogs are shown, answered and dismissed there.
std::map<int, OpenDialog> g_open;
// Not reset when a new backend is registered, so an id is not reused for a later dialog.
int g_nextId = 1;

std::string Str(const JavaValue& v) { return TextOf(v); }

void ShowView(int id, const std::string& title, const std::string& msg, const std::string& ok, const std::string& close) {
    // With no engine nothing is opened, but Show still returns the id; answering it later gives
    // false.
    if (!engine::Engine::HasCurrent()) return;
    int unit = TextUnit();
    // The id raises the order, so dialog 3 at 30003 covers dialog 2 at 30002.
    engine::GameObject* root = ModalRoot("ZLNativeDialog " + std::to_string(id), 30000 + id);

    // Covers the whole window and is made before the panel, so a click that misses the panel lands
    // here and cancels.
    engine::GameObject* dim = FilledBox("Dim", root->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    dim->AddComponent<engine::Button>()->onClick.AddListener([id] { AnswerDesktopDialog(id, false); });

    engine::GameObject* panel = FilledBox("Panel", root->transform(), {0.08f, 0.36f}, {0.92f, 0.64f}, {0.98f, 0.98f, 0.98f, 1});
    Label(Box("Title", panel->transform(), {0.05f, 0.72f}, {0.95f, 0.95f}), title, unit * 3 / 2);
    Label(Box("Message", panel->transform(), {0.05f, 0.32f}, {0.95f, 0.72f}), msg, unit);
    auto answer = [id](bool submit) { return [id, submit] { AnswerDesktopDialog(id, submit); }; };
    // ZLShowDialog passes both captions empty and gets no button, which leaves the click beside
    // the panel and the back key to close it.
    if (!close.empty() && !ok.empty()) {
        LabelledButton("Close", panel->transform(), {0.06f, 0.06f}, {0.47f, 0.26f}, close, unit, answer(false));
        LabelledButton("Ok", panel->transform(), {0.53f, 0.06f}, {0.94f, 0.26f}, ok, unit, answer(true));
    } else if (!close.empty()) {
        LabelledButton("Close", panel->transform(), {0.3f, 0.06f}, {0.7f, 0.26f}, close, unit, answer(false));
    }
    // The back key cancels the dialog, as an Android dialog's back does; the newest dialog is
    // asked first, and the game behind does not see the key.
    engine::Engine& e = engine::Engine::Current();
    int taker = e.input().AddBackKeyTaker([id] { return AnswerDesktopDialog(id, false); });
    g_open[id] = {engine::Ref<engine::GameObject>(root), taker, &e};
}

// An unknown or already closed id is ignored, so a dismissal may come after the answer.
void CloseView(int id) {
    auto it = g_open.find(id);
    if (it == g_open.end()) return;
    OpenDialog& open = it->second;
    if (engine::GameObject* view = open.view.Get()) engine::Destroy(view);
    // The taker's number means something only in the engine that issued it; in another engine it
    // could name a different taker.
    if (open.backKeyTaker && engine::Engine::HasCurrent() && &engine::Engine::Current() == open.engine)
        engine::Engine::Current().input().RemoveBackKeyTaker(open.backKeyTaker);
    g_open.erase(it);
}

JavaValue Show(const char* method, const JavaArgs& a, const std::string& ok, const std::string& close) {
    WireLog::Record(kDialogs, method, a);
    int id = g_nextId++;
    ShowView(id, Str(a[0]), Str(a[1]), ok, close);
    return id;
}

}  // namespace

bool AnswerDesktopDialog(int id, bool submit) {
    if (!g_open.count(id)) return false;
    // Closed before the message goes out, so a second answer to the same id returns false and
    // sends nothing.
    CloseView(id);
    SendEngineMessage("ZLDialogManager", submit ? "OnSubmit" : "OnCancel", std::to_string(id));
    return true;
}

std::vector<int> OpenDesktopDialogs() {
    std::vector<int> ids;
    // The map is ordered by id and ids only grow, which gives oldest first. An entry whose view no
    // longer exists is left out.
    for (auto& [id, open] : g_open)
        if (open.view.Get()) ids.push_back(id);
    return ids;
}

void RegisterDialogPlugin(InProcessBackend& backend) {
    g_open.clear();  // a new backend starts with no dialog open
    backend.RegisterClass(kDialogs)
        .Static("ZLShowDialog", {"String", "String"}, JavaType::Int,
                [](const JavaArgs& a) { return Show("ZLShowDialog", a, "", ""); })
        .Static("ZLShowDialogClose", {"String", "String", "String"}, JavaType::Int,
                [](const JavaArgs& a) { return Show("ZLShowDialogClose", a, "", Str(a[2])); })
        .Static("ZLShowDialogOK", {"String", "String", "String", "String"}, JavaType::Int,
                [](const JavaArgs& a) { return Show("ZLShowDialogOK", a, Str(a[2]), Str(a[3])); })
        .Static("ZLDissmissDialog", {"int"}, JavaType::Void, [](const JavaArgs& a) -> JavaValue {
            WireLog::Record(kDialogs, "ZLDissmissDialog", a);
            CloseView(std::get<int>(a[0]));
            return nullptr;
        });
}

}  // namespace bridge::standins
