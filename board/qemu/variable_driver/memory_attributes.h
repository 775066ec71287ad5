// The stock firmware's memory attributes table leaves out this driver, which the board loads after the firmware's boot
// selection has begun: its code lies in an entry that is data, and an operating system that keeps to the table cannot
// call the services. A table put in its place at the boot was found replaced by the firmware's own again once the
// system ran; so the entry that holds the image is split into the image's pieces as boot services end, in memory
// allocated beforehand.
#pragma once

#include "platform/uefi/base.h"

namespace vantrel::board {

// Reads the image's sections and sets the memory aside, while boot services allocate.
EFI_STATUS PrepareAttributesSplit(EFI_HANDLE image);
// As boot services end: allocates nothing.
void SplitAttributes();
// Gives back what the preparation set aside, when the driver is not installed after all.
void ForgetAttributesSplit();

}  // namespace vantrel::board
