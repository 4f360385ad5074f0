# LR_ASSETS_FROM_BUILD: the generated resources (sprite sheets, language files, sounds, faces,
# SDK configurations) and the 256 px icon are copied from another build folder of this source
# tree, which has made them already, instead of being made again here. The sanitizer builds of CI
# take them from the release build: the asset tool's output does not depend on how the tool was
# compiled, and drawing every room again under the sanitizers costs minutes. The copy runs on
# every build, so it follows the other build; building that folder remains its own step.
set(lr_from ${LR_ASSETS_FROM_BUILD})
if(NOT EXISTS ${lr_from}/CMakeCache.txt)
  message(FATAL_ERROR "LR_ASSETS_FROM_BUILD: ${lr_from} is not a configured build folder")
endif()
# Language files and SDK configurations are sealed with the build's keys: the other build's must
# be this build's.
load_cache(${lr_from} READ_WITH_PREFIX lr_from_ CMAKE_HOME_DIRECTORY LR_LANGUAGE_KEY LR_SDK_KEY)
if(NOT lr_from_CMAKE_HOME_DIRECTORY STREQUAL CMAKE_SOURCE_DIR)
  message(FATAL_ERROR "LR_ASSETS_FROM_BUILD: ${lr_from} is a build of ${lr_from_CMAKE_HOME_DIRECTORY}, not of ${CMAKE_SOURCE_DIR}")
endif()
if(NOT lr_from_LR_LANGUAGE_KEY STREQUAL LR_LANGUAGE_KEY OR NOT lr_from_LR_SDK_KEY STREQUAL LR_SDK_KEY)
  message(FATAL_ERROR "LR_ASSETS_FROM_BUILD: ${lr_from} seals its assets with other keys than this build")
endif()

add_custom_target(lr_copied_assets ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${lr_from} -DTO=${CMAKE_BINARY_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/copy_generated_assets.cmake
  COMMENT "Copying the generated resources of ${lr_from}"
  VERBATIM)
# The targets that make the assets in a build of its own, for what depends on them.
foreach(target lr_sprite_sheets lr_language_files lr_sounds lr_sdk_configs lr_icons lr_fonts)
  add_custom_target(${target})
  add_dependencies(${target} lr_copied_assets)
endforeach()
