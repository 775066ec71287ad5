# Applications that machine tests start in place of the reference board.

file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/runtime/*.cpp)
vantrel_efi_image(runtime_check KIND application ENTRY RuntimeCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/runtime_check.efi
                  SOURCES ${sources} ${ADAPTER_SAMPLES} LIBRARIES fonts)
