// Built-in assets by resource path ("Jsons/Level", "Sprites/main/UI", "Prefabs/Level"), found
// under one or more resource roots (assets/Resources, and the build's generated sheets).
// Every asset is loaded once and cached; a missing resource answers null (or an empty list).
//
// Files: a text asset is <path>.json, <path>.txt or <path>.bytes; a sprite sheet is <path>.png
// with <path>.sheet.json naming its sprite rectangles:
//     {"width": 512, "height": 256,
//      "sprites": [{"name": "btn", "x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.5, 0.5]}]}
// (x, y from the image's top-left corner); a PNG without a description is one sprite named
// after the file. A sheet may have more pages, <path>.page<N>.png, listed with their sizes in
// "pages": [[w, h], ...] (page 0 first); a sprite on one of them says so ("page": N). Each page is
// a texture of its own, so a frame that shows one page's sprites reads only that page. An object template is <path>.prefab.json; an audio clip <path>.wav or .ogg.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

class GameObject;

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

class TextAsset : public Asset {
public:
    std::string path;
    std::vector<uint8_t> bytes;
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

class Texture : public Asset {
public:
    std::string path;  // the file
    int width = 0, height = 0;
    // The backend's image (pixels uploaded), set when a frame first shows it; absent headless.
    std::shared_ptr<void> image;
};

class Sprite : public Asset {
public:
    std::string sheetPath;  // resource path of its sheet
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels in the texture, origin at the image's top-left corner
    Vector2 pivot{0.5f, 0.5f};
    // Texture coordinates of the rectangle's corners (0..1, v downwards).
    float u0() const { return texture && texture->width ? rect.x / texture->width : 0; }
    float v0() const { return texture && texture->height ? rect.y / texture->height : 0; }
    float u1() const { return texture && texture->width ? (rect.x + rect.width) / texture->width : 1; }
    float v1() const { return texture && texture->height ? (rect.y + rect.height) / texture->height : 1; }
};

// An object template: the parsed prefab file, built into new objects by Instantiate.
class Prefab : public Asset {
public:
    std::string path;  // resource path
    std::string file;  // the file on disk, for error messages
    std::shared_ptr<const nlohmann::json> data;
};

class AudioClip : public Asset {
public:
    std::string path;  // resource path
    std::string file;  // the file on disk
};

class Resources {
public:
    Resources();
    ~Resources();

    void AddRoot(const std::string& directory);
    const std::vector<std::string>& Roots() const { return roots_; }
    // The file for a resource path with one of the given endings, if any root has it.
    std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& endings) const;

    std::shared_ptr<TextAsset> LoadText(const std::string& path);
    // Every asset at the path: a sheet's textures (its pages) first, then its sprites in order.
    std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path);
    // The sprites of a sheet, in order.
    std::vector<std::shared_ptr<Sprite>> LoadSheet(const std::string& path);
    // A single sprite: the only (or first) sprite at the path.
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // The object template at the path, read once; null when there is none. Throws
    // SceneLoadError when the file is not JSON.
    std::shared_ptr<Prefab> LoadPrefab(const std::string& path);
    // Every resource path with the given ending under the roots ("prefab.json", "json" ...).
    std::vector<std::string> ListPaths(const std::string& underPath, const std::string& ending) const;

    // Forgets the sprite sheets nothing outside the cache holds (no sprite of theirs and not
    // their texture), so that their pixels are freed; a later load reads them again. Answers
    // how many were released. The engine calls it once a left scene's objects are gone.
    int ReleaseUnusedSheets();

    // Static form, on the current engine.
    static std::shared_ptr<TextAsset> Load(const std::string& path);

private:
    struct Sheet {
        std::vector<std::shared_ptr<Texture>> pages;
        std::vector<std::shared_ptr<Sprite>> sprites;
    };
    Sheet* FindSheet(const std::string& path);

    std::vector<std::string> roots_;
    std::map<std::string, std::shared_ptr<TextAsset>> texts_;
    std::map<std::string, std::optional<Sheet>> sheets_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<Prefab>> prefabs_;
};

}  // namespace engine
