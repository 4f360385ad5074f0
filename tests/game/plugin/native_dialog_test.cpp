// Native dialogs over the dialog plug-in's wire, on both backends: ids, answers through the engine
// messages to "ZLDialogManager", answers given once.
#include "android/engine_messages.h"
#include "android/standins/dialog_standin.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/native_dialog.h"
#include "plugin_fixture.h"

namespace {

using plugintest::PluginFixture;
using Lines = std::vector<std::string>;
// Prefix of the lines recorded on the receiving side. A line holds the class, the method and the
// arguments with their Java types, so a changed type fails the comparison as surely as a changed
// value.
const std::string kPlugin = "com.orbel.zlnative.dialog.ZLDialogManager.";

using NativeDialog = PluginFixture;

// Collects the answers to one dialog. They go into a list rather than a single flag, so that a
// second answer shows up as a second element.
struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> handle() {
        // The callback holds a pointer to this record, so the record must stay in place, neither
        // moved nor destroyed, for as long as its dialog can still answer.
        return [this](bool b) { got.push_back(b); };
    }
};

TEST_P(NativeDialog, TheThreeKindsGoOverTheWireAndGetDistinctIds) {
    auto a = ZLDialogManager::SP()->ShowDialog("标题", "msg", nullptr);
    auto b = ZLDialogManager::SP()->ShowDialogClose("t", "m", "Close", nullptr);
    auto c = ZLDialogManager::SP()->ShowDialogOK("t", "m", "OK", "Close", nullptr);
    EXPECT_EQ(Received(), (Lines{kPlugin + "ZLShowDialog(java.lang.String \"标题\", java.lang.String \"msg\")",
                                 kPlugin + "ZLShowDialogClose(java.lang.String \"t\", java.lang.String \"m\", java.lang.String \"Close\")",
                                 kPlugin + "ZLShowDialogOK(java.lang.String \"t\", java.lang.String \"m\", java.lang.String \"OK\", java.lang.String \"Close\")"}));
    // The three comparisons after this one cover each pair of dialogs. Answers are matched to
    // dialogs by ID alone, so two open dialogs with the same ID could not be told apart.
    EXPECT_NE(a->ID, -1);
    EXPECT_NE(a->ID, b->ID);
    EXPECT_NE(b->ID, c->ID);
    EXPECT_NE(a->ID, c->ID);
    // None of the three has been answered, so all of them are still waiting. A null callback does
    // not keep a dialog out of the list.
    EXPECT_EQ(ZLDialogManager::SP()->Pending().size(), 3u);
}

TEST_P(NativeDialog, ASubmitAnswersOnceOnALaterFrameAndASecondAnswerOnlyWarns) {
    Answers answers;
    auto dialog = ZLDialogManager::SP()->ShowDialogOK("t", "m", "OK", "Close", answers.handle());
    // The answer travels from the plug-in's side as an engine message that carries the ID as text.
    // Until a frame delivers it, the callback has not run, which is what the check before the Tick
    // proves.
    ASSERT_TRUE(bridgetest::AnswerDialog(GetParam(), dialog->ID, true));
    EXPECT_TRUE(answers.got.empty()) << "the answer is an engine message, delivered by a frame";
    Tick();
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    EXPECT_TRUE(ZLDialogManager::SP()->Pending().empty());

    engine::LogCapture log;
    // Sent straight to the engine instead of through AnswerDialog, so the repeated answer arrives
    // whether or not the backend still knows the dialog. Its ID is no longer pending, so it ends
    // in a warning and the callback is not called again.
    bridge::SendEngineMessage("ZLDialogManager", "OnSubmit", std::to_string(dialog->ID));
    Tick();
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "undefined id:" + std::to_string(dialog->ID)));
}

// Three ways to end a dialog without consent, each answering false once. The cancel comes from the
// plug-in and needs a frame; DissmissDialog and Destroy come from the game and answer at once,
// with no Tick before the checks.
TEST_P(NativeDialog, CancelDismissAndDestroyAnswerFalse) {
    Answers cancelled, dismissed, destroyed;
    auto a = ZLDialogManager::SP()->ShowDialogClose("t", "m", "Close", cancelled.handle());
    auto b = ZLDialogManager::SP()->ShowDialog("t", "m", dismissed.handle());
    auto c = ZLDialogManager::SP()->ShowDialog("t", "m", destroyed.handle());
    // Takes away the lines of the three show calls, so that the comparison below sees what came
    // after them.
    Received();
    bridgetest::AnswerDialog(GetParam(), a->ID, false);
    Tick();
    ZLDialogManager::SP()->DissmissDialog(b->ID);
    c->Destroy();
    EXPECT_EQ(cancelled.got, std::vector<bool>{false});
    EXPECT_EQ(dismissed.got, std::vector<bool>{false});
    EXPECT_EQ(destroyed.got, std::vector<bool>{false});
    // Two lines for three dialogs: the cancelled one was closed on the plug-in's side, so the game
    // sends no dismissal for it.
    EXPECT_EQ(Received(), (Lines{kPlugin + "ZLDissmissDialog(int " + std::to_string(b->ID) + ")",
                                 kPlugin + "ZLDissmissDialog(int " + std::to_string(c->ID) + ")"}));
    EXPECT_FALSE(bridgetest::AnswerDialog(GetParam(), b->ID, true)) << "the plug-in closed it";
}

TEST_P(NativeDialog, ARecordNeverShownAndAnUnknownIdDoNothingButWarn) {
    Answers answers;
    ZLNativeDialog never("t", "m", "", "", answers.handle());
    // The record was made directly and not through a show call, so there is nothing to close: no
    // line goes over the wire and its callback stays silent.
    never.Destroy();
    EXPECT_TRUE(Received().empty());
    engine::LogCapture log;
    ZLDialogManager::SP()->OnCancel("41");
    // The IDs arrive as text, so one that is not a number must be handled without an exception.
    // The warning repeats the text as it came.
    ZLDialogManager::SP()->OnSubmit("not a number");
    ZLDialogManager::SP()->DissmissDialog(42);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "undefined id:41"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "undefined id:not a number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "undefined id:42"));
    EXPECT_TRUE(answers.got.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, NativeDialog, ::testing::ValuesIn(bridgetest::AllBackends()), plugintest::BackendParamName);

// On the desktop the dialog is drawn in the game's window and answered with its buttons.
class DesktopDialog : public PluginFixture {};

TEST_P(DesktopDialog, IsDrawnInTheWindowAndItsButtonsAnswer) {
    Answers ok, closed, beside;
    auto a = ZLDialogManager::SP()->ShowDialogOK("Video", "No video is ready", "OK", "Close", ok.handle());
    // The dialog appears in the scene when a frame runs, so its object can be looked up only after
    // this.
    Tick();
    engine::GameObject* view = engine::GameObject::Find("ZLNativeDialog " + std::to_string(a->ID));
    ASSERT_NE(view, nullptr);
    std::vector<std::string> texts;
    for (auto* t : view->GetComponentsInChildren<engine::Text>()) texts.push_back(t->text());
    // The texts come in the order of the objects in the hierarchy: title, message, then the button
    // row with Close before OK.
    EXPECT_EQ(texts, (Lines{"Video", "No video is ready", "Close", "OK"}));

    // The two buttons lie evenly about the middle of the screen, 213 to either side of 540: OK at
    // 753 and Close at 327. A change to the dialog's layout has to be carried over to these
    // points.
    ClickAt({753, 777});  // OK, right of the button row on a 1080 x 1920 screen
    // ClickAt has already run two frames. This one leaves time for the answer, which travels as an
    // engine message.
    Tick();
    EXPECT_EQ(ok.got, std::vector<bool>{true});
    EXPECT_EQ(engine::GameObject::Find("ZLNativeDialog " + std::to_string(a->ID)), nullptr);

    auto b = ZLDialogManager::SP()->ShowDialogOK("t", "m", "OK", "Close", closed.handle());
    Tick();
    ClickAt({327, 777});  // Close
    Tick();
    auto c = ZLDialogManager::SP()->ShowDialog("t", "m", beside.handle());
    Tick();
    // A click outside the dialog counts as a refusal, so the callback gets false, just as with
    // Close.
    ClickAt({540, 200});  // beside the dialog
    Tick();
    EXPECT_EQ(closed.got, std::vector<bool>{false});
    EXPECT_EQ(beside.got, std::vector<bool>{false});
    EXPECT_TRUE(bridge::standins::OpenDesktopDialogs().empty());
    EXPECT_NE(b->ID, c->ID);
}

// Limited to the in-process backend, because there the dialog is made of scene objects that the
// test can find and click.
INSTANTIATE_TEST_SUITE_P(InProcess, DesktopDialog, ::testing::Values(bridgetest::BackendCase{"InProcess"}), plugintest::BackendParamName);

}  // namespace
