#include "app/program.h"

#include <malloc.h>

#include <iostream>
#include <stdexcept>

#include "app/game_app.h"
#include "app/options.h"

namespace app {

int RunProgram(int argc, char** argv, std::shared_ptr<bridge::JavaBackend> javaBackend) {
#ifdef __GLIBC__
    // Blocks from 256 KiB up (pictures, sprite sheets) get their own mappings, which go back to
    // the system when freed; without a fixed threshold glibc raises it after the first large
    // free, and a released room's pixels would stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // One heap for every thread: the sheet readers, the audio worker and SDL's threads would
    // otherwise each start an arena of their own, whose freed pages stay resident.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::optional<AppOptions> options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "lockedrooms: " << e.what() << "\n";
        return 1;
    }
    if (!options) return 0;
    return RunGame(*options, std::move(javaBackend));
}

}  // namespace app
