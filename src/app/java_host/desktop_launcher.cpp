// The desktop's stand-in for SDL's Java entry (SDLActivity.nativeRunMain, which SDL's own
// library provides on Android): GameLauncher.runMain(args) runs SDL_main with the program's name
// and the arguments (each UTF-8 bytes, as Java encoded them), on the calling Java thread, and
// answers its exit code.
#include <SDL_main.h>
#include <jni.h>

#include <string>
#include <vector>

extern "C" JNIEXPORT jint JNICALL Java_com_lockedrooms_launcher_GameLauncher_runMain(JNIEnv* env, jclass,
                                                                                   jobjectArray args) {
    std::vector<std::string> words{"lockedrooms"};
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto bytes = static_cast<jbyteArray>(env->GetObjectArrayElement(args, i));
        std::string word(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(word.size()), reinterpret_cast<jbyte*>(word.data()));
        env->DeleteLocalRef(bytes);
        words.push_back(std::move(word));
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return SDL_main(static_cast<int>(words.size()), argv.data());
}
