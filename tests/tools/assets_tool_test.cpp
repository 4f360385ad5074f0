// Runs the built lockedrooms-assets program on files in a scratch folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/framework/cipher.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Each test runs the built tool as a shell command and judges it by its exit status, its error
// text and the files it leaves. The fixture gives every test an empty folder named after the
// process id and the test, so test processes running side by side do not share files. Run sends
// the tool's stderr to a file in that folder and each run overwrites it, so Stderr has to be read
// before the next Run.
class AssetsToolTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lr_assets_tool_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process with the same id would otherwise put old
        // files in front of the checks that an output does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Path(const std::string& name) const { return dir / name; }

    void Write(const std::string& name, const std::string& content) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test starts the tool on the file.
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    Bytes Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Stderr() const {
        std::ifstream in(Path("stderr.txt"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the tool with arguments (quoted for the shell) and returns its exit status.
    int Run(const std::vector<std::string>& args) const {
        std::string command = "'" LR_ASSETS_TOOL "'";
        // The single quotes keep spaces together and let an empty argument through as '', which
        // the empty-key case needs. An argument must not contain a single quote itself, as that
        // would end the quoting.
        for (const auto& a : args) command += " '" + a + "'";
        command += " 2> '" + Path("stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, so the exit code has to be extracted from it. A shell
        // that did not exit normally gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

const std::string kConfig = R"({"appKey":"demo","channels":["官方","google"]})";

TEST_F(AssetsToolTest, EncryptWritesTheRawCiphertextAndDecryptRestoresTheFile) {
    Write("cfg.json", kConfig);
    ASSERT_EQ(Run({"encrypt-config", "--key", "zl-key", Path("cfg.json"), Path("cfg.bytes")}), 0) << Stderr();
    // Comparing with the cipher called directly shows that the file is the bare ciphertext, with
    // no header or text encoding around it.
    EXPECT_EQ(Read("cfg.bytes"), Zell::ZLEncrypt::Encrypt(kConfig, "zl-key"));

    ASSERT_EQ(Run({"decrypt-config", "--key", "zl-key", Path("cfg.bytes"), Path("back.json")}), 0) << Stderr();
    EXPECT_EQ(Read("back.json"), Bytes(kConfig.begin(), kConfig.end()));
}

TEST_F(AssetsToolTest, WrongKeyFailsClearlyAndWritesNothing) {
    Write("cfg.json", kConfig);
    ASSERT_EQ(Run({"encrypt-config", "--key", "zl-key", Path("cfg.json"), Path("cfg.bytes")}), 0) << Stderr();
    EXPECT_EQ(Run({"decrypt-config", "--key", "not-the-key", Path("cfg.bytes"), Path("out.json")}), 1);
    EXPECT_NE(Stderr().find("does not decrypt with this key"), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(Path("out.json")));
    // A failed run must not leave a partly written temporary file next to the output either.
    EXPECT_FALSE(fs::exists(Path("out.json.tmp")));
}

TEST_F(AssetsToolTest, BadInvocationsFailWithAMessage) {
    Write("cfg.json", kConfig);
    // Status 2 stands for a command line the tool cannot accept, status 1 for a well-formed
    // command that fails in its work, as with the missing input file.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{}, 2, "usage"},
        {{"pack-sprites"}, 2, "unknown command"},
        {{"encrypt-config", Path("cfg.json"), Path("x")}, 2, "the key is missing"},
        {{"encrypt-config", "--key", "", Path("cfg.json"), Path("x")}, 2, "the key is empty"},
        {{"encrypt-config", "--key", "k", Path("cfg.json")}, 2, "expected an input and an output"},
        {{"encrypt-config", "--key"}, 2, "--key needs a value"},
        {{"decrypt-config", "--key", "k", Path("missing.bytes"), Path("x")}, 1, "cannot open"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.message;
        EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    }
    // The cases that name an output all name this one, so a single check after the loop covers
    // them.
    EXPECT_FALSE(fs::exists(Path("x")));
}

TEST_F(AssetsToolTest, SynthSoundRefusesABadDescriptionNamingTheFileAndThePlace) {
    // The messages count voices from 0. In the last case the voice is valid but starts at 0.5 in a
    // sound only 0.2 long, so nothing of it is heard.
    struct Case {
        const char* description;
        const char* message;
    } cases[] = {
        {"not json", "parse error"},
        {R"({"rms": -20, "voices": [{"wave": "sine", "length": 0.1, "freq": 440}]})", "\"length\" is missing"},
        {R"({"length": 0.2, "rms": -20, "voices": []})", "\"voices\" must be a non-empty list"},
        {R"({"length": 0.2, "rms": -20, "voices": [{"wave": "saw", "length": 0.1}]})", "voice 0: \"wave\" must be"},
        {R"({"length": 0.2, "rms": -20, "voices": [{"wave": "noise", "length": 0.1},
            {"wave": "sine", "length": 0.1}]})", "voice 1: \"freq\" is missing"},
        {R"({"length": 0.2, "rms": -20, "voices": [{"wave": "sine", "length": 0.1, "freq": "A"}]})",
         "voice 0: \"freq\" must be a number"},
        {R"({"length": 0.2, "rms": -20, "voices": [{"wave": "sine", "at": 0.5, "length": 0.1, "freq": 440}]})",
         "the sound is silent"},
    };
    for (const auto& c : cases) {
        Write("bad.sound.json", c.description);
        EXPECT_EQ(Run({"synth-sound", Path("bad.sound.json"), Path("bad.wav")}), 1) << c.message;
        // The path followed by a colon must appear for every case, parse errors included, so that
        // a failure among many sounds can be traced to its file.
        EXPECT_NE(Stderr().find(Path("bad.sound.json").string() + ": "), std::string::npos) << Stderr();
        EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
        EXPECT_FALSE(fs::exists(Path("bad.wav")));
    }
}

}  // namespace
