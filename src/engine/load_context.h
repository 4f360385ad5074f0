// What a field reader gets while a scene or prefab file loads: the place in the file for error
// messages, references by id, resources. A reader that meets a bad value throws FieldError; the
// loader records it with the file and the JSON pointer and goes on with the next field.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Sprite;
class AudioClip;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct LoadProblem {
    std::string file;
    std::string pointer;  // JSON pointer into the file
    std::string message;
    // A warning is shown by the validator and logged when the file loads; it does not stop the load.
    bool warning = false;
    std::string ToString() const;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;

    const std::string& file() const { return file_; }
    std::string Pointer() const;
    // Records a problem at the current place (or at `key` below it) and goes on.
    void Error(const std::string& message);
    void ErrorAt(const std::string& pointer, const std::string& message);
    // Records something harmless but probably unintended; the file still loads.
    void Warning(const std::string& message);
    void WarningAt(const std::string& pointer, const std::string& message);
    // The errors (a file with any does not load).
    const std::vector<LoadProblem>& Problems() const { return problems_; }
    const std::vector<LoadProblem>& Warnings() const { return warnings_; }

    // Enters a member or an array element for the duration of a scope.
    class Scope {
    public:
        Scope(LoadContext& ctx, const std::string& key) : ctx_(ctx) { ctx_.path_.push_back(key); }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };

    // {"ref": "id"} gives the object or component with that id in this file; null gives null.
    // Anything else throws FieldError.
    virtual Object* ResolveRef(const nlohmann::json& j) = 0;
    // Creates a registered component described by {"type": ..., fields...} on `host` and reads
    // its fields (used for components that hold others, such as a flowchart's commands).
    virtual Component* CreateComponent(GameObject& host, const nlohmann::json& j) = 0;

    // Looks up a sprite ("Sheet/Path:spriteName") or an audio clip; throws FieldError when absent.
    std::shared_ptr<Sprite> LoadSprite(const std::string& written);
    std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);

protected:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}
    std::vector<LoadProblem> problems_;
    std::vector<LoadProblem> warnings_;
    std::vector<std::string> path_;

private:
    std::string file_;
};

// JSON pointer escaping of one key.
std::string EscapePointerToken(const std::string& key);

}  // namespace engine
