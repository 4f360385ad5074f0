// Scene files ("Scenes/NAME.json") and, with FUZZ_PREFAB defined, prefab files
// ("NAME.prefab.json"), checked as the validator and the scene load check them: whatever the
// bytes, the check answers a list of problems, each naming the file and what is wrong.
#include <unistd.h>

#include <fstream>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "fuzz_check.h"

namespace {

struct Game {
    engine::Engine engine;
    std::string file;
    Game() {
        app::AddResourceRoots(engine.resources(), {});
        app::RegisterAllTypes(engine.registry());
#ifdef FUZZ_PREFAB
        const char* kind = "prefab";
#else
        const char* kind = "scene";
#endif
        file = "/tmp/lockedrooms-fuzz-" + std::string(kind) + "-" + std::to_string(::getpid()) + ".json";
    }
    ~Game() { ::unlink(file.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    static Game game;
    {
        std::ofstream out(game.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const engine::LoadProblem& p : engine::SceneLoader::Check(game.file)) {
        fuzz::Require(!p.file.empty(), "a load problem names its file");
        fuzz::Require(!p.message.empty(), "a load problem says what is wrong");
    }
    return 0;
}
