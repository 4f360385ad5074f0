// The fluent half of the type registry: fields and methods of one type.
#pragma once

#include <string>
#include <type_traits>

#include "engine/field_codec.h"
#include "engine/type_registry.h"

namespace engine {

// Holds just a reference to a TypeInfo that the registry owns, and each chained call edits that
// record in place, so there is no closing build step. The functions stored in the record cast
// Component to T with static_cast, which checks nothing at run time. Callers must therefore pass a
// component that is a T or derives from it; TypeInfo::isInstance can test that first.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The codec for V supplies the kind and type name, so a V without a FieldCodec does not
    // compile. Reading goes straight into the member, with no function of the component told about
    // the change; use Property where a change needs work. Fields keep the order of these calls,
    // which AllFields preserves.
    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member, const std::string& tooltip = "") {
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<V>::kind;
        f.valueType = FieldCodec<V>::TypeName();
        f.tooltip = tooltip;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<V>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through the component's own functions (for values that need
    // work when they change: a text's string, a graphic's colour).
    template <class V>
    TypeBuilder& Property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V),
                          const std::string& tooltip = "") {
        FieldInfo f;
        // decay_t strips a reference or const from V, so that the codec is picked by the plain
        // value type and the local in read can be value-initialised.
        f.name = name;
        f.kind = FieldCodec<std::decay_t<V>>::kind;
        f.valueType = FieldCodec<std::decay_t<V>>::TypeName();
        f.tooltip = tooltip;
        // The codec fills a fresh value and the setter then runs once. Whatever the codec leaves
        // untouched reaches the setter as V's default, not as the component's current value,
        // unlike Field, where the codec works on the live member.
        f.read = [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            std::decay_t<V> v{};
            FieldCodec<std::decay_t<V>>::Read(v, j, ctx);
            (static_cast<T&>(c).*setter)(std::move(v));
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<std::decay_t<V>>::Write((static_cast<const T&>(c).*getter)());
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Overload resolution prefers this more specialised form when getter and setter both use const
    // V&. The two must agree: a getter returning const V& paired with a setter taking V by value
    // matches neither overload.
    template <class V>
    TypeBuilder& Property(const std::string& name, const V& (T::*getter)() const, void (T::*setter)(const V&),
                          const std::string& tooltip = "") {
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<V>::kind;
        f.valueType = FieldCodec<V>::TypeName();
        f.tooltip = tooltip;
        f.read = [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            V v{};
            FieldCodec<V>::Read(v, j, ctx);
            (static_cast<T&>(c).*setter)(v);
        };
        f.write = [getter](const Component& c) { return FieldCodec<V>::Write((static_cast<const T&>(c).*getter)()); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The MethodArg is ignored here, so a call may pass one holding any value.
    TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
        return Add(name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    // The argument is not converted: std::get throws if the MethodArg holds another alternative,
    // so callers match the recorded ArgKind first. The same holds for the overloads below.
    TypeBuilder& Method(const std::string& name, void (T::*fn)(const std::string&)) {
        return Add(name, ArgKind::String,
                   [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& Method(const std::string& name, void (T::*fn)(std::string)) {
        return Add(name, ArgKind::String,
                   [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    // An int method needs a MethodArg holding an int; one holding a float throws, even for a whole
    // number such as 2.0.
    TypeBuilder& Method(const std::string& name, void (T::*fn)(int)) {
        return Add(name, ArgKind::Int, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& Method(const std::string& name, void (T::*fn)(float)) {
        return Add(name, ArgKind::Float,
                   [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& Method(const std::string& name, void (T::*fn)(bool)) {
        return Add(name, ArgKind::Bool, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }

    // There is one check per type, so a second call replaces the first. The wrapper makes validate
    // non-empty even if check is empty, and running it then throws std::bad_function_call.
    TypeBuilder& Validate(std::function<void(const T&, LoadContext&)> check) {
        info_.validate = [check = std::move(check)](const Component& c, LoadContext& ctx) {
            check(static_cast<const T&>(c), ctx);
        };
        return *this;
    }

    // Like Validate, this keeps one function per type and the last call wins.
    TypeBuilder& Describe(std::function<std::vector<std::string>(const T&)> describe) {
        info_.describe = [describe = std::move(describe)](const Component& c) {
            return describe(static_cast<const T&>(c));
        };
        return *this;
    }

    // For types the engine creates itself (transforms) or that only serve as bases.
    TypeBuilder& NotPlaceable() {
        // Register has already set a factory when T can be default-constructed, so it has to be
        // cleared again. The type stays in the registry and can still serve as a base.
        info_.factory = nullptr;
        return *this;
    }

    // Setting a key again overwrites its value.
    TypeBuilder& Attribute(const std::string& key, const std::string& value) {
        info_.attributes[key] = value;
        return *this;
    }

    const TypeInfo& Info() const { return info_; }

private:
    // Appends without looking for duplicates. FindMethod returns the first match, so a second
    // method of the same name on this type stays hidden behind the first.
    TypeBuilder& Add(const std::string& name, ArgKind kind, std::function<void(Component&, const MethodArg&)> fn) {
        info_.methods.push_back(MethodInfo{name, kind, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "a type's base must be one of its bases");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    // Base must be registered before T. Otherwise Get returns null, the base chain ends at T, and
    // lookups through T miss the inherited fields and methods.
    if constexpr (!std::is_void_v<Base>) info->base = Get<Base>();
    // The test is made at compile time because new T() would not compile for an abstract type or
    // one without a default constructor; their factory stays empty.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory = [] { return std::unique_ptr<Component>(new T()); };
    // Follows the real C++ inheritance, so it also accepts subclasses that were never registered,
    // whereas IsA follows registered bases. The pointer form of dynamic_cast gives null on a
    // mismatch instead of throwing.
    info->isInstance = [](const Component& c) {
        const Component* p = &c;
        return dynamic_cast<const T*>(p) != nullptr;
    };
    // Name and type must be set by now, since Add indexes the record by both.
    return TypeBuilder<T>(Add(std::move(info)));
}

}  // namespace engine
