# SDL2 and its libraries through their own CMake packages (no pkg-config, which a cross build or
# an NDK toolchain may not have): lr_sdl_libraries links SDL2, SDL2_image, SDL2_ttf and libpng;
# LR_SDL2_MIXER_INCLUDE_DIRS holds SDL2_mixer's headers (the game loads the library at run time).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(PNG REQUIRED)
add_library(lr_sdl_libraries INTERFACE)
target_link_libraries(lr_sdl_libraries INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf PNG::PNG)
get_target_property(LR_SDL2_MIXER_INCLUDE_DIRS SDL2_mixer::SDL2_mixer INTERFACE_INCLUDE_DIRECTORIES)
