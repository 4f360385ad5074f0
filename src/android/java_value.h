// Values that cross the bridge to Java: null, boolean, int, float, String and objects.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

// null first, so that a default value is Java's null.
using JavaValue = std::variant<std::nullptr_t, bool, int, float, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

// What a call answers: the caller names it, as JNI needs it; a method declared otherwise fails.
enum class JavaType { Void, Boolean, Int, Float, String, Object };
const char* JavaTypeName(JavaType t);

// A failure on the Java side or of the bridge: no such class, method or field, a wrong argument,
// an exception thrown by Java. The message names what failed.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsNull(const JavaValue& v);
// One line that says what a value is on the Java side: `java.lang.String "a"`, `int 3`,
// `float 1.5`, `boolean true`, `null`, or the object's own description.
std::string DescribeValue(const JavaValue& v);
// Java's Float.toString / Double.toString for the plain values the wire uses ("3.0", "1.5").
std::string JavaNumberText(double value);
std::string JavaNumberText(float value);

}  // namespace bridge
