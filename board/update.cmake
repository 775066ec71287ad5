# The key that signs firmware images, which never leaves the build folder, and a newer image for the USB stick.

set(tool ${CMAKE_SOURCE_DIR}/tools/pack_update.py)
set(key ${CMAKE_BINARY_DIR}/signing_key.pem)
set(header ${GENERATED_DIR}/board/signing_key.h)
add_custom_command(OUTPUT ${key} ${header} COMMAND ${PYTHON} ${tool} ${key} key ${header} VERBATIM)
add_custom_target(signing_key DEPENDS ${header})
add_dependencies(generated_headers signing_key)

set(FLASH_DRIVER ${IMAGES_DIR}/flash_driver.efi)
if(VANTREL_TARGET STREQUAL "host")
  file(CONFIGURE OUTPUT ${FLASH_DRIVER} CONTENT "MZ flash_driver.efi")
endif()

set(image ${VOLUME_DIR}/media/usb/BIOS/K770-2100.CAP)
add_custom_command(OUTPUT ${image} DEPENDS ${tool} ${VOLUME_TOOLS} ${key} ${FLASH_DRIVER} VERBATIM
                   COMMAND ${PYTHON} ${tool} ${key} image --driver ${FLASH_DRIVER} --model "CORVAN K770-Q"
                           --version 2100 --date 03/15/2026 --output ${image})
add_custom_target(update_image ALL DEPENDS ${image})
add_dependencies(update_image signing_key)
