# Applications that machine tests start in place of the reference board.

file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/runtime/*.cpp)
vantrel_efi_image(runtime_check KIND application ENTRY RuntimeCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/runtime_check.efi
                  SOURCES ${sources} ${ADAPTER_SAMPLES} LIBRARIES fonts)

vantrel_efi_image(board_check KIND application ENTRY BoardCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/board_check.efi
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_check.cpp LIBRARIES qemu_board engine)

vantrel_efi_image(pointer_check KIND application ENTRY PointerCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/pointer_check.efi
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pointer_check.cpp LIBRARIES qemu_board gui)

vantrel_efi_image(post_check KIND application ENTRY PostCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/post_check.efi
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/post_check.cpp ${CMAKE_SOURCE_DIR}/tests/support/post_client.cpp
                  LIBRARIES qemu_board engine)

vantrel_efi_image(stock_forms_check KIND application ENTRY StockFormsCheckEntry
                  OUTPUT ${CMAKE_BINARY_DIR}/stock_forms_check.efi
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stock_forms_check.cpp LIBRARIES qemu_board driver)

vantrel_efi_image(entry_check KIND application ENTRY EntryCheckEntry OUTPUT ${CMAKE_BINARY_DIR}/entry_check.efi
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entry_check.cpp LIBRARIES qemu_board)
