// One registry of component types for the scene loader, editor-bound events and every call by
// name: each type registers its name, base, factory, editor fields and callable methods.
//
//     reg.Register<Image, Graphic>("Image")
//         .Field("sprite", &Image::sprite)
//         .Field("preserveAspect", &Image::preserveAspect, "Keep the sprite's proportions")
//         .Method("SetNativeSize", &Image::SetNativeSize);
//
// Fields are read from scene files through FieldCodec<V> (field_codec.h), which knows each kind
// of value; enumerations register their names with RegisterEnum.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/method_arg.h"

namespace engine {

class Component;
class LoadContext;

enum class FieldKind {
    Bool, Int, Float, String, Enum, Vector2, Vector3, Color, Sprite, AudioClip, ObjectRef, ComponentRef,
    Array, Event, Custom
};
const char* FieldKindName(FieldKind k);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Custom;
    std::string valueType;  // enum, component or element type, for the inspector and the validator
    std::string tooltip;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;    // this type's own, in order
    std::vector<MethodInfo> methods;  // this type's own
    std::map<std::string, std::string> attributes;  // free-form facts (menu category, help, colour)
    // Checks of a loaded component's configuration (after every field is read); problems go to
    // ctx.Error. Run for every file the loader builds, so the validator reports them before play.
    std::function<void(const Component&, LoadContext&)> validate;
    // Lines a tool shows about a component beyond its fields (a flowchart's blocks and commands).
    std::function<std::vector<std::string>(const Component&)> describe;

    // Fields and methods of this type and its bases.
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    std::vector<const FieldInfo*> AllFields() const;  // bases first
    bool IsA(const TypeInfo& other) const;
    std::string Attribute(const std::string& key) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;  // in declaration order
    const std::string* NameOf(int value) const;
    // Exact, case-sensitive name.
    const int* ValueOf(std::string_view n) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    TypeRegistry();

    template <class T, class Base = void>
    TypeBuilder<T> Register(const std::string& name);

    template <class E>
    void RegisterEnum(const std::string& name, std::vector<std::pair<std::string, int>> values) {
        enums_[std::type_index(typeid(E))] = EnumInfo{name, std::move(values)};
        enumNames_.insert_or_assign(name, std::type_index(typeid(E)));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Get() const { return Find(std::type_index(typeid(T))); }
    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    template <class E>
    const EnumInfo* GetEnum() const { return FindEnum(std::type_index(typeid(E))); }
    // Every type in registration order.
    const std::vector<const TypeInfo*>& Types() const { return order_; }

    // The registry of the current engine.
    static TypeRegistry& Current();

private:
    template <class T>
    friend class TypeBuilder;
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<const TypeInfo*> order_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, const TypeInfo*> byType_;
    std::map<std::type_index, EnumInfo> enums_;
    std::map<std::string, std::type_index, std::less<>> enumNames_;
};

}  // namespace engine

#include "engine/type_builder.h"
