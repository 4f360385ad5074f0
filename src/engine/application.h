// The system around the game: persistent data folder, system language, URL opening, network
// reachability; and the screen's size and safe area. The backend sets them, tests too.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
    Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
    SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified, ChineseTraditional, Unknown
};
const char* SystemLanguageName(SystemLanguage l);
// By its name ("ChineseTraditional"); Unknown for a name that is none.
SystemLanguage SystemLanguageFromName(const std::string& name);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationState {
    std::string persistentDataPath = ".";
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string lastOpenedURL;
    bool quitRequested = false;
    // Every sound is played at this volume; 0 silences the game.
    float audioVolume = 1;
    int exitCode = 0;  // the program's exit code once it quits
};

struct ScreenState {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    bool safeAreaSet = false;  // until set, the safe area is the whole screen
};

class Application {
public:
    static const std::string& persistentDataPath();
    static SystemLanguage systemLanguage();
    static NetworkReachability internetReachability();
    static void OpenURL(const std::string& url);
    // Ends the program after this frame; a non-zero code reports a failure.
    static void Quit(int exitCode = 0);
};

// The game's sound switch: sounds are played only while the volume is above 0.
class AudioListener {
public:
    static float volume();
    static void set_volume(float v);
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
};

}  // namespace engine
