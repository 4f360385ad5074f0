// Text sprites wrapped to a width: the asset tool breaks their lines where the game breaks its
// texts, so an opening mark never ends a line, a closing one never starts one and a digit group
// stays whole. Each wrapped sprite is as wide and as tall as the lines it should have, drawn as
// sprites of their own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Size {
    int w = 0, h = 0;
};

// Packs text sprites (name -> description) and answers each sprite's size.
std::map<std::string, Size> Pack(const fs::path& dir, const std::map<std::string, nlohmann::json>& sprites) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = "'" LR_ASSETS_TOOL "' pack-sheet '" + (dir / "Sheet").string() + "'";
    for (const auto& [name, description] : sprites) {
        const fs::path file = dir / (name + ".text.json");
        std::ofstream(file, std::ios::binary) << description.dump();
        command += " '" + file.string() + "'";
    }
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::map<std::string, Size> sizes;
    std::ifstream in(dir / "Sheet.sheet.json");
    if (!in) return sizes;
    const nlohmann::json sheet = nlohmann::json::parse(in);
    for (const auto& s : sheet.at("sprites"))
        sizes[s.at("name").get<std::string>()] = {s.at("w").get<int>(), s.at("h").get<int>()};
    return sizes;
}

nlohmann::json Text(const std::string& face, const std::string& text, int width = 0) {
    nlohmann::json d{{"text", text}, {"face", face}, {"size", 30}};
    if (width > 0) d["width"] = width;
    return d;
}

TEST(TextSprite, WrappedLinesBreakWhereTheGameBreaksThem) {
    struct Case {
        const char* name;
        const char* face;
        std::string text;
        std::string fits;                 // the widest run the width should just hold...
        std::vector<std::string> lines;   // ...and the lines the text should become
    };
    const Case cases[] = {
        {"opening", "JP", "あいう（えお", "あいう（", {"あいう", "（えお"}},
        {"closing", "JP", "あいうえ。お", "あいうえ", {"あいう", "え。お"}},
        {"digits", "SC", "墙上的7 1 3", "墙上的7 1", {"墙上的", "7 1 3"}},
    };
    const fs::path dir = fs::temp_directory_path() / "lr_text_sprite_lines";
    std::map<std::string, nlohmann::json> references;
    for (const Case& c : cases) {
        references[std::string(c.name) + "_fits"] = Text(c.face, c.fits);
        for (size_t i = 0; i < c.lines.size(); ++i) references[c.name + std::to_string(i)] = Text(c.face, c.lines[i]);
        references[std::string(c.name) + "_one_line"] = Text(c.face, c.text);
    }
    std::map<std::string, Size> reference = Pack(dir / "reference", references);
    const int pad = 16;  // a sprite without a background has 8 pixels around its text
    std::map<std::string, nlohmann::json> wrapped;
    for (const Case& c : cases) wrapped[c.name] = Text(c.face, c.text, reference[std::string(c.name) + "_fits"].w - pad + 1);
    std::map<std::string, Size> got = Pack(dir / "wrapped", wrapped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int widest = 0;
        for (size_t i = 0; i < c.lines.size(); ++i) widest = std::max(widest, reference[c.name + std::to_string(i)].w);
        EXPECT_EQ(got[c.name].w, widest);
        EXPECT_GT(got[c.name].h, reference[std::string(c.name) + "_one_line"].h + 20) << "two lines";
    }
    fs::remove_all(dir);
}

}  // namespace
