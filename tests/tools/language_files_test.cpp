// encrypt-lang and decrypt-lang: the round trip, compatibility with `openssl enc -aes-128-ecb`
// in both directions, and the checks that make a bad source fail the build.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The tests pass language files through the tool and compare the results byte for byte with the
// source and with what the openssl command produces. The fixture's Tool builds a quoted command
// line and hands it to Shell, which also runs openssl directly, so both leave their errors in the
// same stderr.txt. Each command overwrites that file, so it describes the latest one alone. The
// failure tests look for a message that names the exact problem and for the absence of an output.
const std::string kKey = "LockedRoomsDev16";
// openssl takes the key in hex after -K, so this has to change together with kKey.
const std::string kKeyHex = "4c6f636b6564526f6f6d734465763136";  // the same 16 bytes
// The failure cases depend on this text: entry "1" begins with U+672C, the first character a Latin
// face is reported to lack.
const std::string kSource =
    R"({"LanguageType":"Japanese","LanguageData":{"1":"本棚に道具があります。","hint_title":"ヒント"}})";

class LanguageFiles : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lr_lang_tool_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The redirect is appended to the end of the text, so the command should be a single program
    // call; in a pipeline only the last program's errors would be caught.
    int Shell(const std::string& command) const {
        const int status = std::system((command + " 2> '" + P("stderr.txt") + "'").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Tool(const std::vector<std::string>& args) const {
        std::string command = "'" LR_ASSETS_TOOL "'";
        for (const auto& a : args) command += " '" + a + "'";
        return Shell(command);
    }
};

TEST_F(LanguageFiles, EncryptThenDecryptGivesTheSourceBack) {
    Write("JP.json", kSource);
    ASSERT_EQ(Tool({"encrypt-lang", "--key", kKey, "--face", "JP", P("JP.json"), P("JP.txt")}), 0) << Read("stderr.txt");
    const std::string text = Read("JP.txt");
    // The allowed set has no newline, so this also requires the Base64 to be one unbroken line.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    ASSERT_EQ(Tool({"decrypt-lang", "--key", kKey, P("JP.txt"), P("back.json")}), 0) << Read("stderr.txt");
    EXPECT_EQ(Read("back.json"), kSource);
}

TEST_F(LanguageFiles, FilesMadeByOpensslReadBackAndOpensslReadsOurs) {
    Write("JP.json", kSource);
    // The -A option keeps openssl's Base64 on one line; without it the output is wrapped and could
    // not equal the tool's text.
    ASSERT_EQ(Shell("openssl enc -aes-128-ecb -K " + kKeyHex + " -base64 -A -in '" + P("JP.json") + "' -out '" +
                    P("openssl.txt") + "'"),
              0)
        << Read("stderr.txt");
    ASSERT_EQ(Tool({"decrypt-lang", "--key", kKey, P("openssl.txt"), P("from_openssl.json")}), 0) << Read("stderr.txt");
    EXPECT_EQ(Read("from_openssl.json"), kSource);

    ASSERT_EQ(Tool({"encrypt-lang", "--key", kKey, P("JP.json"), P("ours.txt")}), 0) << Read("stderr.txt");
    // ECB takes no initialization vector and openssl adds no salt when the key is given by -K, so
    // equal key and source must give equal text, padding included.
    EXPECT_EQ(Read("ours.txt"), Read("openssl.txt"));
    ASSERT_EQ(Shell("openssl enc -d -aes-128-ecb -K " + kKeyHex + " -base64 -A -in '" + P("ours.txt") + "' -out '" +
                    P("by_openssl.json") + "'"),
              0);
    EXPECT_EQ(Read("by_openssl.json"), kSource);
}

TEST_F(LanguageFiles, BadSourcesAndWrongKeysFailNamingTheProblemAndWriteNothing) {
    Write("good.json", kSource);
    // The wrong-key case below needs this valid ciphertext; without it that case would fail for
    // lack of an input instead.
    ASSERT_EQ(Tool({"encrypt-lang", "--key", kKey, P("good.json"), P("good.txt")}), 0);
    Write("emoji.json", R"({"LanguageType":"Korean","LanguageData":{"7":"열쇠 🔑"}})");
    Write("number.json", R"({"LanguageType":"English","LanguageData":{"7":7}})");
    Write("broken.json", R"({"LanguageType":"English","LanguageData":{)");
    // The game's Latin face (the one English is drawn in) holds no Japanese.
    const std::string latin = LR_GENERATED_ASSETS_DIR "/Resources/Fonts/NotoSansCJK-Latin.otf";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case breaks one thing and keeps the rest valid. "AnotherKey123456" is 16 bytes long, so
    // it passes the length check that "short" fails and gets as far as decryption.
    const std::vector<Case> cases = {
        {{"encrypt-lang", "--key", kKey, "--face", "KR", P("emoji.json"), P("out")}, "/LanguageData/7: the face lacks U+1F511"},
        {{"encrypt-lang", "--key", kKey, P("number.json"), P("out")}, "/LanguageData/7: expected a string"},
        {{"encrypt-lang", "--key", kKey, P("broken.json"), P("out")}, "not JSON"},
        {{"encrypt-lang", "--key", "short", P("good.json"), P("out")}, "16 bytes"},
        {{"encrypt-lang", "--key", kKey, "--face", "XX", P("good.json"), P("out")}, "unknown face"},
        {{"encrypt-lang", "--key", kKey, "--font", latin, P("good.json"), P("out")}, "/LanguageData/1: the face lacks U+672C"},
        {{"encrypt-lang", "--key", kKey, "--font", P("nowhere.otf"), P("good.json"), P("out")}, "cannot open the font"},
        {{"decrypt-lang", "--key", "AnotherKey123456", P("good.txt"), P("out")}, "does not decrypt with this key"},
        {{"decrypt-lang", "--key", kKey, P("good.json"), P("out")}, "not Base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Tool(c.args), 1);
        EXPECT_NE(Read("stderr.txt").find(c.message), std::string::npos) << Read("stderr.txt");
        // All cases write to the same name, so a file left by one would also show up in the cases
        // after it.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

TEST_F(LanguageFiles, ATextSpriteWithACharacterItsFaceLacksFailsThePack) {
    Write("ok.text.json", R"({"text":"확인 🔑","face":"KR","size":40})");
    EXPECT_EQ(Tool({"pack-sheet", P("sheet"), P("ok.text.json")}), 1);
    EXPECT_NE(Read("stderr.txt").find("lacks U+1F511"), std::string::npos) << Read("stderr.txt");
    // The same file without the emoji must pack, which shows that the character alone caused the
    // failure. The sprite's name is the file name without ".text.json".
    Write("ok.text.json", R"({"text":"확인","face":"KR","size":40})");
    ASSERT_EQ(Tool({"pack-sheet", P("sheet"), P("ok.text.json")}), 0) << Read("stderr.txt");
    EXPECT_NE(Read("sheet.sheet.json").find("\"name\": \"ok\""), std::string::npos);
}

}  // namespace
