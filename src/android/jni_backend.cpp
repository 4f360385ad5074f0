/*
 * Carries calls between C++ and Java through JNI, choosing Java methods at run time by reflection.
 * An outgoing call goes from JniClass or JniObject into Invoke, which finds a public method whose
 * parameters fit, converts the arguments, calls it and turns a Java exception into a
 * JavaException. Calls from Java enter through NativeInvoke, which finds the C++ proxy by a
 * numeric handle, or through NativeSendMessage. Attach has to run first: it fills the class and
 * method handles the rest relies on, and publishes the backend in g_jni. Outgoing operations keep
 * local references in a LocalFrame, so their results are plain values or global references.
 */
#include "android/jni_backend.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "android/engine_messages.h"

namespace bridge {
namespace {

// ---- UTF-8 <-> UTF-16 (JNI's own "modified UTF-8" differs for supplementary characters) ----

std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        // The lead byte's high bits give the sequence length, and the mask keeps its payload bits.
        // A byte that cannot start a sequence becomes U+FFFD and uses up one byte, so the loop
        // always moves forward.
        if (c < 0x80) cp = c, len = 1;
        else if ((c >> 5) == 0x6) cp = c & 0x1F, len = 2;
        else if ((c >> 4) == 0xE) cp = c & 0x0F, len = 3;
        else if ((c >> 3) == 0x1E) cp = c & 0x07, len = 4;
        else cp = 0xFFFD, len = 1;
        // A sequence cut off by the end of the string also becomes U+FFFD for its lead byte alone.
        // This keeps the next loop from reading past the end; the remaining bytes are then looked
        // at one by one.
        if (i + len > s.size()) cp = 0xFFFD, len = 1;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // UTF-16 needs a surrogate pair above U+FFFF. For U+1F600 (bytes F0 9F 98 80), subtracting
        // 0x10000 leaves 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, which gives
        // D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(const jchar* s, jsize n) {
    std::string out;
    for (jsize i = 0; i < n; ++i) {
        char32_t cp = s[i];
        // Joins a high surrogate with the low one after it: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600, and ++i skips the second unit. A surrogate without its partner falls
        // through and is written as three bytes of its own.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 0x3F));
        else if (cp < 0x10000)
            out += static_cast<char>(0xE0 | (cp >> 12)), out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (cp & 0x3F));
        else
            out += static_cast<char>(0xF0 | (cp >> 18)), out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string JString(JNIEnv* env, jstring s) {
    // A null Java String becomes an empty std::string, so callers that must tell null from empty
    // have to test the reference first, as FromObjectResult and Unbox do.
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    std::string out = ToUtf8(chars, n);
    env->ReleaseStringChars(s, chars);
    return out;
}

// Goes through UTF-16 and NewString, because NewStringUTF expects modified UTF-8. The result is a
// local reference: it belongs to the frame that is current at the call.
jstring NewJString(JNIEnv* env, const std::string& s) {
    std::u16string u = ToUtf16(s);
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

// Local references of one bridge operation, freed when it ends.
struct LocalFrame {
    // Popping the frame with nullptr carries no reference out, so a jobject obtained inside must
    // not be used after the scope. Results have to be copied to C++ values or held by a global
    // reference before then; a jmethodID is not a reference and may leave.
    JNIEnv* env;
    explicit LocalFrame(JNIEnv* e, int capacity = 32) : env(e) { env->PushLocalFrame(capacity); }
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
};

// Set by JniBackend::Env only when the bridge itself attached this thread. Threads that were
// already attached, such as Java's own, keep it null and are not detached at their end.
thread_local JavaVM* t_attachedBy = nullptr;
struct DetachAtThreadEnd {
    ~DetachAtThreadEnd() {
        if (t_attachedBy) t_attachedBy->DetachCurrentThread();
    }
};
thread_local DetachAtThreadEnd t_detach;

// Guards both g_jni and g_embedded. It is not recursive, so nothing that holds it may call Attach,
// which locks it too.
std::mutex g_jniMutex;
std::weak_ptr<JniBackend> g_jni;  // the process's backend, for calls arriving from Java
// A strong reference, unlike g_jni: it keeps the embedded JVM's backend alive when no caller holds
// it. A backend made by Attach directly has no such holder here.
std::shared_ptr<JniBackend> g_embedded;

}  // namespace

// Everything one backend knows about its JVM. The handles without an initializer are meaningless
// until Attach has filled them, and they are only read afterwards, which is why they need no lock;
// the two maps change later and have a mutex each.
struct JniBackend::Impl {
    JavaVM* vm = nullptr;
    JniConfig config;
    jobject loader = nullptr;  // global
    jmethodID loadClass = nullptr;
    // Reflection and boxing handles, global, taken on the thread that made the backend.
    jclass classClass, methodClass, constructorClass, fieldClass, stringClass, throwableClass;
    jclass integerClass, floatClass, booleanClass, proxyHelper;
    // A method id stays valid only while its class is loaded. The global class references above,
    // and the bootstrap loader for the java.lang classes, see to that, so the ids can be used from
    // any thread.
    jmethodID classGetName, classGetMethods, classGetConstructors, classGetField, classIsPrimitive;
    jmethodID methodGetName, methodGetParameterTypes, methodGetReturnType, methodGetModifiers;
    jmethodID constructorGetParameterTypes, fieldGetType, objectGetClass, objectToString;
    jmethodID integerValueOf, floatValueOf, booleanValueOf, intValue, floatValue, booleanValue;
    jmethodID proxyCreate;

    std::mutex classesMutex;
    // Keyed by the name given to FindClass. Each JniClass in here holds the backend in turn, so
    // once a class has been cached the backend and its classes keep each other alive.
    std::map<std::string, std::shared_ptr<JavaClass>> classes;

    std::mutex proxiesMutex;
    struct ProxyEntry {
        // Weak, so that registering a proxy does not by itself extend its life. For a proxy that
        // may be called repeatedly, the JniObject returned by MakeProxy holds the strong
        // reference.
        std::weak_ptr<AndroidJavaProxy> proxy;
        std::shared_ptr<AndroidJavaProxy> keep;  // one-shot proxies, until called
    };
    // The key is the handle that the Java side carries as a long. nextProxy only counts up, so a
    // late call with an old handle finds no entry rather than someone else's proxy.
    std::map<jlong, ProxyEntry> proxies;
    jlong nextProxy = 1;
};

namespace {

JavaException TakeJavaException(JNIEnv* env, JniBackend::Impl& impl, const std::string& what) {
    jthrowable t = env->ExceptionOccurred();
    // The exception must be cleared before toString is called, since JNI allows hardly any calls
    // while one is pending. If toString throws as well, that second exception is dropped and the
    // generic text stays.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (t) {
        auto s = static_cast<jstring>(env->CallObjectMethod(t, impl.objectToString));
        if (env->ExceptionCheck()) env->ExceptionClear();
        else text = JString(env, s);
        env->DeleteLocalRef(t);
    }
    return JavaException(what + ": " + text);
}

// Belongs after each JNI call that can run Java code, before its result is used. It leaves no
// exception pending in the JVM: the failure goes on as a C++ JavaException whose message starts
// with `what`.
void Check(JNIEnv* env, JniBackend::Impl& impl, const std::string& what) {
    if (env->ExceptionCheck()) throw TakeJavaException(env, impl, what);
}

std::string ClassNameOf(JNIEnv* env, JniBackend::Impl& impl, jclass cls) {
    auto s = static_cast<jstring>(env->CallObjectMethod(cls, impl.classGetName));
    Check(env, impl, "Class.getName");
    return JString(env, s);
}

// A global reference to a Java object.
class JniObject : public JavaObject {
public:
    JniObject(std::shared_ptr<JniBackend> backend, jobject local, std::shared_ptr<AndroidJavaProxy> keep = nullptr);
    ~JniObject() override;
    std::string ClassName() const override;
    JavaValue Call(const std::string& method, const JavaArgs& args, JavaType result) override;
    std::string Describe() const override;
    jobject get() const { return ref_; }

private:
    // Held because the destructor needs the backend's JVM to delete the global reference. An
    // object can therefore outlive every other holder of the backend.
    std::shared_ptr<JniBackend> backend_;
    jobject ref_;
    std::shared_ptr<AndroidJavaProxy> keep_;  // the C++ side of a proxy lives as long as this
};

class JniClass : public JavaClass {
public:
    JniClass(std::shared_ptr<JniBackend> backend, std::string name, jclass global)
        : backend_(std::move(backend)), name_(std::move(name)), class_(global) {}
    const std::string& Name() const override { return name_; }
    JavaValue CallStatic(const std::string& method, const JavaArgs& args, JavaType result) override;
    JavaValue GetStatic(const std::string& field, JavaType type) override;
    JavaRef New(const JavaArgs& args) override;
    jclass get() const { return class_; }

private:
    std::shared_ptr<JniBackend> backend_;
    std::string name_;
    jclass class_;  // global, kept for the process
};

// Whether a value may be passed to a parameter of class `param` (a local reference).
bool Fits(JNIEnv* env, JniBackend::Impl& impl, jclass param, const JavaValue& v) {
    std::string name = ClassNameOf(env, impl, param);
    // Primitives must match exactly, with no widening or boxing: int 3 fits a parameter of type
    // int, but not long, float, java.lang.Integer or Object.
    if (std::holds_alternative<int>(v)) return name == "int";
    if (std::holds_alternative<float>(v)) return name == "float";
    if (std::holds_alternative<bool>(v)) return name == "boolean";
    // From here on the value is null, a String or an object, and none of these can go to a
    // primitive parameter. This must come before the null test, which would otherwise let null
    // pass for an int.
    if (env->CallBooleanMethod(param, impl.classIsPrimitive)) return false;
    if (IsNull(v)) return true;
    // A String fits not only String but also its supertypes, such as CharSequence and Object.
    if (std::holds_alternative<std::string>(v)) return env->IsAssignableFrom(impl.stringClass, param);
    // The dynamic_cast turns away a null pointer and any JavaObject that is not a JniObject.
    // ToJValues relies on this check when it uses static_cast on the same argument.
    auto* obj = dynamic_cast<JniObject*>(std::get<JavaRef>(v).get());
    return obj && env->IsInstanceOf(obj->get(), param);
}

bool ResultFits(const std::string& returnName, JavaType want) {
    switch (want) {
        case JavaType::Void: return returnName == "void";
        case JavaType::Boolean: return returnName == "boolean";
        case JavaType::Int: return returnName == "int";
        case JavaType::Float: return returnName == "float";
        case JavaType::String:
        case JavaType::Object:
            // Object and String both accept any declared type that is not primitive, arrays
            // included. Whether an answer is really a String is only known once it exists, so
            // FromObjectResult tests that.
            return returnName != "void" && returnName != "boolean" && returnName != "int" && returnName != "float" &&
                   returnName != "long" && returnName != "double" && returnName != "short" && returnName != "byte" &&
                   returnName != "char";
    }
    return false;
}

bool ParamsFit(JNIEnv* env, JniBackend::Impl& impl, jobjectArray params, const JavaArgs& args) {
    jsize n = env->GetArrayLength(params);
    if (n != static_cast<jsize>(args.size())) return false;
    for (jsize i = 0; i < n; ++i) {
        auto p = static_cast<jclass>(env->GetObjectArrayElement(params, i));
        bool fits = Fits(env, impl, p, args[i]);
        env->DeleteLocalRef(p);
        if (!fits) return false;
    }
    return true;
}

std::string CallText(const std::string& owner, const std::string& method, const JavaArgs& args) {
    std::string s = owner + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + DescribeValue(args[i]);
    return s + ")";
}

// The public method of `cls` that fits; throws when there is none or its result is not `result`.
jmethodID FindMethod(JNIEnv* env, JniBackend::Impl& impl, jclass cls, const std::string& owner, const std::string& name,
                     const JavaArgs& args, JavaType result, bool isStatic) {
    // getMethods lists public methods, inherited ones too, in no promised order. The first whose
    // name, static flag and parameters fit is taken, so if f(Object) and f(String) both exist, a
    // String argument may reach either one.
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, impl.classGetMethods));
    Check(env, impl, "Class.getMethods");
    jsize n = env->GetArrayLength(methods);
    for (jsize i = 0; i < n; ++i) {
        // One frame for each candidate: every pass makes several local references, and a class
        // with hundreds of methods would otherwise pile them up until the whole search ended.
        LocalFrame frame(env);
        jobject m = env->GetObjectArrayElement(methods, i);
        if (JString(env, static_cast<jstring>(env->CallObjectMethod(m, impl.methodGetName))) != name) continue;
        // 0x0008 is the STATIC bit of java.lang.reflect.Modifier.
        bool mStatic = (env->CallIntMethod(m, impl.methodGetModifiers) & 0x0008) != 0;
        if (mStatic != isStatic) continue;
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, impl.methodGetParameterTypes));
        if (!ParamsFit(env, impl, params, args)) continue;
        auto ret = static_cast<jclass>(env->CallObjectMethod(m, impl.methodGetReturnType));
        std::string retName = ClassNameOf(env, impl, ret);
        // The result type plays no part in choosing an overload. Once the parameters fit, a
        // different declared type ends the search with an error, and this includes asking for Void
        // from a method that returns something.
        if (!ResultFits(retName, result))
            throw JavaException(owner + "." + name + " returns " + retName + ", not " + JavaTypeName(result));
        return env->FromReflectedMethod(m);
    }
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + (isStatic ? "static " : "") +
                        CallText(owner, name, args));
}

// Argument values for a call; Strings become local references of the current frame.
std::vector<jvalue> ToJValues(JNIEnv* env, const JavaArgs& args) {
    // Expects arguments that ParamsFit has accepted, because jvalue is an untyped union and the
    // JVM reads whichever member the method's signature calls for. A bool written to z but read as
    // an int would go unnoticed here.
    std::vector<jvalue> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaValue& v = args[i];
        if (auto* b = std::get_if<bool>(&v)) out[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (auto* n = std::get_if<int>(&v)) out[i].i = *n;
        else if (auto* f = std::get_if<float>(&v)) out[i].f = *f;
        else if (auto* s = std::get_if<std::string>(&v)) out[i].l = NewJString(env, *s);
        else if (IsNull(v)) out[i].l = nullptr;
        else out[i].l = static_cast<JniObject*>(std::get<JavaRef>(v).get())->get();
    }
    return out;
}

JavaValue FromObjectResult(JNIEnv* env, JniBackend::Impl& impl, const std::shared_ptr<JniBackend>& backend, jobject o,
                           JavaType result) {
    // Java's null comes back as the variant's null even when a String was asked for, so callers
    // should test IsNull before taking the string or the object out.
    if (!o) return nullptr;
    if (result == JavaType::String) {
        if (!env->IsInstanceOf(o, impl.stringClass)) throw JavaException("the call answered an object, not a String");
        return JString(env, static_cast<jstring>(o));
    }
    // JniObject makes its own global reference, so the result stays valid after the caller's frame
    // frees `o`.
    return JavaRef(std::make_shared<JniObject>(backend, o));
}

JavaValue Invoke(const std::shared_ptr<JniBackend>& backend, JniBackend::Impl& impl, jclass cls, jobject target,
                 const std::string& owner, const std::string& method, const JavaArgs& args, JavaType result) {
    JNIEnv* env = backend->Env();
    // Holds what the search and the argument conversion create, including one local String for
    // each string argument.
    LocalFrame frame(env, 64);
    // A null target means a static call; the same test decides below which family of JNI functions
    // is used.
    jmethodID id = FindMethod(env, impl, cls, owner, method, args, result, target == nullptr);
    std::vector<jvalue> a = ToJValues(env, args);
    const jvalue* p = a.data();
    JavaValue out = nullptr;
    // Built before the call, because describing an object argument can itself go through JNI,
    // which is not possible while an exception from the call is pending.
    std::string what = CallText(owner, method, args);
    if (target) {
        switch (result) {
            case JavaType::Void: env->CallVoidMethodA(target, id, p); break;
            case JavaType::Boolean: out = env->CallBooleanMethodA(target, id, p) != JNI_FALSE; break;
            case JavaType::Int: out = static_cast<int>(env->CallIntMethodA(target, id, p)); break;
            case JavaType::Float: out = static_cast<float>(env->CallFloatMethodA(target, id, p)); break;
            case JavaType::String:
            case JavaType::Object: {
                jobject o = env->CallObjectMethodA(target, id, p);
                // Has to come before FromObjectResult, which makes further JNI calls and must not
                // do so with an exception pending. The primitive cases can wait for the shared
                // check at the end, as their value is only stored.
                Check(env, impl, what);
                return FromObjectResult(env, impl, backend, o, result);
            }
        }
    } else {
        switch (result) {
            case JavaType::Void: env->CallStaticVoidMethodA(cls, id, p); break;
            case JavaType::Boolean: out = env->CallStaticBooleanMethodA(cls, id, p) != JNI_FALSE; break;
            case JavaType::Int: out = static_cast<int>(env->CallStaticIntMethodA(cls, id, p)); break;
            case JavaType::Float: out = static_cast<float>(env->CallStaticFloatMethodA(cls, id, p)); break;
            case JavaType::String:
            case JavaType::Object: {
                jobject o = env->CallStaticObjectMethodA(cls, id, p);
                Check(env, impl, what);
                return FromObjectResult(env, impl, backend, o, result);
            }
        }
    }
    Check(env, impl, what);
    return out;
}

// ref_ is set from the member backend_, not from the parameter, which has been moved from by then.
// This depends on backend_ being declared before ref_. The local reference still belongs to the
// caller.
JniObject::JniObject(std::shared_ptr<JniBackend> backend, jobject local, std::shared_ptr<AndroidJavaProxy> keep)
    : backend_(std::move(backend)), ref_(backend_->Env()->NewGlobalRef(local)), keep_(std::move(keep)) {}

JniObject::~JniObject() {
    try {
        backend_->Env()->DeleteGlobalRef(ref_);
    } catch (const JavaException&) {
        // No thread may attach any more: the JVM is ending (an object the game kept in a static
        // goes at the process's exit), and its references end with it.
    }
}

}  // namespace

namespace {

std::string JniObject::ClassName() const {
    JNIEnv* env = backend_->Env();
    LocalFrame frame(env);
    auto& impl = backend_->impl();
    jobject cls = env->CallObjectMethod(ref_, impl.objectGetClass);
    return ClassNameOf(env, impl, static_cast<jclass>(cls));
}

std::string JniObject::Describe() const {
    JNIEnv* env = backend_->Env();
    LocalFrame frame(env);
    auto& impl = backend_->impl();
    auto s = static_cast<jstring>(env->CallObjectMethod(ref_, impl.objectToString));
    Check(env, impl, "toString");
    return ClassName() + " " + JString(env, s);
}

JavaValue JniObject::Call(const std::string& method, const JavaArgs& args, JavaType result) {
    JNIEnv* env = backend_->Env();
    LocalFrame frame(env);
    auto& impl = backend_->impl();
    // The object's run-time class is searched, not the type it was declared with, so public
    // methods added by a subclass can be called. The class reference lives in this outer frame and
    // stays valid throughout Invoke.
    auto cls = static_cast<jclass>(env->CallObjectMethod(ref_, impl.objectGetClass));
    return Invoke(backend_, impl, cls, ref_, ClassName(), method, args, result);
}

JavaValue JniClass::CallStatic(const std::string& method, const JavaArgs& args, JavaType result) {
    return Invoke(backend_, backend_->impl(), class_, nullptr, name_, method, args, result);
}

JavaValue JniClass::GetStatic(const std::string& field, JavaType type) {
    JNIEnv* env = backend_->Env();
    LocalFrame frame(env);
    auto& impl = backend_->impl();
    jobject f = env->CallObjectMethod(class_, impl.classGetField, NewJString(env, field));
    // getField sees public fields only, inherited ones included. The error prefix is the bridge's
    // own wording; the text of the exception Java really threw follows it.
    if (env->ExceptionCheck()) throw TakeJavaException(env, impl, "java.lang.NoSuchFieldError: " + name_ + "." + field);
    std::string typeName = ClassNameOf(env, impl, static_cast<jclass>(env->CallObjectMethod(f, impl.fieldGetType)));
    if (!ResultFits(typeName, type) || type == JavaType::Void)
        throw JavaException(name_ + "." + field + " is " + typeName + ", not " + JavaTypeName(type));
    jfieldID id = env->FromReflectedField(f);
    JavaValue out = nullptr;
    switch (type) {
        case JavaType::Boolean: out = env->GetStaticBooleanField(class_, id) != JNI_FALSE; break;
        case JavaType::Int: out = static_cast<int>(env->GetStaticIntField(class_, id)); break;
        case JavaType::Float: out = static_cast<float>(env->GetStaticFloatField(class_, id)); break;
        default: out = FromObjectResult(env, impl, backend_, env->GetStaticObjectField(class_, id), type);
    }
    Check(env, impl, name_ + "." + field);
    return out;
}

JavaRef JniClass::New(const JavaArgs& args) {
    JNIEnv* env = backend_->Env();
    LocalFrame frame(env, 64);
    auto& impl = backend_->impl();
    // Only public constructors are listed, and the first one that fits wins, as with methods. When
    // none fits, the message lists the arguments with their types, in the form `new
    // Name.<init>(int 3)`.
    auto ctors = static_cast<jobjectArray>(env->CallObjectMethod(class_, impl.classGetConstructors));
    Check(env, impl, "Class.getConstructors");
    jsize n = env->GetArrayLength(ctors);
    for (jsize i = 0; i < n; ++i) {
        jobject c = env->GetObjectArrayElement(ctors, i);
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(c, impl.constructorGetParameterTypes));
        if (!ParamsFit(env, impl, params, args)) continue;
        jmethodID id = env->FromReflectedMethod(c);
        std::vector<jvalue> a = ToJValues(env, args);
        jobject o = env->NewObjectA(class_, id, a.data());
        Check(env, impl, "new " + CallText(name_, "<init>", args));
        return std::make_shared<JniObject>(backend_, o);
    }
    throw JavaException("java.lang.NoSuchMethodError: new " + CallText(name_, "<init>", args));
}

// ---- calls from Java ----

jobject Box(JNIEnv* env, JniBackend::Impl& impl, const JavaValue& v) {
    if (IsNull(v)) return nullptr;
    if (auto* b = std::get_if<bool>(&v)) return env->CallStaticObjectMethod(impl.booleanClass, impl.booleanValueOf, jboolean(*b));
    if (auto* n = std::get_if<int>(&v)) return env->CallStaticObjectMethod(impl.integerClass, impl.integerValueOf, jint(*n));
    if (auto* f = std::get_if<float>(&v)) return env->CallStaticObjectMethod(impl.floatClass, impl.floatValueOf, jfloat(*f));
    if (auto* s = std::get_if<std::string>(&v)) return NewJString(env, *s);
    auto* o = dynamic_cast<JniObject*>(std::get<JavaRef>(v).get());
    // A fresh local reference is what Java receives, so the answer survives when the C++ value
    // holding the global reference is destroyed on return from NativeInvoke. An object that is not
    // a JniObject reaches Java as null.
    return o ? env->NewLocalRef(o->get()) : nullptr;
}

// The counterpart of Box for callback arguments. Only String, Integer, Float and Boolean become
// plain values; anything else, a java.lang.Long for instance, reaches the proxy as an object
// reference.
JavaValue Unbox(JNIEnv* env, JniBackend::Impl& impl, const std::shared_ptr<JniBackend>& backend, jobject o) {
    if (!o) return nullptr;
    if (env->IsInstanceOf(o, impl.stringClass)) return JString(env, static_cast<jstring>(o));
    if (env->IsInstanceOf(o, impl.integerClass)) return static_cast<int>(env->CallIntMethod(o, impl.intValue));
    if (env->IsInstanceOf(o, impl.floatClass)) return static_cast<float>(env->CallFloatMethod(o, impl.floatValue));
    if (env->IsInstanceOf(o, impl.booleanClass)) return env->CallBooleanMethod(o, impl.booleanValue) != JNI_FALSE;
    return JavaRef(std::make_shared<JniObject>(backend, o));
}

jobject JNICALL NativeInvoke(JNIEnv* env, jclass, jlong handle, jstring jmethod, jobjectArray jargs) {
    std::shared_ptr<JniBackend> backend;
    {
        std::lock_guard lock(g_jniMutex);
        // The strong reference keeps the backend and its maps alive for the whole call, even if
        // the last other holder lets go meanwhile. With no backend left, Java gets null.
        backend = g_jni.lock();
    }
    if (!backend) return nullptr;
    auto& impl = backend->impl();
    std::shared_ptr<AndroidJavaProxy> proxy;
    {
        std::lock_guard lock(impl.proxiesMutex);
        auto it = impl.proxies.find(handle);
        if (it == impl.proxies.end()) return nullptr;
        proxy = it->second.proxy.lock();
        // A one-shot entry is removed under the lock before the proxy runs, so of two simultaneous
        // calls only one finds it. Erasing drops the entry's `keep`, and the local `proxy` then
        // keeps the object alive. Entries whose proxy has died are also cleared here, at the next
        // call to reach them.
        if (!proxy || proxy->OneShot()) impl.proxies.erase(it);
    }
    if (!proxy) return nullptr;  // its C++ side is gone: the call is dropped
    // No lock is held from here on, so the proxy may call Java, look up classes or make new
    // proxies without deadlocking.
    try {
        std::string method = JString(env, jmethod);
        JavaArgs args;
        jsize n = jargs ? env->GetArrayLength(jargs) : 0;
        for (jsize i = 0; i < n; ++i) {
            jobject a = env->GetObjectArrayElement(jargs, i);
            args.push_back(Unbox(env, impl, backend, a));
            env->DeleteLocalRef(a);
        }
        return Box(env, impl, proxy->Invoke(method, args));
    } catch (const std::exception& e) {
        // A C++ exception must not unwind through the JVM's frames, so it is rethrown as a
        // RuntimeException. ThrowNew only marks it as pending; Java sees it once this function has
        // returned.
        jclass rt = env->FindClass("java/lang/RuntimeException");
        if (rt) env->ThrowNew(rt, e.what());
        return nullptr;
    }
}

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    SendEngineMessage(JString(env, object), JString(env, method), JString(env, arg));
}

// For the JVM's own classes, with slashes in the name. FindClass on a thread attached from native
// code may not see the app's classes, so those go through the stored class loader instead.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        throw JavaException(std::string("java.lang.NoClassDefFoundError: ") + name);
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

JniBackend::JniBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here rather than in the header because unique_ptr can only delete Impl where the type is
// complete.
JniBackend::~JniBackend() = default;

// A JNIEnv belongs to one thread, so it is asked for in each operation and must not be stored or
// handed to another thread. A thread unknown to the JVM is attached on first use and stays
// attached until it ends, which spares later calls the cost.
JNIEnv* JniBackend::Env() {
    JNIEnv* env = nullptr;
    jint rc = impl_->vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (rc == JNI_EDETACHED) {
        if (impl_->vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            throw JavaException("this thread could not be attached to the JVM");
        t_attachedBy = impl_->vm;
        (void)&t_detach;  // makes the thread's detach guard live
    } else if (rc != JNI_OK) {
        throw JavaException("the JVM gave no JNI environment");
    }
    return env;
}

std::shared_ptr<JniBackend> JniBackend::Attach(JavaVM* vm, jobject classLoader, JniConfig config) {
    auto impl = std::make_unique<Impl>();
    impl->vm = vm;
    impl->config = std::move(config);
    std::shared_ptr<JniBackend> backend(new JniBackend(std::move(impl)));
    Impl& m = *backend->impl_;
    JNIEnv* env = backend->Env();
    LocalFrame frame(env, 64);

    m.classClass = GlobalClass(env, "java/lang/Class");
    m.methodClass = GlobalClass(env, "java/lang/reflect/Method");
    m.constructorClass = GlobalClass(env, "java/lang/reflect/Constructor");
    m.fieldClass = GlobalClass(env, "java/lang/reflect/Field");
    m.stringClass = GlobalClass(env, "java/lang/String");
    m.throwableClass = GlobalClass(env, "java/lang/Throwable");
    m.integerClass = GlobalClass(env, "java/lang/Integer");
    m.floatClass = GlobalClass(env, "java/lang/Float");
    m.booleanClass = GlobalClass(env, "java/lang/Boolean");
    jclass objectClass = env->FindClass("java/lang/Object");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    m.classGetName = env->GetMethodID(m.classClass, "getName", "()Ljava/lang/String;");
    m.classGetMethods = env->GetMethodID(m.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    m.classGetConstructors = env->GetMethodID(m.classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    m.classGetField = env->GetMethodID(m.classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    m.classIsPrimitive = env->GetMethodID(m.classClass, "isPrimitive", "()Z");
    m.methodGetName = env->GetMethodID(m.methodClass, "getName", "()Ljava/lang/String;");
    m.methodGetParameterTypes = env->GetMethodID(m.methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    m.methodGetReturnType = env->GetMethodID(m.methodClass, "getReturnType", "()Ljava/lang/Class;");
    m.methodGetModifiers = env->GetMethodID(m.methodClass, "getModifiers", "()I");
    m.constructorGetParameterTypes = env->GetMethodID(m.constructorClass, "getParameterTypes", "()[Ljava/lang/Class;");
    m.fieldGetType = env->GetMethodID(m.fieldClass, "getType", "()Ljava/lang/Class;");
    m.objectGetClass = env->GetMethodID(objectClass, "getClass", "()Ljava/lang/Class;");
    m.objectToString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    m.integerValueOf = env->GetStaticMethodID(m.integerClass, "valueOf", "(I)Ljava/lang/Integer;");
    m.floatValueOf = env->GetStaticMethodID(m.floatClass, "valueOf", "(F)Ljava/lang/Float;");
    m.booleanValueOf = env->GetStaticMethodID(m.booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
    m.intValue = env->GetMethodID(m.integerClass, "intValue", "()I");
    m.floatValue = env->GetMethodID(m.floatClass, "floatValue", "()F");
    m.booleanValue = env->GetMethodID(m.booleanClass, "booleanValue", "()Z");
    m.loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    Check(env, m, "the JVM's reflection classes");

    // EmbeddedJvm passes no loader and gets the system loader, which reads java.class.path. On
    // Android, the caller's loader is what makes the app's classes visible.
    if (!classLoader) {
        jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        classLoader = env->CallStaticObjectMethod(loaderClass, system);
        Check(env, m, "ClassLoader.getSystemClassLoader");
    }
    // Made global because FindClass uses the loader later, and from other threads, when the
    // caller's reference may be gone.
    m.loader = env->NewGlobalRef(classLoader);

    // The bridge's own Java side: the proxy handler and the message entry.
    auto helper = static_cast<jclass>(env->CallObjectMethod(m.loader, m.loadClass, NewJString(env, "com.lockedrooms.bridge.NativeProxy")));
    Check(env, m, "loading com.lockedrooms.bridge.NativeProxy");
    m.proxyHelper = static_cast<jclass>(env->NewGlobalRef(helper));
    m.proxyCreate = env->GetStaticMethodID(m.proxyHelper, "create",
                                           "(Ljava/lang/ClassLoader;Ljava/lang/Class;J)Ljava/lang/Object;");
    // The name and signature have to match the native method declared in NativeProxy: a long, a
    // String and an Object[] in, an Object out. A change on either side makes the registration
    // fail.
    JNINativeMethod invoke{const_cast<char*>("invokeNative"),
                           const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                           reinterpret_cast<void*>(&NativeInvoke)};
    env->RegisterNatives(m.proxyHelper, &invoke, 1);
    Check(env, m, "registering NativeProxy.invokeNative");
    auto messages = static_cast<jclass>(env->CallObjectMethod(m.loader, m.loadClass, NewJString(env, "com.lockedrooms.bridge.EngineMessages")));
    Check(env, m, "loading com.lockedrooms.bridge.EngineMessages");
    JNINativeMethod send{const_cast<char*>("send"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&NativeSendMessage)};
    env->RegisterNatives(messages, &send, 1);
    Check(env, m, "registering EngineMessages.send");

    // Published last, when every handle is filled, so NativeInvoke cannot pick up a half-built
    // backend. A later Attach replaces the entry, and calls from Java then go to the newer
    // backend.
    std::lock_guard lock(g_jniMutex);
    g_jni = backend;
    return backend;
}

std::shared_ptr<JniBackend> JniBackend::EmbeddedJvm(const std::string& classPath, JniConfig config) {
#ifdef __ANDROID__
    throw JavaException("Android runs the app's own JVM: use JniBackend::Attach");
#else
    {
        std::lock_guard lock(g_jniMutex);
        // Later calls get the same backend, and their class path and config are ignored. The lock
        // ends with this block because Attach takes the same mutex.
        if (g_embedded) return g_embedded;
    }
    // Must stay in scope until JNI_CreateJavaVM returns, since the first option points into its
    // buffer.
    std::string cp = "-Djava.class.path=" + classPath;
    JavaVMOption options[3];
    options[0].optionString = cp.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
    // No attach listener thread: nothing attaches tools to a test process, and its clean-up at
    // exit races inside the JVM.
    options[2].optionString = const_cast<char*>("-XX:+DisableAttachMechanism");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option the JVM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        throw JavaException("the embedded JVM did not start (class path " + classPath + ")");
    auto backend = Attach(vm, nullptr, std::move(config));
    std::lock_guard lock(g_jniMutex);
    g_embedded = backend;
    return backend;
#endif
}

std::shared_ptr<JavaClass> JniBackend::FindClass(const std::string& name) {
    {
        // The lock is released before the class is loaded, because loading can run Java code and
        // take long. Two threads may therefore load the same name at once. A failed lookup is not
        // remembered and is tried again next time.
        std::lock_guard lock(impl_->classesMutex);
        if (auto it = impl_->classes.find(name); it != impl_->classes.end()) return it->second;
    }
    JNIEnv* env = Env();
    LocalFrame frame(env);
    // loadClass wants the dotted binary name, such as com.lockedrooms.bridge.NativeProxy, not the
    // slashed form used by GlobalClass.
    jobject cls = env->CallObjectMethod(impl_->loader, impl_->loadClass, NewJString(env, name));
    if (env->ExceptionCheck()) throw TakeJavaException(env, *impl_, "java.lang.ClassNotFoundException: " + name);
    auto handle = std::make_shared<JniClass>(shared_from_this(), name, static_cast<jclass>(env->NewGlobalRef(cls)));
    std::lock_guard lock(impl_->classesMutex);
    // If another thread was first, emplace keeps its entry and that one is returned, so all
    // callers share a single handle for each name.
    return impl_->classes.emplace(name, handle).first->second;
}

JavaRef JniBackend::MakeProxy(std::shared_ptr<AndroidJavaProxy> proxy) {
    if (!proxy) throw JavaException("a null proxy cannot be handed to Java");
    // The static cast holds because FindClass puts nothing but JniClass objects into the cache.
    auto iface = std::static_pointer_cast<JniClass>(FindClass(proxy->JavaInterface()));
    jlong handle;
    {
        std::lock_guard lock(impl_->proxiesMutex);
        handle = impl_->nextProxy++;
        // Registered before the Java object exists, so that a call made through it at once already
        // finds its entry. Only a one-shot proxy gets a strong reference here, to stay alive until
        // its call even if the C++ caller drops everything.
        impl_->proxies[handle] = {proxy, proxy->OneShot() ? proxy : nullptr};
    }
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jobject o = env->CallStaticObjectMethod(impl_->proxyHelper, impl_->proxyCreate, impl_->loader, iface->get(), handle);
    Check(env, *impl_, "a proxy of " + proxy->JavaInterface());
    // A reusable proxy is owned by the returned object instead. When that object and all other
    // holders are gone, later calls from Java are dropped by NativeInvoke and answer null.
    return std::make_shared<JniObject>(shared_from_this(), o, proxy->OneShot() ? nullptr : proxy);
}

JavaRef JniBackend::CurrentActivity() {
    // Without a configured activity class there is no activity to ask for, and the caller gets a
    // null reference. The same happens when the configured static method, called with no
    // arguments, answers null.
    if (impl_->config.activityClass.empty()) return nullptr;
    JavaValue v = FindClass(impl_->config.activityClass)->CallStatic(impl_->config.activityMethod, {}, JavaType::Object);
    return IsNull(v) ? nullptr : std::get<JavaRef>(v);
}

}  // namespace bridge
