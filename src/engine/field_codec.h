// How each kind of editor field is read from and written to a scene file.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/game_object.h"
#include "engine/load_context.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Sprite;
class AudioClip;
// Declared without its enumerators, which is enough for the declarations above the include of
// type_registry.h. The specialisations that name enumerators have to stay below it.
enum class FieldKind;

// Types with their own scene-file form provide
//     static void ReadField(T&, const nlohmann::json&, LoadContext&);
//     static nlohmann::json WriteField(const T&);
//     static constexpr const char* kFieldTypeName = "...";
template <class T>
concept CustomField = requires(T& t, const nlohmann::json& j, LoadContext& ctx) {
    // Both functions must exist for a type to count as custom; WriteField may return anything that
    // converts to JSON.
    T::ReadField(t, j, ctx);
    { T::WriteField(t) } -> std::convertible_to<nlohmann::json>;
};

// The general template has no body, so a field of an unsupported type fails to compile. Enable is
// there for specialisations that apply under a condition, such as the one for enumerations.
template <class V, class Enable = void>
struct FieldCodec;

// Overloads, so a codec can call ReadValue(v, j) and have the field's type pick the check. Each
// throws FieldError on JSON of the wrong shape.
void ReadValue(bool& v, const nlohmann::json& j);
void ReadValue(int& v, const nlohmann::json& j);
void ReadValue(float& v, const nlohmann::json& j);
void ReadValue(std::string& v, const nlohmann::json& j);
void ReadValue(Vector2& v, const nlohmann::json& j);
void ReadValue(Vector3& v, const nlohmann::json& j);
void ReadValue(Color& v, const nlohmann::json& j);
nlohmann::json WriteValue(Vector2 v);
nlohmann::json WriteValue(Vector3 v);
nlohmann::json WriteValue(Color v);
// Enumerations: a registered name, a number, or a number as decimal text.
int ReadEnum(std::type_index type, const nlohmann::json& j);
nlohmann::json WriteEnum(std::type_index type, int value);
// Falls back to the word "enum" when no engine is running or the type is not registered, so asking
// for a name does not fail. ComponentTypeName does the same with "Component".
std::string EnumTypeName(std::type_index type);
// The "sheet:name" form a scene file names a sprite by.
std::string SpriteReference(const std::shared_ptr<Sprite>& s);
std::string AudioPath(const std::shared_ptr<AudioClip>& a);
// Gives {"ref": id} for an object and JSON null for a null pointer.
nlohmann::json RefToJson(const Object* o);
// Null when the object is a component or `o` is itself null.
GameObject* AsGameObject(Object* o);
std::string ComponentTypeName(std::type_index type);

// For types with a ReadValue overload that JSON can also store directly. FieldKind's enumerators
// are named only where the macro is used, so it can be defined above the include that the uses
// need.
#define LR_SIMPLE_CODEC(T, K, N)                                                        \
    template <>                                                                         \
    struct FieldCodec<T> {                                                              \
        static constexpr FieldKind kind = K;                                            \
        static std::string TypeName() { return N; }                                     \
        static void Read(T& v, const nlohmann::json& j, LoadContext&) { ReadValue(v, j); } \
        static nlohmann::json Write(const T& v) { return nlohmann::json(v); }           \
    };

}  // namespace engine

#include "engine/type_registry.h"

namespace engine {

LR_SIMPLE_CODEC(bool, FieldKind::Bool, "bool")
LR_SIMPLE_CODEC(int, FieldKind::Int, "int")
LR_SIMPLE_CODEC(float, FieldKind::Float, "float")
LR_SIMPLE_CODEC(std::string, FieldKind::String, "string")
#undef LR_SIMPLE_CODEC

template <>
struct FieldCodec<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static std::string TypeName() { return "Vector2"; }
    // Neither reading nor writing needs the load context: the value stands on its own in the file,
    // unlike sprites, clips and references.
    static void Read(Vector2& v, const nlohmann::json& j, LoadContext&) { ReadValue(v, j); }
    static nlohmann::json Write(const Vector2& v) { return WriteValue(v); }
};
template <>
struct FieldCodec<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static std::string TypeName() { return "Vector3"; }
    static void Read(Vector3& v, const nlohmann::json& j, LoadContext&) { ReadValue(v, j); }
    // Writes all three numbers, even if the file gave two: [4, 5] comes back as [4, 5, 0].
    static nlohmann::json Write(const Vector3& v) { return WriteValue(v); }
};
template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string TypeName() { return "Color"; }
    static void Read(Color& v, const nlohmann::json& j, LoadContext&) { ReadValue(v, j); }
    // Written as four numbers, also when the file used the "#RRGGBB" text.
    static nlohmann::json Write(const Color& v) { return WriteValue(v); }
};

// One codec serves all enumerations. The names live in the registry under typeid(E), and the value
// passes through int both ways.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return EnumTypeName(typeid(E)); }
    static void Read(E& v, const nlohmann::json& j, LoadContext&) { v = static_cast<E>(ReadEnum(typeid(E), j)); }
    static nlohmann::json Write(const E& v) { return WriteEnum(typeid(E), static_cast<int>(v)); }
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static constexpr FieldKind kind = FieldKind::Sprite;
    static std::string TypeName() { return "Sprite"; }
    static void Read(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx) {
        // Null is a valid value meaning no sprite, and it clears whatever the field held. Other
        // JSON must be text, which the load context turns into a sprite.
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("a sprite is written \"Sheet/Path:spriteName\"");
        v = ctx.LoadSprite(j.get<std::string>());
    }
    static nlohmann::json Write(const std::shared_ptr<Sprite>& v) {
        return v ? nlohmann::json(SpriteReference(v)) : nlohmann::json();
    }
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static constexpr FieldKind kind = FieldKind::AudioClip;
    static std::string TypeName() { return "AudioClip"; }
    static void Read(std::shared_ptr<AudioClip>& v, const nlohmann::json& j, LoadContext& ctx) {
        // Same rule as for sprites: null clears the field, and text is resolved through the load
        // context.
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("an audio clip is written as its resource path");
        v = ctx.LoadAudioClip(j.get<std::string>());
    }
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& v) {
        return v ? nlohmann::json(AudioPath(v)) : nlohmann::json();
    }
};

// References to scene objects and components of the same file: {"ref": "id"}.
template <class T>
struct FieldCodec<Ref<T>> {
    // Any T other than GameObject is treated as a component type.
    static constexpr FieldKind kind = std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
        else return ComponentTypeName(typeid(T));
    }
    static void Read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        Object* o = ctx.ResolveRef(j);
        // A reference that resolves to nothing leaves the field null and is not reported here.
        if (!o) {
            v = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* go = AsGameObject(o);
            // There is no step from a component to its owner: a GameObject field must name the
            // scene object itself.
            if (!go) throw FieldError("the reference names a component, not a scene object");
            v = go;
        } else {
            // The object is first tried as a T, so the id of one particular component selects
            // exactly that one. Only when this fails is the id taken as a scene object and asked
            // for its T, so {"ref": "door"} can fill a component field.
            T* t = dynamic_cast<T*>(o);
            if (!t)
                if (GameObject* go = AsGameObject(o)) t = go->template GetComponent<T>();
            if (!t) throw FieldError("the referenced object has no " + TypeName());
            v = t;
        }
    }
    static nlohmann::json Write(const Ref<T>& v) { return RefToJson(v.Get()); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr FieldKind kind = FieldKind::Array;
    // Built from the element's name, so nested arrays stack the suffix: a vector of vectors of int
    // is "int[][]".
    static std::string TypeName() { return FieldCodec<V>::TypeName() + "[]"; }
    static void Read(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array");
        // Reading replaces the old contents and does not append. An error in an element is not
        // caught here and ends the read: for [1, "a", 3] into ints, the vector is left holding
        // just 1.
        v.clear();
        v.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Puts the element's index into the load context while that element is read, nested
            // arrays included.
            LoadContext::Scope s(ctx, std::to_string(i));
            V item{};
            FieldCodec<V>::Read(item, j[i], ctx);
            v.push_back(std::move(item));
        }
    }
    static nlohmann::json Write(const std::vector<V>& v) {
        nlohmann::json a = nlohmann::json::array();
        // Each element uses its own codec, so empty references or sprites are written as null and
        // keep their place in the array.
        for (auto& item : v) a.push_back(FieldCodec<V>::Write(item));
        return a;
    }
};

template <class T>
constexpr FieldKind CustomFieldKind() {
    // kFieldKind is optional. Event declares it and gets FieldKind::Event; a type without it is
    // reported as Custom.
    if constexpr (requires { T::kFieldKind; }) return T::kFieldKind;
    else return FieldKind::Custom;
}

// Chosen for any type that meets the CustomField concept, so a new field type only has to supply
// the static members itself and needs no specialisation here. kFieldTypeName is not part of the
// concept, but TypeName needs it.
template <CustomField T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = CustomFieldKind<T>();
    static std::string TypeName() { return T::kFieldTypeName; }
    static void Read(T& v, const nlohmann::json& j, LoadContext& ctx) { T::ReadField(v, j, ctx); }
    static nlohmann::json Write(const T& v) { return T::WriteField(v); }
};

}  // namespace engine
