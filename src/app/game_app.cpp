/*
 * Runs the whole game for one set of options. RunGame reads the walkthrough if there is one,
 * creates the platform and the engine, configures them, installs the plug-in bridge and loads the
 * first scene. Then either the walkthrough runner or RunFrames drives the engine, and the outcome
 * is turned into an exit code. Configuration has to come before the scene load, which relies on
 * the resource roots and registered types. Errors on the way are thrown as exceptions and reported
 * in RunGame alone.
 */
#include "app/game_app.h"

#include <filesystem>
#include <iostream>

#include "app/platform_factory.h"
#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "app/walkthrough/walkthrough_runner.h"
#include "app/walkthrough/walkthrough_script.h"
#include "android/standins/ad_side_standin.h"
#include "android/standins/desktop_standins.h"
#include "game/common/io_utility.h"
#include "game/ui_helpers/toast.h"
#include "game/ui_helpers/localization.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"

namespace app {
namespace {

void ConfigureEngine(engine::Engine& e, const AppOptions& options, const PlatformChoice& choice,
                     std::shared_ptr<bridge::JavaBackend> javaBackend) {
    e.screen().width = choice.screenWidth;
    e.screen().height = choice.screenHeight;
    if (options.safeAreaInsets) {
        auto [left, top, right, bottom] = *options.safeAreaInsets;
        // The insets come as left, top, right, bottom, but the rectangle starts at the bottom left
        // corner. On a 1080 by 1920 screen, insets 0,60,0,40 give x 0, y 40, width 1080 and height
        // 1820.
        float w = static_cast<float>(choice.screenWidth - left - right), h = static_cast<float>(choice.screenHeight - top - bottom);
        if (w <= 0 || h <= 0) throw std::invalid_argument("--safe-area leaves no screen");
        e.screen().safeArea = {static_cast<float>(left), static_cast<float>(bottom), w, h};
        e.screen().safeAreaSet = true;
    }

    // Trailing separators are cut because file names are appended with their own slash; a path of
    // one character, such as the root "/", is kept.
    std::string data = options.dataDir ? *options.dataDir : choice.dataFolder;
    while (data.size() > 1 && (data.back() == '/' || data.back() == '\\')) data.pop_back();
    std::filesystem::create_directories(data);
    e.application().persistentDataPath = data;

    std::string language = options.language ? *options.language : choice.systemLanguage;
    engine::SystemLanguage lang = engine::SystemLanguageFromName(language);
    // The name lookup answers Unknown for names it does not recognise, so only the literal word
    // "Unknown" may ask for that value.
    if (lang == engine::SystemLanguage::Unknown && language != "Unknown")
        throw std::invalid_argument("unknown language \"" + language +
                                    "\" (English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean ...)");
    e.application().systemLanguage = lang;
    e.platform().SetLanguage(language);

    AddResourceRoots(e.resources(), options.assetRoots);
    RegisterAllTypes(e.registry());

    if (javaBackend) {  // a JVM hosts the game: the plug-ins are its Java classes
        bridge::JavaBackend::Install(std::move(javaBackend));
        return;
    }
    // The desktop program has no JVM: the plug-ins are the in-process stand-ins.
    bridge::standins::DesktopOptions android;
    android.sdk.channelName = options.channel;
    android.sdk.analyticsFile = data + "/analytics.jsonl";
    android.sdk.exitGame = [] { engine::Application::Quit(); };
    // Looked up each time the question opens, so the texts follow the localization in force at
    // that moment.
    android.sdk.exitTexts = [] {
        return bridge::standins::ExitQuestionTexts{LTLocalization::GetText("quit_question"), LTLocalization::GetText("quit_yes"),
                                                   LTLocalization::GetText("quit_no")};
    };
    bridge::standins::DesktopAdOptions ads;
    ads.fill = options.adsFill;
    android.sdk.ads = std::make_shared<bridge::standins::DesktopAdSide>(ads);
    android.showToast = [](const std::string& text) { toast::Show(text); };
    bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend(std::move(android)));
}

int RunFrames(engine::Engine& e, const AppOptions& options) {
    engine::Platform& platform = e.platform();
    // A negative value means no limit, here and for the time limit. Zero frames ends the loop
    // before the first tick.
    long framesLeft = options.frames ? *options.frames : -1;
    // A screenshot with no length given needs just one frame; without this the loop would run
    // until the player quits.
    if (options.screenshot && !options.frames && !options.seconds) framesLeft = 1;
    double timeLimit = options.seconds ? *options.seconds : -1;
    double elapsed = 0;
    while (!platform.QuitRequested() && !e.application().quitRequested) {
        if (framesLeft == 0) break;
        // The small tolerance lets a sum of frame times that rounding left just short of the limit
        // count as having reached it.
        if (timeLimit >= 0 && elapsed >= timeLimit - 1e-9) break;
        // The idle flag is passed only when neither limit is set, so a run of fixed length keeps
        // ticking even when the engine has nothing to do.
        float dt = platform.WaitForNextFrame(e.IsIdle() && framesLeft < 0 && timeLimit < 0);
        e.Tick(dt);
        elapsed += dt;
        if (framesLeft > 0) --framesLeft;
    }
    return 0;
}

std::vector<WalkthroughStep> ReadWalkthrough(const std::string& file) {
    // Checked separately so that a folder gets its own message instead of the general read error.
    if (std::filesystem::is_directory(file)) throw std::invalid_argument("the walkthrough " + file + " is a folder");
    auto text = IOUtility::ReadAllText(file);
    if (!text) throw std::invalid_argument("cannot read the walkthrough " + file);
    return ParseWalkthrough(*text, file);
}

}  // namespace

int RunGame(const AppOptions& options, std::shared_ptr<bridge::JavaBackend> javaBackend) {
    try {
        std::vector<WalkthroughStep> steps;
        // Parsed before the platform is created, so a faulty script ends the run before any window
        // opens.
        if (options.walkthrough) steps = ReadWalkthrough(*options.walkthrough);
        std::optional<engine::LogCapture> log;  // a walkthrough may expect what start-up logged
        if (options.walkthrough) log.emplace();
        PlatformChoice choice = CreatePlatform(options);
        // Only the platform is moved out of the choice; its sizes, data folder and language are
        // still read by ConfigureEngine.
        engine::Engine e(std::move(choice.platform));
        // The bridge's UI thread stops before the engine and the program's statics go: an action
        // still queued there (a toast) would otherwise run on freed memory.
        struct BridgeUninstall {
            // Being declared after the engine, this runs before the engine's destructor, also when
            // configuration or the scene load throws.
            ~BridgeUninstall() { bridge::JavaBackend::Install(nullptr); }
        } bridgeUninstall;
        ConfigureEngine(e, options, choice, std::move(javaBackend));
        e.LoadSceneNow(options.scene.empty() ? kStartScene : options.scene);
        int code = 0;
        if (options.walkthrough) {
            WalkthroughResult result = WalkthroughRunner(e, *log, *options.walkthrough).Run(steps);
            if (!result.passed) {
                std::cerr << "walkthrough failed at " << result.message << "\n";
                code = 1;
            }
        } else {
            code = RunFrames(e, options);
        }
        // The screenshot is also taken after a failed walkthrough. A failed save decides the exit
        // code first, then the game's own code, then the walkthrough's result.
        if (options.screenshot && !e.platform().SaveScreenshot(*options.screenshot)) return 1;
        // A failure the game reported (a level list it cannot start from) ends the program.
        if (e.application().exitCode != 0) return e.application().exitCode;
        return code;
    } catch (const engine::SceneLoadError& err) {
        std::cerr << "lockedrooms: " << err.what() << "\n";
        return 1;
    } catch (const WalkthroughSyntaxError& err) {
        std::cerr << "lockedrooms: " << err.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& err) {
        std::cerr << "lockedrooms: " << err.what() << "\n";
        return 1;
    } catch (const std::exception& err) {
        // Reached only by exceptions that none of the handlers above matched, such as a data
        // folder that cannot be created.
        std::cerr << "lockedrooms: unexpected failure: " << err.what() << "\n";
        return 2;
    }
}

}  // namespace app
