# The game's own faces: the Noto Sans CJK regional faces (SC, HK, JP, KR) and, for English, the
# Japanese face's Latin characters, each cut (pyftsubset, Debian's fonttools) to the characters
# the game can show: every string of the language files, scenes, prefabs and lists, and the fixed
# texts of the sources (toasts, dialogs). The build writes them to Fonts/ of its generated
# resources, with the faces' licence; the game opens them and asks no font service.
find_program(LR_PYFTSUBSET pyftsubset DOC "fonttools' subsetter (Debian package fonttools)")
if(NOT LR_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install fonttools")
endif()
find_program(LR_PYTHON3 python3 REQUIRED)
find_file(LR_NOTO_CJK_COPYRIGHT copyright PATHS /usr/share/doc/fonts-noto-cjk NO_DEFAULT_PATH
          DOC "The Debian copyright file of fonts-noto-cjk, whose licence text ships with the faces")

set(lr_fonts_dir ${CMAKE_BINARY_DIR}/assets/Resources/Fonts)
file(GLOB_RECURSE lr_text_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/Languages/*.json ${CMAKE_SOURCE_DIR}/assets/Resources/*.json
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT lr_text_sources)
set(lr_chars_all ${CMAKE_BINARY_DIR}/fonts/chars-all.txt)
set(lr_chars_latin ${CMAKE_BINARY_DIR}/fonts/chars-latin.txt)
add_custom_command(
  OUTPUT ${lr_chars_all} ${lr_chars_latin}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts ${lr_fonts_dir}
  COMMAND ${LR_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/fonts/collect_chars.py ${lr_chars_all} ${lr_chars_latin} ${lr_text_sources}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/collect_chars.py ${lr_text_sources}
  COMMENT "Collecting the characters of the game's texts"
  VERBATIM)

# face name = index in NotoSansCJK-Regular.ttc, characters
set(lr_font_subsets "JP=0=all" "KR=1=all" "SC=2=all" "HK=4=all" "Latin=0=latin")
set(lr_font_outputs "")
foreach(entry ${lr_font_subsets})
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 face)
  list(GET entry 1 index)
  list(GET entry 2 chars)
  set(out ${lr_fonts_dir}/NotoSansCJK-${face}.otf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${LR_PYFTSUBSET} ${LR_NOTO_CJK_DIR}/NotoSansCJK-Regular.ttc --font-number=${index}
            --text-file=${lr_chars_${chars}} --output-file=${out}
    DEPENDS ${lr_chars_${chars}} ${LR_NOTO_CJK_DIR}/NotoSansCJK-Regular.ttc
    COMMENT "Subsetting the face Noto Sans CJK ${face}"
    VERBATIM)
  list(APPEND lr_font_outputs ${out})
endforeach()

if(LR_NOTO_CJK_COPYRIGHT)
  add_custom_command(
    OUTPUT ${lr_fonts_dir}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${lr_fonts_dir}
    COMMAND ${LR_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/fonts/font_licence.py ${LR_NOTO_CJK_COPYRIGHT} ${lr_fonts_dir}/LICENSE.txt
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/font_licence.py ${LR_NOTO_CJK_COPYRIGHT}
    COMMENT "Writing the faces' licence"
    VERBATIM)
  list(APPEND lr_font_outputs ${lr_fonts_dir}/LICENSE.txt)
else()
  message(FATAL_ERROR "/usr/share/doc/fonts-noto-cjk/copyright not found: set LR_NOTO_CJK_COPYRIGHT to the faces' licence")
endif()
add_custom_target(lr_fonts ALL DEPENDS ${lr_font_outputs})
