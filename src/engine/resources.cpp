/*
 * Turns resource paths into shared asset objects and remembers them. A loader looks in its own map
 * first; on a first request it asks FindFile for a file under the roots, builds the asset and
 * stores the result, even when nothing was found. Because such misses are remembered too, a root
 * has to be added before the first lookup of anything it holds. FindSheet fills the sheet cache
 * that LoadAll, LoadSheet and LoadSprite read, and ReleaseUnusedSheets empties it of sheets held
 * by nobody else.
 */
#include "engine/resources.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resource_file.h"
#include "engine/scene_loader.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Turns a failed read into a log line and an empty result, so the loaders need no exception
// handling: LoadText then answers null, and a plain picture keeps the size 0 x 0.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& file) {
    try {
        return ReadResourceFile(file);
    } catch (const ResourceFileError& e) {
        Debug::LogError("resources", e.what());
        return std::nullopt;
    }
}

// "Sprites/main/UI" gives "UI"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

// The order of adding is the order of searching. Duplicates are found by comparing the strings
// exactly, so "res" and "res/" count as two roots.
void Resources::AddRoot(const std::string& directory) {
    if (std::find(roots_.begin(), roots_.end(), directory) == roots_.end()) roots_.push_back(directory);
}

// The roots are the outer loop, so an earlier root wins whatever the ending: with the endings
// .json and .txt, x.txt in the first root is found before x.json in the second. The ".." test
// looks for the two dots anywhere, so a name like "a..b" is refused as well.
std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& endings) const {
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;  // stays inside the roots
    for (auto& root : roots_)
        for (auto& ending : endings) {
            // An empty root leaves the path relative, without a leading slash, for SDL's reader to
            // resolve.
            const std::string file = root.empty() ? path + ending : (fs::path(root) / (path + ending)).string();
            if (ResourceFileExists(file)) return file;
        }
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    std::shared_ptr<TextAsset> asset;
    if (auto file = FindFile(path, {".json", ".txt", ".bytes"}))
        if (auto bytes = ReadBytes(*file)) {
            asset = std::make_shared<TextAsset>();
            asset->name = LastPart(path);
            asset->path = path;
            asset->bytes = std::move(*bytes);
        }
    // A null is stored too, so a missing or unreadable file is searched for, and logged, once per
    // path.
    texts_[path] = asset;
    return asset;
}

// Answers a pointer into sheets_. A std::map does not move its entries when others are added, so
// the pointer holds until ReleaseUnusedSheets erases that entry; callers copy what they need and
// do not keep it.
Resources::Sheet* Resources::FindSheet(const std::string& path) {
    // An absent entry means the path was not looked up yet; an entry with an empty optional means
    // it was, and has no PNG.
    if (auto it = sheets_.find(path); it != sheets_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Sheet> sheet;
    auto png = FindFile(path, {".png"});
    if (png) {
        Sheet s;
        // Appends to s.pages, so the order of the calls decides the page numbers that the sprites
        // refer to. All pages share the sheet's name and differ in their file.
        auto addPage = [&](const std::string& file) {
            auto page = std::make_shared<Texture>();
            page->name = LastPart(path);
            page->path = file;
            s.pages.push_back(page);
            return page;
        };
        std::shared_ptr<Texture> first = addPage(*png);
        auto desc = FindFile(path, {".sheet.json"});
        if (desc) {
            try {
                nlohmann::json j = SceneLoader::ReadJsonFile(*desc);
                first->width = j.at("width").get<int>();
                first->height = j.at("height").get<int>();
                if (j.contains("pages")) {
                    // Cuts off ".png": "ui/main.png" gives the stem "ui/main" and then
                    // "ui/main.page1.png", next to the first page. The loop starts at 1 because
                    // page 0 is the PNG itself, sized by the top-level width and height.
                    const std::string stem = png->substr(0, png->size() - 4);
                    const nlohmann::json& pages = j.at("pages");
                    for (size_t n = 1; n < pages.size(); ++n) {
                        auto page = addPage(stem + ".page" + std::to_string(n) + ".png");
                        page->width = pages[n].at(0).get<int>();
                        page->height = pages[n].at(1).get<int>();
                    }
                }
                for (auto& sp : j.at("sprites")) {
                    auto sprite = std::make_shared<Sprite>();
                    sprite->name = sp.at("name").get<std::string>();
                    sprite->sheetPath = path;
                    const size_t page = sp.value("page", size_t{0});
                    // Checked before indexing s.pages. The throw lands in the catch below, so one
                    // bad page number drops all the sprites of the sheet.
                    if (page >= s.pages.size())
                        throw std::runtime_error("sprite \"" + sprite->name + "\" is on page " + std::to_string(page) +
                                                 ", which the sheet does not list");
                    sprite->texture = s.pages[page];
                    sprite->rect = {sp.at("x").get<float>(), sp.at("y").get<float>(), sp.at("w").get<float>(),
                                    sp.at("h").get<float>()};
                    if (sp.contains("pivot")) sprite->pivot = {sp["pivot"][0].get<float>(), sp["pivot"][1].get<float>()};
                    s.sprites.push_back(std::move(sprite));
                }
            } catch (const std::exception& e) {
                // What was read so far is dropped except the first page. The sheet is still
                // cached, so LoadAll answers its texture while LoadSprite answers null.
                Debug::LogError("resources", "bad sprite sheet description " + *desc + ": " + e.what());
                s.sprites.clear();
                s.pages.resize(1);
            }
        } else {
            // A plain picture: one sprite covering it, named after the file. Its size comes from
            // the PNG header.
            if (auto bytes = ReadBytes(*png); bytes && bytes->size() >= 24) {
                // A PNG starts with an 8-byte signature, then the header chunk's length and type
                // (4 bytes each), so the width sits at byte 16 and the height at byte 20, highest
                // byte first; hence the 24 bytes required. The bytes 0, 0, 2, 0 give 512.
                auto be32 = [&](size_t at) {
                    return static_cast<int>((*bytes)[at] << 24 | (*bytes)[at + 1] << 16 | (*bytes)[at + 2] << 8 |
                                            (*bytes)[at + 3]);
                };
                first->width = be32(16);
                first->height = be32(20);
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = first->name;
            sprite->sheetPath = path;
            sprite->texture = first;
            sprite->rect = {0, 0, static_cast<float>(first->width), static_cast<float>(first->height)};
            s.sprites.push_back(std::move(sprite));
        }
        sheet = std::move(s);
    }
    // Filled only once the sheet is complete; without a PNG the slot stays empty and marks the
    // miss.
    auto& slot = sheets_[path];
    slot = std::move(sheet);
    return slot ? &*slot : nullptr;
}

// A sheet hides a text asset of the same path: with both x.png and x.json present, only the pages
// and sprites are answered.
std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& path) {
    std::vector<std::shared_ptr<Asset>> out;
    if (Sheet* s = FindSheet(path)) {
        out.insert(out.end(), s->pages.begin(), s->pages.end());
        out.insert(out.end(), s->sprites.begin(), s->sprites.end());
    } else if (auto t = LoadText(path)) {
        out.push_back(t);
    }
    return out;
}

// The copied list shares ownership of the sprites, so holding it keeps ReleaseUnusedSheets from
// dropping the sheet.
std::vector<std::shared_ptr<Sprite>> Resources::LoadSheet(const std::string& path) {
    Sheet* s = FindSheet(path);
    return s ? s->sprites : std::vector<std::shared_ptr<Sprite>>{};
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    Sheet* s = FindSheet(path);
    return s && !s->sprites.empty() ? s->sprites.front() : nullptr;
}

int Resources::ReleaseUnusedSheets() {
    return static_cast<int>(std::erase_if(sheets_, [](const auto& entry) {
        const std::optional<Sheet>& sheet = entry.second;
        if (!sheet) return false;  // a path without a sheet stays known as such
        // The cache's own references: each page's, and those of the page's sprites.
        for (const auto& page : sheet->pages) {
            // With three sprites on a page the cache itself accounts for 4 references: one in
            // pages and three through the sprites' texture. A fifth means that something outside
            // holds the texture, and the whole sheet stays.
            const auto onPage = std::count_if(sheet->sprites.begin(), sheet->sprites.end(),
                                              [&](const auto& s) { return s->texture == page; });
            if (page.use_count() != onPage + 1) return false;
        }
        // A sprite is referenced once by the cache, so a higher count means an outside holder.
        return std::all_of(sheet->sprites.begin(), sheet->sprites.end(), [](const auto& s) { return s.use_count() == 1; });
    }));
}

// Records only which file to play; the sound itself is not read here. Within one root .wav is
// preferred to .ogg.
std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = FindFile(path, {".wav", ".ogg"})) {
        clip = std::make_shared<AudioClip>();
        clip->name = LastPart(path);
        clip->path = path;
        clip->file = *file;
    }
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<Prefab> Resources::LoadPrefab(const std::string& path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
    std::shared_ptr<Prefab> prefab;
    if (auto file = FindFile(path, {".prefab.json"})) {
        prefab = std::make_shared<Prefab>();
        prefab->name = LastPart(path);
        prefab->path = path;
        prefab->file = *file;
        // When this throws, nothing has been cached yet, so the next call reads the file again.
        prefab->data = std::make_shared<const nlohmann::json>(SceneLoader::ReadJsonFile(*file));
    }
    prefabs_[path] = prefab;
    return prefab;
}

// Walks the folders with std::filesystem, and a root without the folder is skipped. The answers
// are relative to the root and lack the ending, so they can be passed to the loaders.
std::vector<std::string> Resources::ListPaths(const std::string& underPath, const std::string& ending) const {
    std::vector<std::string> out;
    std::string suffix = "." + ending;
    for (auto& root : roots_) {
        fs::path base = fs::path(root) / underPath;
        std::error_code ec;
        if (!fs::is_directory(base, ec)) continue;
        for (auto& entry : fs::recursive_directory_iterator(base, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string rel = fs::relative(entry.path(), root).generic_string();
            // With the ending "prefab.json", "Prefabs/Level.prefab.json" gives "Prefabs/Level".
            // The ending "json" matches that file too, and gives "Prefabs/Level.prefab".
            if (rel.size() > suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0) {
                std::string p = rel.substr(0, rel.size() - suffix.size());
                // A path present under several roots is listed once, just as FindFile would pick
                // one file for it.
                if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
            }
        }
    }
    // Directory iteration has no defined order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<TextAsset> Resources::Load(const std::string& path) { return Engine::Current().resources().LoadText(path); }

}  // namespace engine
