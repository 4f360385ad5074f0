/*
 * Checks and converts the plain values of scene files: numbers, text, vectors, colours and
 * enumerations, along with the names and references the codecs write. The ReadValue overloads and
 * ReadEnum throw FieldError when the JSON does not fit, and they do so before assigning, so the
 * old value survives a failed read. Enumerations and type names are looked up in the type registry
 * by their C++ type.
 */
#include "engine/field_codec.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace engine {
namespace {

std::string Found(const nlohmann::json& j) { return std::string(" (found ") + j.type_name() + ")"; }

float Number(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number" + Found(j));
    return j.get<float>();
}

}  // namespace

void ReadValue(bool& v, const nlohmann::json& j) {
    if (!j.is_boolean()) throw FieldError("expected true or false" + Found(j));
    v = j.get<bool>();
}

void ReadValue(int& v, const nlohmann::json& j) {
    // Goes by the JSON number's type, not its value: 3 is accepted, 3.0 is refused.
    if (!j.is_number_integer()) throw FieldError("expected a whole number" + Found(j));
    v = j.get<int>();
}

void ReadValue(float& v, const nlohmann::json& j) { v = Number(j); }

void ReadValue(std::string& v, const nlohmann::json& j) {
    if (!j.is_string()) throw FieldError("expected a string" + Found(j));
    v = j.get<std::string>();
}

void ReadValue(Vector2& v, const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
    v = {Number(j[0]), Number(j[1])};
}

void ReadValue(Vector3& v, const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y, z]");
    // A missing third number means z = 0, so [4, 5] reads as (4, 5, 0).
    v = {Number(j[0]), Number(j[1]), j.size() == 3 ? Number(j[2]) : 0.0f};
}

void ReadValue(Color& v, const nlohmann::json& j) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) throw FieldError("a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        if (s[0] != '#') throw FieldError("a colour text starts with #");
        // Alpha starts at 1, which is what the seven-character form keeps.
        float ch[4] = {1, 1, 1, 1};
        // Each pass takes the two digits after the #, at 1 + i and 2 + i, and i / 2 is the
        // channel. "#FF8000" runs for i = 0, 2, 4 and gives 1, 128/255 (about 0.502) and 0.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            unsigned value = 0;
            auto r = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, value, 16);
            // The end pointer matters as well as the error code: for "1G" from_chars succeeds
            // after one digit and stops short.
            if (r.ec != std::errc() || r.ptr != s.data() + 3 + i) throw FieldError("bad hexadecimal digits in colour " + s);
            ch[i / 2] = static_cast<float>(value) / 255.0f;
        }
        v = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("a colour is \"#RRGGBBAA\" or [r, g, b, a]");
    // Array channels are taken as they stand, neither scaled nor clamped; only the text form
    // divides by 255.
    v = {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
}

nlohmann::json WriteValue(Vector2 v) { return {v.x, v.y}; }
nlohmann::json WriteValue(Vector3 v) { return {v.x, v.y, v.z}; }
nlohmann::json WriteValue(Color v) { return {v.r, v.g, v.b, v.a}; }

int ReadEnum(std::type_index type, const nlohmann::json& j) {
    const EnumInfo* info = TypeRegistry::Current().FindEnum(type);
    if (!info) throw FieldError("enumeration not registered");
    auto checkValue = [&](long long n) -> int {
        // Only values with a registered name pass, so a number standing for a combination of
        // values is refused unless that combination is named too.
        if (!info->NameOf(static_cast<int>(n)))
            throw FieldError(std::to_string(n) + " is not a value of " + info->name);
        return static_cast<int>(n);
    };
    if (j.is_number_integer()) return checkValue(j.get<long long>());
    if (!j.is_string()) throw FieldError("expected a name of " + info->name + Found(j));
    std::string s = j.get<std::string>();
    // Names are tried before decimal text. "2" becomes the number 2 if no name matches, while "2x"
    // fails because the parse must use up the whole string.
    if (const int* v = info->ValueOf(s)) return *v;
    long long n = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (!s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size()) return checkValue(n);
    throw FieldError("\"" + s + "\" is not a name of " + info->name);
}

nlohmann::json WriteEnum(std::type_index type, int value) {
    const EnumInfo* info = TypeRegistry::Current().FindEnum(type);
    if (info)
        if (const std::string* n = info->NameOf(value)) return *n;
    // An unregistered type or an unnamed value is written as its number; unlike ReadEnum, this
    // does not throw.
    return value;
}

std::string EnumTypeName(std::type_index type) {
    if (!Engine::HasCurrent()) return "enum";
    const EnumInfo* info = TypeRegistry::Current().FindEnum(type);
    return info ? info->name : "enum";
}

std::string ComponentTypeName(std::type_index type) {
    if (!Engine::HasCurrent()) return "Component";
    const TypeInfo* info = TypeRegistry::Current().Find(type);
    return info ? info->name : "Component";
}

// Reads through the pointer, so the caller must rule out null first, as the sprite codec's Write
// does. The same holds for AudioPath.
std::string SpriteReference(const std::shared_ptr<Sprite>& s) { return s->sheetPath + ":" + s->name; }
std::string AudioPath(const std::shared_ptr<AudioClip>& a) { return a->path; }

nlohmann::json RefToJson(const Object* o) {
    if (!o) return nullptr;
    return {{"ref", o->GetInstanceID()}};
}

GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }

}  // namespace engine
