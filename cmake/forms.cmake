# The forms compiler (docs/forms.md).

file(GLOB FORMS_COMPILER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/forms/*.py)
set(FORMS_COMPILER ${CMAKE_COMMAND} -E env PYTHONPATH=${CMAKE_SOURCE_DIR}/tools ${PYTHON} -m forms)

function(vantrel_generated_target stem)
  string(MAKE_C_IDENTIFIER "generate_${stem}" target)
  add_custom_target(${target} DEPENDS ${ARGN})
  add_dependencies(generated_headers ${target})
endfunction()

# Compiles a description into <stem>.hii, <stem>_ids.h and <stem>_data.h under GENERATED_DIR. With SETUP_DATA,
# setup_data.bin, std_defaults.bin and mfg_defaults.bin are written beside them. With COMPLETE, a title, prompt or
# option that some language lacks fails the build.
function(vantrel_forms source stem namespace)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "SETUP_DATA;COMPLETE" "" "")
  cmake_path(ABSOLUTE_PATH source)
  cmake_path(GET source PARENT_PATH source_folder)
  set(output ${GENERATED_DIR}/${stem})
  set(outputs ${output}.hii ${output}_ids.h ${output}_data.h)
  set(options --namespace ${namespace})
  if(ARG_SETUP_DATA)
    cmake_path(GET output PARENT_PATH folder)
    list(APPEND outputs ${folder}/setup_data.bin ${folder}/std_defaults.bin ${folder}/mfg_defaults.bin)
    list(APPEND options --setup-data)
  endif()
  if(ARG_COMPLETE)
    list(APPEND options --complete)
  endif()
  # The dependency file cannot know of a page or a translation that has only just been added.
  file(GLOB_RECURSE neighbours CONFIGURE_DEPENDS ${source_folder}/*.forms ${source_folder}/*.*.txt)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${FORMS_COMPILER} forms ${source} ${output} ${options}
    DEPENDS ${neighbours} ${FORMS_COMPILER_SOURCES}
    DEPFILE ${output}.d
    COMMENT "Compiling forms ${stem}"
    VERBATIM)
  vantrel_generated_target(${stem} ${outputs})
endfunction()

# Compiles a folder of string tables into a package list and a header of ids under GENERATED_DIR. A string that some
# language lacks fails the build, so that no page falls back to English unnoticed.
function(vantrel_strings folder package_list header namespace guid)
  cmake_path(ABSOLUTE_PATH folder)
  file(GLOB tables CONFIGURE_DEPENDS ${folder}/*.txt)
  set(outputs ${GENERATED_DIR}/${package_list} ${GENERATED_DIR}/${header})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${FORMS_COMPILER} strings ${folder} ${GENERATED_DIR}/${package_list} --header ${GENERATED_DIR}/${header}
            --namespace ${namespace} --guid ${guid} --complete
    DEPENDS ${tables} ${FORMS_COMPILER_SOURCES}
    COMMENT "Compiling strings ${package_list}"
    VERBATIM)
  vantrel_generated_target(${package_list} ${outputs})
endfunction()
