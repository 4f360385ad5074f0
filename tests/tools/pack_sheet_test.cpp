// pack-sheet's pages: small sprites share the sheet's first page, each large sprite and each text
// sprite has one of its own, and the description lists every page's size and every sprite's page.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The test packs two small images, one large image and one text sprite with the built tool, then
// reads the JSON description to see which page each landed on. Svg makes a plain filled rectangle
// of a given size, so the dimensions alone tell the images apart. The description is then checked
// against the page images on disk.
std::string Svg(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#c83\"/></svg>";
}

TEST(PackSheet, LargeAndTextSpritesGetPagesOfTheirOwn) {
    const fs::path dir = fs::temp_directory_path() / "lr_pack_sheet_pages";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Returns the full path so that each written file can go straight into the command line.
    auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    };
    const std::string icon = write("icon.svg", Svg(40, 30));
    const std::string knob = write("knob.svg", Svg(20, 20));
    const std::string background = write("background.svg", Svg(300, 400));
    const std::string word = write("word_en.text.json", R"({"text":"OK","face":"JP","size":30})");
    // The large background stands between the two small sprites, so knob must go back to the first
    // page after a page of its own was needed.
    const std::string command = "'" LR_ASSETS_TOOL "' pack-sheet '" + (dir / "Sheet").string() + "' '" + icon + "' '" +
                                background + "' '" + knob + "' '" + word + "' 2> '" + (dir / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(dir / "Sheet.sheet.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    // One page shared by icon and knob, one for background and one for word_en.
    ASSERT_EQ(j.at("pages").size(), 3u);
    std::map<std::string, int> pageOf;
    // A sprite whose entry has no "page" counts as being on page 0.
    for (const auto& s : j.at("sprites")) pageOf[s.at("name").get<std::string>()] = s.value("page", 0);
    EXPECT_EQ(pageOf["icon"], 0);
    EXPECT_EQ(pageOf["knob"], 0);
    EXPECT_NE(pageOf["background"], 0);
    EXPECT_NE(pageOf["word_en"], 0);
    EXPECT_NE(pageOf["background"], pageOf["word_en"]);
    // Each entry of "pages" is a width and a height, and the top-level width repeats that of the
    // first page.
    EXPECT_EQ(j.at("width"), j.at("pages")[0][0]);
    EXPECT_TRUE(fs::exists(dir / "Sheet.png"));
    // The first page has the plain sheet name; the later ones carry their index in the file name.
    for (int page : {pageOf["background"], pageOf["word_en"]})
        EXPECT_TRUE(fs::exists(dir / ("Sheet.page" + std::to_string(page) + ".png"))) << page;
    EXPECT_GE(j.at("pages")[pageOf["background"]][1].get<int>(), 400);
    fs::remove_all(dir);
}

}  // namespace
