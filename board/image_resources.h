#pragma once

#include "board/board.h"
#include "platform/protocol.h"
#include "platform/protocols/image_resource.h"

namespace vantrel::board {

// Serves the GUI's image set, which tools/pack_pictures.py packs into the volume file that has the set's GUID.
class ImageResources {
 public:
  explicit ImageResources(Board& board);

 private:
  static EFI_STATUS EFIAPI Open(const EFI_GUID* set);
  static EFI_STATUS EFIAPI Close(const EFI_GUID* set);
  static EFI_STATUS EFIAPI Get(const EFI_GUID* set, uint16_t id, const uint8_t** bytes, size_t* size);
  static EFI_STATUS EFIAPI GetEx(const EFI_GUID* set, uint16_t id, uint32_t kind, uint32_t index, const uint8_t** bytes,
                                 size_t* size);

  static inline ImageResources* instance_ = nullptr;  // The protocol's slots have no `self`.

  FirmwareVolume& volume_;
  Buffer records_;
  int open_count_ = 0;
  IMAGE_RESOURCE_PROTOCOL protocol_{.OpenImageSet = Open, .GetImage = Get, .CloseImageSet = Close, .GetImageEx = GetEx};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
