// The text table and the localised home pictures: language choice and fallback, the "[NoDefine]"
// answer, loading once, and every kind of damaged language file. Language files are made here
// with the build's key, in a scratch resource folder searched before the real assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>

#include "android/standins/desktop_standins.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/register_game_types.h"
#include "game/framework/aes_ecb.h"
#include "game/framework/base64.h"
#include "game/plugin/plugin_sdk_android.h"
#include "game/plugin/plugin_sdk_mgr.h"
#include "game/ui_helpers/localization.h"
#include "game/panels/panel_stack.h"
#include "game/ui_helpers/language_file.h"
#include "game/ui_helpers/ui_localized_mgr.h"

namespace {

namespace fs = std::filesystem;
using engine::SystemLanguage;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Builds the content of a language file: the JSON is encrypted first and the cipher bytes are then
// written as Base64. Passing another key makes a file that is well formed as Base64 but does not
// decrypt to the JSON under the build's key.
std::string Protect(const std::string& json, std::string_view key = SaveHelper::Key()) {
    return Zell::Base64::Encode(Zell::AesEcb::Encrypt(Bytes(json), key));
}

// The two arguments are pasted in without escaping, so they must hold no quotes or backslashes.
// The entry "12" is the same in every file, which leaves "hello" to tell the languages apart.
std::string LanguageJson(const std::string& type, const std::string& hello) {
    return R"({"LanguageType":")" + type + R"(","LanguageData":{"hello":")" + hello + R"(","12":"第十二条"}})";
}

class Localization : public ::testing::Test {
protected:
    // Optional, so that Restart can replace the engine in the middle of a test.
    std::optional<engine::Engine> engine;
    fs::path root;

    Localization() {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps the tests of one process
        // apart, so no test meets files that another has written.
        root = fs::temp_directory_path() / ("lr-lang-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "LTLocalization");
        Restart();
    }
    // A new game: a fresh engine (and resource cache) and no table yet.
    void Restart() {
        engine.reset();
        engine.emplace();
        // This is the only root the fixture adds, so a language whose file the test has not
        // written counts as missing.
        engine->resources().AddRoot(root.string());
        // The table is static and outlives the engine; without this the new game would go on
        // answering from the old one's texts.
        LTLocalization::Reset();
    }
    ~Localization() override {
        LTLocalization::Reset();
        fs::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return. Binary mode keeps the bytes exactly as given.
    void WriteFile(const std::string& code, const std::string& text) const {
        std::ofstream(root / "LTLocalization" / (code + ".txt"), std::ios::binary) << text;
    }
    // Changes only what the system reports. A table that is already loaded stays in use until
    // Reset or ManualSetLanguage.
    void SetLanguage(SystemLanguage language) { engine->application().systemLanguage = language; }
};

TEST_F(Localization, EachSystemLanguageReadsItsOwnFileAndOthersReadEnglish) {
    WriteFile("CN", Protect(LanguageJson("ChineseSimplified", "你好")));
    WriteFile("CN_HK", Protect(LanguageJson("ChineseTraditional", "你好啊")));
    WriteFile("EN", Protect(LanguageJson("English", "Hello")));
    WriteFile("JP", Protect(LanguageJson("Japanese", "こんにちは")));
    WriteFile("KR", Protect(LanguageJson("Korean", "안녕하세요")));
    struct Case {
        SystemLanguage language;
        const char* code;
        const char* hello;
    };
    for (const Case& c : {Case{SystemLanguage::Chinese, "CN", "你好"}, Case{SystemLanguage::ChineseSimplified, "CN", "你好"},
                          Case{SystemLanguage::ChineseTraditional, "CN_HK", "你好啊"},
                          Case{SystemLanguage::Japanese, "JP", "こんにちは"}, Case{SystemLanguage::Korean, "KR", "안녕하세요"},
                          Case{SystemLanguage::English, "EN", "Hello"}, Case{SystemLanguage::German, "EN", "Hello"},
                          Case{SystemLanguage::Unknown, "EN", "Hello"}}) {
        SCOPED_TRACE(engine::SystemLanguageName(c.language));
        EXPECT_STREQ(LTLocalization::LanguageCode(c.language), c.code);
        // The table loads at the first look-up and then stays, so without a reset the first case's
        // Chinese text would answer for all the others.
        LTLocalization::Reset();
        SetLanguage(c.language);
        EXPECT_EQ(LTLocalization::GetText("hello"), c.hello);
    }
}

TEST_F(Localization, TraditionalChineseWithoutItsFileGetsEnglishNotSimplified) {
    // The simplified file is present so that a wrong fallback would show up as its text instead of
    // "Hello".
    WriteFile("CN", Protect(LanguageJson("ChineseSimplified", "你好")));
    WriteFile("EN", Protect(LanguageJson("English", "Hello")));
    SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LTLocalization::GetText("hello"), "Hello");
}

TEST_F(Localization, AnAbsentKeyAnswersNoDefineAndTheKey) {
    WriteFile("EN", Protect(LanguageJson("English", "Hello")));
    SetLanguage(SystemLanguage::English);
    EXPECT_EQ(LTLocalization::GetText("13"), "[NoDefine]13");
    // An empty key is looked up like any other absent one, so only the prefix is left.
    EXPECT_EQ(LTLocalization::GetText(""), "[NoDefine]");
    EXPECT_EQ(LTLocalization::GetText("12"), "第十二条");
}

TEST_F(Localization, TheTableIsLoadedOnceUntilTheLanguageIsSetByHand) {
    WriteFile("EN", Protect(LanguageJson("English", "Hello")));
    WriteFile("JP", Protect(LanguageJson("Japanese", "こんにちは")));
    SetLanguage(SystemLanguage::English);
    EXPECT_EQ(LTLocalization::GetText("hello"), "Hello");
    // Both the system language and the file on disk change after the first look-up, and neither
    // may reach the table already loaded.
    SetLanguage(SystemLanguage::Japanese);
    WriteFile("EN", Protect(LanguageJson("English", "Changed on disk")));
    EXPECT_EQ(LTLocalization::GetText("hello"), "Hello");
    EXPECT_EQ(LTLocalization::Language(), SystemLanguage::English);

    // The system language has been Japanese since the change above, yet it takes this call to
    // replace the English table.
    LTLocalization::ManualSetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(LTLocalization::GetText("hello"), "こんにちは");
}

TEST_F(Localization, NoFileAtAllLogsTheErrorAndEveryLookUpAnswersNoDefine) {
    engine::LogCapture log;
    // The folder is empty, so neither the Korean file nor the English fallback can be found.
    SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(LTLocalization::GetText("hello"), "[NoDefine]hello");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "未检测到语言配置文件"));
}

// A full padding block cut off leaves a last block ending in 0x00: never valid padding.
std::string BadPadding() {
    std::string plain = LanguageJson("English", "Hello");
    // Spaces and one zero byte fill the text up to a multiple of 16. This JSON has 79 bytes, 79 %
    // 16 is 15, so no space is added and the zero byte makes 80. The spaces matter only if the
    // text changes; JSON allows them at its end.
    plain.append(16 - plain.size() % 16 - 1, ' ');
    plain.push_back('\0');
    auto cipher = Zell::AesEcb::Encrypt(Bytes(plain), SaveHelper::Key());
    // Encryption turned the 80 bytes into 96 by adding a whole block of padding. Cutting 16 bytes
    // leaves the 80 of the text, whose final zero byte is then read as the padding length.
    cipher.resize(cipher.size() - 16);
    return Zell::Base64::Encode(cipher);
}

TEST_F(Localization, ADamagedFileFailsTheLoadNamingItAndTheGameGoesOn) {
    const std::string good = Protect(LanguageJson("English", "Hello"));
    struct Case {
        const char* damage;
        std::string text;
    };
    // The cases fail at successive stages of reading: decoding, decryption, parsing and the shape
    // of the data. "*" is not in the Base64 alphabet, and 20 Base64 characters decode to 15 bytes,
    // less than one 16-byte block.
    for (const Case& c : {Case{"bad Base64", good.substr(0, good.size() - 1) + "*"}, Case{"cut short", good.substr(0, 20)},
                          Case{"wrong key", Protect(LanguageJson("English", "Hello"), "AnotherKey123456")},
                          Case{"bad padding", BadPadding()}, Case{"not JSON", Protect("LanguageData: hello")},
                          Case{"texts not strings", Protect(R"({"LanguageType":"English","LanguageData":{"hello":5}})")},
                          Case{"no texts", Protect(R"(["hello"])")}}) {
        SCOPED_TRACE(c.damage);
        WriteFile("EN", c.text);
        // The new engine has an empty resource cache, so this round reads the file just written
        // and not the one from the round before.
        Restart();
        engine::LogCapture log;
        SetLanguage(SystemLanguage::English);
        EXPECT_EQ(LTLocalization::GetText("hello"), "[NoDefine]hello");
        // The second look-up must not try the file again: the error count below stays at 1.
        EXPECT_EQ(LTLocalization::GetText("hello"), "[NoDefine]hello");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the language file \"LTLocalization/EN\" cannot be read"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(Localization, SaveHelperReadsAProtectedFileAndAnswersNothingForAMissingOne) {
    WriteFile("EN", Protect(LanguageJson("English", "Hello")));
    // With true the first argument is the path of a file; with false, as in the last check, it is
    // the protected text itself.
    std::optional<nlohmann::json> data = SaveHelper::ReadData((root / "LTLocalization" / "EN.txt").string(), true);
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["LanguageData"]["hello"], "Hello");
    EXPECT_FALSE(SaveHelper::ReadData((root / "none.txt").string(), true));
    // Damaged text throws, while a missing file gives an empty optional, so a caller has to deal
    // with both.
    EXPECT_THROW(SaveHelper::ReadData("not base64!", false), ProtectedTextError);
}

// Every key the scenes, the hint list and the code use is in all five language sources, and the
// five hold the same keys: no player meets a "[NoDefine]" text or another language's word.
void CollectSceneKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        // A node without a "type" counts as some other component. A LocalizedText without a "Key"
        // adds an empty key, which then has to be found in every language like the rest.
        if (node.value("type", "") == "LocalizedText") keys.insert(node.value("Key", ""));
        // The children are searched even below a match, since components and objects may nest to
        // any depth.
        for (auto& [name, child] : node.items()) CollectSceneKeys(child, keys);
    } else if (node.is_array()) {
        for (auto& child : node) CollectSceneKeys(child, keys);
    }
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Drops the three-byte UTF-8 mark at the start, if there is one, so that the text handed to
    // the parser begins with the JSON itself. A file that cannot be opened gives an empty text,
    // and the parse then throws.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return nlohmann::json::parse(text);
}

TEST(LanguageSources, EveryKeyTheGameUsesIsInEveryLanguage) {
    const fs::path assets = LR_ASSETS_DIR;
    std::set<std::string> used = {"sound_on", "sound_off"};  // the sound switch's label
    // Takes in every scene or prefab file below Resources, but not the data tables that lie
    // directly in a "Jsons" folder; the one of those that names texts is read separately below.
    for (auto& entry : fs::recursive_directory_iterator(assets / "Resources"))
        if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "Jsons")
            CollectSceneKeys(ReadJson(entry.path()), used);
    const nlohmann::json tips = ReadJson(assets / "Resources/Jsons/Tip.json");
    // Hints are looked up by their number written as text, so an Id of 12 needs the key "12".
    for (auto& tip : tips) used.insert(std::to_string(tip["Id"].get<int>()));
    // Guards against a scan that finds next to nothing, for instance after a folder has moved: the
    // loops below would then pass without checking anything.
    ASSERT_GT(used.size(), 10u);

    std::set<std::string> english;
    // Held in a named variable because items() refers to the object it is called on, which must
    // live as long as the loop.
    const nlohmann::json englishData = ReadJson(assets / "Languages/EN.json")["LanguageData"];
    for (auto& [key, text] : englishData.items()) english.insert(key);
    // English is in the list as well: the comparison with itself says nothing, but its used keys
    // and empty texts still need the check.
    for (const char* code : {"CN", "CN_HK", "EN", "JP", "KR"}) {
        SCOPED_TRACE(code);
        nlohmann::json data = ReadJson(assets / "Languages" / (std::string(code) + ".json"))["LanguageData"];
        std::set<std::string> keys;
        for (auto& [key, text] : data.items()) {
            keys.insert(key);
            EXPECT_FALSE(text.get<std::string>().empty()) << key;
        }
        for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << "no text for \"" << key << "\"";
        // Stricter than the check above: it also catches a key that no scene uses but that one
        // language has and English lacks, or the reverse.
        EXPECT_EQ(keys, english);
    }
}

TEST(LocalizationData, TextFormListsEveryKeyAndValue) {
    LTLocalizationData data{"English", {{"1", "One"}, {"2", "Two"}}};
    // The line breaks stand between the entries, with none after the last.
    EXPECT_EQ(data.ToString(), "LanguageType:English\nKey:[1]|Value:[One]\nKey:[2]|Value:[Two]");
}

// The real start scene with the real language files and the pictures rendered at build time.
class HomeScreenLanguage : public ::testing::Test {
protected:
    // Empty until Start is called, which a test must do before it uses SpriteOf or TextOf.
    std::optional<engine::Engine> engine;
    fs::path dataDir;

    HomeScreenLanguage() {
        static int counter = 0;
        dataDir = fs::temp_directory_path() / ("lr-home-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dataDir);
    }
    ~HomeScreenLanguage() override {
        // The engine goes first, so that the objects of its scene are destroyed while the plug-ins
        // and managers they may use are still there.
        engine.reset();
        ZLPluginSDKMgr::Reset();
        ZLPluginSDKAndroid::Reset();
        bridge::JavaBackend::Install(nullptr);
        UIManager::Reset();
        LTLocalization::Reset();
        fs::remove_all(dataDir);
    }
    // A new start of the game in this language: its first frame.
    void Start(SystemLanguage language) {
        engine.reset();
        UIManager::Reset();
        LTLocalization::Reset();
        engine.emplace();
        // The plug-ins answer as on the desktop (the SDK host starts them with the scene).
        bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend({}));
        engine->application().persistentDataPath = dataDir.string();
        // The language has to be set before the scene loads, because the table is read once, in
        // the language reported at that moment.
        engine->application().systemLanguage = language;
        RegisterGameTypes(engine->registry());
        engine->resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        // The second root holds the pictures rendered by the build; the first has the scene and
        // the language files.
        engine->resources().AddRoot(std::string(LR_GENERATED_ASSETS_DIR) + "/Resources");
        engine->LoadSceneNow("Start");
        // One frame lets the components start and put their pictures and texts in place before
        // they are read.
        engine->Tick(1.0f / 60.0f);
    }
    // A missing object, Image or sprite all give "(none)", so the comparison fails with a readable
    // value instead of a null access. Only "UICanvas" itself must exist.
    std::string SpriteOf(const std::string& path) const {
        engine::Transform* t = engine::GameObject::Find("UICanvas")->transform()->Find(path);
        auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name : "(none)";
    }
    std::string TextOf(const std::string& path) const {
        engine::Transform* t = engine::GameObject::Find("UICanvas")->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
};

TEST_F(HomeScreenLanguage, EveryLanguageShowsItsOwnPicturesAndTexts) {
    struct Case {
        SystemLanguage language;
        const char* logo;
        const char* start;
        const char* ok;
        const char* subtitle;
    };
    // French stands for the languages without pictures of their own, which get the English set.
    for (const Case& c : {Case{SystemLanguage::Chinese, "ming_zzw", "main_btn_start_ch", "ok_ch", "想办法逃出每一个房间"},
                          Case{SystemLanguage::ChineseTraditional, "ming_fw", "main_btn_start_hk", "ok_hk", "想辦法逃出每一個房間"},
                          Case{SystemLanguage::Japanese, "ming_rw", "main_btn_start_jp", "ok_jp", "すべての部屋から脱出しよう"},
                          Case{SystemLanguage::Korean, "ming_hw", "main_btn_start_kr", "ok_kr", "모든 방에서 탈출하세요"},
                          Case{SystemLanguage::French, "ming_yw", "main_btn_start_en", "ok_en", "Find your way out of every room"}}) {
        SCOPED_TRACE(engine::SystemLanguageName(c.language));
        // Opened before Start, so that a warning or error during loading also counts in the last
        // check.
        engine::LogCapture log;
        Start(c.language);
        EXPECT_EQ(SpriteOf("Home_Panel/Title"), c.logo);
        EXPECT_EQ(SpriteOf("Home_Panel/StartButton"), c.start);
        EXPECT_EQ(SpriteOf("TiShi_Panel/Frame/XunWenTran/OK_Bt"), c.ok);
        EXPECT_EQ(TextOf("Home_Panel/Subtitle"), c.subtitle);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
