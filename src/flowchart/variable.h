// Flowchart variables: a name and a typed value (bool, int, float or string), and the literal
// values that commands compare variables with or assign to them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/field_codec.h"

namespace flowchart {

enum class VariableType { Boolean, Integer, Float, String };

// The alternatives are in VariableType order.
using VariableValue = std::variant<bool, int, float, std::string>;

inline VariableType TypeOf(const VariableValue& v) { return static_cast<VariableType>(v.index()); }
// The scene-file name of a type: "bool", "int", "float", "string".
const char* TypeName(VariableType type);
// The type's default value: false, 0, 0.0, "".
VariableValue DefaultValue(VariableType type);
// A value for summaries and messages: true, 3, 1.5, "text".
std::string ToDisplayString(const VariableValue& v);
// A JSON scalar as a value: true/false, a whole number, a number, a string; throws FieldError
// for anything else.
VariableValue ValueFromJson(const nlohmann::json& j);
nlohmann::json ValueToJson(const VariableValue& v);

struct Variable {
    std::string name;
    VariableValue value;
    VariableType type() const { return TypeOf(value); }
};

// The "variables" field of a flowchart:
//     [{"name": "IsAllTrueMatch", "type": "bool", "value": false}, ...]
// "value" may be left out (the type's default).
struct VariableList {
    std::vector<Variable> items;

    static constexpr const char* kFieldTypeName = "Variable[]";
    static void ReadField(VariableList& list, const nlohmann::json& j, engine::LoadContext& ctx);
    static nlohmann::json WriteField(const VariableList& list);
};

// A constant written in a command's field (the value an If compares with, the value a
// SetVariable assigns): any JSON scalar.
struct Literal {
    VariableValue value = false;

    static constexpr const char* kFieldTypeName = "Value";
    static void ReadField(Literal& literal, const nlohmann::json& j, engine::LoadContext& ctx);
    static nlohmann::json WriteField(const Literal& literal) { return ValueToJson(literal.value); }
};

}  // namespace flowchart
