# vantrel_embed(<library> <Name> <file>)
#
# Adds a file's bytes to a library as `Bytes vantrel::<Name>()`, declared in "embedded/<name_in_snake_case>.h". Only an
# image that calls the function carries the bytes. Call it in the folder that has the rule for a generated <file>.
function(vantrel_embed library name file)
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" stem ${name})
  string(TOLOWER ${stem} stem)
  set(output ${GENERATED_DIR}/embedded/${stem})
  file(CONFIGURE OUTPUT ${output}.h @ONLY CONTENT [[
#pragma once

#include "platform/bytes.h"

namespace vantrel {

Bytes @name@();

}  // namespace vantrel
]])
  file(CONFIGURE OUTPUT ${output}.cpp @ONLY CONTENT [[
#include "embedded/@stem@.h"

asm(R"(
  .pushsection .rodata.@stem@, "a"
  .balign 16
@stem@_begin:
  .incbin "@file@"
@stem@_end:
  .popsection
)");

extern "C" __attribute__((visibility("hidden"))) const uint8_t @stem@_begin[], @stem@_end[];

vantrel::Bytes vantrel::@name@() { return {@stem@_begin, @stem@_end}; }
]])
  target_sources(${library} PRIVATE ${output}.cpp)
  set_source_files_properties(${output}.cpp PROPERTIES OBJECT_DEPENDS ${file})
endfunction()
