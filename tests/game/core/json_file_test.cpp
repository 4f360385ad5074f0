// The game's written JSON form and the crash-safe file replace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/save/io_utility.h"
#include "game/common/json_text.h"

namespace {

// Each row pairs a UTF-8 input with the exact text expected, enclosing quotes included. The emoji
// is U+1F511: less 0x10000 that is 0xF511, whose upper ten bits (0x3D) give D83D and lower ten
// (0x111) give DD11.
TEST(GameJson, EscapesOutsidePrintableAsciiInUpperCaseAndKeepsOrder) {
    struct Row {
        const char* utf8;
        const char* written;
    } rows[] = {
        {"Level1", "\"Level1\""},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\"\\u4F60\\u597D\""},           // 你好
        {"caf\xC3\xA9", "\"caf\\u00E9\""},                            // é
        {"tab\there", "\"tab\\u0009here\""},                       // control characters too
        {"two\r\nlines\b\f\x01\x1F", "\"two\\u000D\\u000Alines\\u0008\\u000C\\u0001\\u001F\""},
        {"\x7F", "\"\\u007F\""},                                      // DEL is not printable
        {"\xF0\x9F\x94\x91", "\"\\uD83D\\uDD11\""},                   // a key emoji, as a surrogate pair
        {"quote\"back\\", "\"quote\\\"back\\\\\""},
    };
    for (auto& r : rows) {
        EXPECT_EQ(game::WriteGameJson(nlohmann::ordered_json(r.utf8)), r.written) << r.utf8;
        // Whatever is written reads back equal.
        EXPECT_EQ(nlohmann::json::parse(game::WriteGameJson(nlohmann::ordered_json(r.utf8))).get<std::string>(), r.utf8);
    }
    // An ordered_json keeps insertion order; a plain nlohmann::json would sort the keys and put
    // Continue first.
    nlohmann::ordered_json record;
    record["Id"] = 1;
    record["Name"] = "Level1";
    record["Continue"] = true;
    EXPECT_EQ(game::WriteGameJson(nlohmann::ordered_json::array({record})), R"([{"Id":1,"Name":"Level1","Continue":true}])");
    // The file form is the same text behind a three-byte UTF-8 mark. StripBom must also leave a
    // text without the mark unchanged.
    std::string file = game::WriteGameJsonFile(record);
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(game::StripBom(file), game::WriteGameJson(record));
    EXPECT_EQ(game::StripBom("[]"), "[]");
}

TEST(SafeWrite, ReplacesTheFileWholeAndLeavesNoTemporary) {
    auto dir = std::filesystem::temp_directory_path() / ("lr-safe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "Level.json").string();
    ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, "old"));
    // The second write meets an existing file, so it tests replacing and not just creating.
    ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, "new contents"));
    EXPECT_EQ(IOUtility::ReadAllText(path), "new contents");
    // The {} is the end iterator, so this counts the folder's entries: Level.json alone gives 1, a
    // leftover temporary would make 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "the temporary file is gone";
    EXPECT_TRUE(IOUtility::isFileExists(path));
    EXPECT_FALSE(IOUtility::isFileExists(dir.string())) << "a folder is not a file";

    // The parent folder does not exist; the write must report false, not throw.
    EXPECT_FALSE(IOUtility::WriteAllBytesSafely((dir / "missing" / "x.json").string(), "x"));
    std::filesystem::remove_all(dir);
}

}  // namespace
