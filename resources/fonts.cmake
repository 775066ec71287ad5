# The fonts, cut down from installed ones into FONT_DIR. The library `fonts` has a function for the bytes of each.

set(FONT_DIR ${GENERATED_DIR}/resources/fonts CACHE INTERNAL "")
vantrel_library(fonts)

# Any further arguments are the text files whose characters the font must have.
function(vantrel_font function output kind installed)
  find_file(FONT_${installed} ${installed} PATHS /usr/share/fonts PATH_SUFFIXES truetype/open-sans opentype/noto REQUIRED)
  set(tool ${CMAKE_SOURCE_DIR}/tools/make_font.py)
  if(kind STREQUAL "cjk")
    set(beside --beside ${FONT_OpenSans-Regular.ttf})
  endif()
  add_custom_command(
    OUTPUT ${FONT_DIR}/${output}
    COMMAND ${PYTHON} ${tool} ${kind} ${FONT_${installed}} ${FONT_DIR}/${output} ${ARGN} ${beside}
    DEPENDS ${tool} ${FONT_${installed}} ${ARGN}
    VERBATIM)
  vantrel_embed(fonts ${function} ${FONT_DIR}/${output})
endfunction()

file(GLOB_RECURSE shown_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/strings/*.txt
     ${CMAKE_SOURCE_DIR}/board/forms/*)
list(FILTER shown_texts EXCLUDE REGEX "/\\.[^/]*$|\\.pyc$")

vantrel_font(RegularFontFile regular.ttf latin OpenSans-Regular.ttf)
vantrel_font(SemiboldFontFile semibold.ttf latin OpenSans-Semibold.ttf)
vantrel_font(FallbackFontFile fallback.ttf cjk NotoSansCJK-Regular.ttc ${CMAKE_CURRENT_LIST_DIR}/extra_characters.txt
             ${shown_texts})

# The glyphs that the text screen needs beyond ASCII, as a package list for a board to publish.
find_file(TEXT_GLYPHS unifont.hex PATHS /usr/share/unifont REQUIRED)
set(tool ${CMAKE_SOURCE_DIR}/tools/make_text_font.py)
add_custom_command(
  OUTPUT ${FONT_DIR}/text_font.hii
  COMMAND ${PYTHON} ${tool} ${TEXT_GLYPHS} ${FONT_DIR}/text_font.hii ${shown_texts}
  DEPENDS ${tool} ${TEXT_GLYPHS} ${shown_texts}
  VERBATIM)
add_custom_target(text_font DEPENDS ${FONT_DIR}/text_font.hii)
add_dependencies(generated_headers text_font)
