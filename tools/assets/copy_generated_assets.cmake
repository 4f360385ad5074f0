# cmake -DFROM=BUILD -DTO=BUILD -P copy_generated_assets.cmake: copies the generated resources and
# the 256 px icon of the build folder FROM into the build folder TO (assets_from_build.cmake).
foreach(path assets/Resources/Audio assets/Resources/Fonts assets/Resources/LTLocalization assets/Resources/Sprites
             assets/Resources/ZLADSCfg.bytes packaging/lockedrooms-256.png)
  if(NOT EXISTS ${FROM}/${path})
    message(FATAL_ERROR "${FROM} has no ${path}: build it first (cmake --build ${FROM})")
  endif()
endforeach()
file(COPY ${FROM}/assets/Resources DESTINATION ${TO}/assets)
file(COPY ${FROM}/packaging/lockedrooms-256.png DESTINATION ${TO}/packaging)
