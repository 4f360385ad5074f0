# SDL2 and its libraries through their own CMake packages (no pkg-config, which a cross build or
# an NDK toolchain may not have): lr_sdl_libraries links SDL2, SDL2_ttf and libpng;
# LR_SDL2_MIXER_INCLUDE_DIRS and LR_SDL2_IMAGE_INCLUDE_DIRS hold the headers of SDL2_mixer and
# SDL2_image (the game loads both at run time); lr_sdl_image links SDL2_image, for the tools and
# tests that read and write pictures with it directly.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(PNG REQUIRED)
add_library(lr_sdl_libraries INTERFACE)
target_link_libraries(lr_sdl_libraries INTERFACE SDL2::SDL2 SDL2_ttf::SDL2_ttf PNG::PNG)
add_library(lr_sdl_image INTERFACE)
target_link_libraries(lr_sdl_image INTERFACE lr_sdl_libraries SDL2_image::SDL2_image)
get_target_property(LR_SDL2_IMAGE_INCLUDE_DIRS SDL2_image::SDL2_image INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(LR_SDL2_MIXER_INCLUDE_DIRS SDL2_mixer::SDL2_mixer INTERFACE_INCLUDE_DIRECTORIES)
