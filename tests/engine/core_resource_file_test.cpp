// The one reader of resource files (through SDL's reader): whole files byte for byte, files that
// cannot be read reported with their path, and the resource and scene loaders reading through it.
#include <gtest/gtest.h>

#include "core_probe.h"
#include "engine/resource_file.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"

namespace {

using enginetest::TempResources;

TEST(ResourceFile, ReadsTheWholeFileByteForByte) {
    TempResources dir;
    // NUL bytes, CR LF kept as they are, and more than one read's worth of bytes.
    std::string bytes("a\0b\r\nc", 6);
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);
    const std::string file = dir.Write("Sprites/big.bytes", bytes);
    EXPECT_TRUE(engine::ResourceFileExists(file));
    const std::vector<uint8_t> read = engine::ReadResourceFile(file);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    EXPECT_TRUE(engine::ReadResourceFile(dir.Write("empty.json", "")).empty());
}

TEST(ResourceFile, AFileThatCannotBeReadIsReportedWithItsPath) {
    TempResources dir;
    dir.Write("Scenes/Real.json", "{}");
    for (const std::string& file : {dir.root() + "/Scenes/Missing.json", dir.root() + "/Scenes"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(engine::ResourceFileExists(file));
        try {
            engine::ReadResourceFile(file);
            ADD_FAILURE() << "read without an error";
        } catch (const engine::ResourceFileError& e) {
            EXPECT_EQ(e.file, file);
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_THROW(engine::OpenResourceFile(file), engine::ResourceFileError);
    }
}

TEST(ResourceFile, ResourcesAndScenesReadThroughIt) {
    TempResources dir;
    dir.Write("Jsons/Level.json", "[1,2]");
    engine::Resources resources;
    resources.AddRoot(dir.root());
    auto text = resources.LoadText("Jsons/Level");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "[1,2]");
    EXPECT_FALSE(resources.FindFile("Jsons", {""})) << "a folder is no resource";
    EXPECT_EQ(engine::SceneLoader::ReadJsonFile(*resources.FindFile("Jsons/Level", {".json"})), nlohmann::json({1, 2}));
    try {
        engine::SceneLoader::ReadJsonFile(dir.root() + "/Scenes/Gone.json");
        ADD_FAILURE() << "a missing scene file read";
    } catch (const engine::SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.root() + "/Scenes/Gone.json"), std::string::npos) << e.what();
    }
}

}  // namespace
