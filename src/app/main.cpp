/*
 * Parses the arguments after the program's name and runs the game; a bad option ends with 1, a
 * help request with 0.
 */
#include <iostream>
#include <stdexcept>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::optional<app::AppOptions> options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "lockedrooms: " << e.what() << "\n";
        return 1;
    }
    if (!options) return 0;
    return app::RunGame(*options);
}
