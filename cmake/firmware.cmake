# The firmware build: freestanding code for x86-64 UEFI. docs/runtime.md explains how an image is put together.

add_compile_options(-O2 -fpie -mno-red-zone -fno-stack-protector -fno-asynchronous-unwind-tables -fvisibility=hidden
                    -ffunction-sections -fdata-sections -fno-math-errno -fno-trapping-math
                    $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)

find_library(MUSL_ARCHIVE libc.a PATHS /usr/lib/x86_64-linux-musl NO_DEFAULT_PATH REQUIRED)
# Images take the tree, list and hash routines of libstdc++, and the string and maths routines of musl.
set(CMAKE_CXX_STANDARD_LIBRARIES "-l:libstdc++.a ${MUSL_ARCHIVE} -lgcc")
set(IMAGE_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/platform/runtime/image.ld)

# Routines of musl that use the red zone, themselves or further down. The linker sends their callers to
# platform/runtime/guarded_routines.S. Only routines that take all their arguments in registers can be listed.
set(GUARDED_ROUTINES)
foreach(name IN ITEMS acos asin atan atan2 cbrt ceil copysign cos cosh exp exp2 floor fmod hypot ldexp log log10 log2
                      lround llround pow round sin sincos sinh tan tanh trunc)
  list(APPEND GUARDED_ROUTINES ${name} ${name}f)
endforeach()

# The C runtime. It is linked as objects, so that its definitions win over those of any archive.
function(vantrel_runtime)
  add_library(runtime OBJECT ${ARGN})
  string(JOIN "," routines ${GUARDED_ROUTINES})
  target_compile_options(runtime PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
                         $<$<COMPILE_LANGUAGE:ASM>:-DGUARDED_ROUTINES=${routines}>
                         # Or the compiler would turn the body of memcpy into a call to memcpy.
                         -fno-builtin)
endfunction()

# vantrel_efi_image(<target> KIND driver|runtime_driver|application ENTRY <function> OUTPUT <file> [SOURCES ...] [LIBRARIES ...])
#
# Makes a PE32+ image whose entry point, once the runtime is up, calls
#   extern "C" EFI_STATUS EFIAPI <function>(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
# The same code with its symbols, and a link map, are left in the build folder as <target>.elf and <target>.map.
function(vantrel_efi_image target)
  cmake_parse_arguments(PARSE_ARGV 1 image "" "KIND;ENTRY;OUTPUT" "SOURCES;LIBRARIES")
  if(image_KIND STREQUAL "driver")
    set(format efi-bsdrv-x86_64)
  elseif(image_KIND STREQUAL "runtime_driver")
    set(format efi-rtdrv-x86_64)
  elseif(image_KIND STREQUAL "application")
    set(format efi-app-x86_64)
  else()
    message(FATAL_ERROR "${target}: KIND must be driver, runtime_driver or application")
  endif()

  set(program ${target}_elf)
  set(map ${CMAKE_BINARY_DIR}/${target}.map)
  add_executable(${program} ${image_SOURCES} $<TARGET_OBJECTS:runtime>)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME ${target}.elf RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                              LINKER_LANGUAGE CXX LINK_DEPENDS ${IMAGE_LINKER_SCRIPT})
  add_dependencies(${program} generated_headers)
  target_compile_options(${program} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  target_link_libraries(${program} PRIVATE ${image_LIBRARIES} platform)
  list(TRANSFORM GUARDED_ROUTINES PREPEND --wrap= OUTPUT_VARIABLE wraps)
  string(JOIN "," wraps ${wraps})
  target_link_options(${program} PRIVATE -nostdlib -static-pie -T${IMAGE_LINKER_SCRIPT} LINKER:${wraps}
                      LINKER:--gc-sections,--build-id=none,--orphan-handling=error,-z,text,-z,norelro,-z,noexecstack
                      LINKER:--require-defined=${image_ENTRY},--defsym=ImageMain=${image_ENTRY}
                      LINKER:--no-demangle,-Map=${map})

  set(check ${CMAKE_SOURCE_DIR}/tools/check_red_zone.py)
  cmake_path(ABSOLUTE_PATH image_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NORMALIZE)
  cmake_path(GET image_OUTPUT PARENT_PATH folder)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${image_OUTPUT}
    COMMAND ${PYTHON} ${check} $<TARGET_FILE:${program}> ${map}
    COMMAND ${CMAKE_OBJCOPY} --strip-all -j .text -j .rodata -j .data -j .rela -j .reloc --target ${format}
            $<TARGET_FILE:${program}> ${image_OUTPUT}
    DEPENDS ${program} ${check}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${image_OUTPUT})
endfunction()

vantrel_check_layers()

cmake_path(SET SETUP_IMAGE NORMALIZE ${CMAKE_BINARY_DIR}/../setup.efi)
vantrel_efi_image(setup KIND driver ENTRY SetupEngineEntry OUTPUT ${SETUP_IMAGE} LIBRARIES driver)
