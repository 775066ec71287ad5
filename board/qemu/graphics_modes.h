#pragma once

#include <map>

#include "platform/uefi/graphics_output.h"

namespace vantrel::board {

// Setup takes the first mode that is 1024 pixels wide, and in the stock list that is 1024 x 600. On every graphics
// output, this makes that mode number stand for 1024 x 768.
class GraphicsModes {
 public:
  GraphicsModes();

 private:
  struct Alias {
    uint32_t Resolve(uint32_t mode) const { return mode == first ? wanted : mode; }

    EFI_GRAPHICS_OUTPUT_PROTOCOL stock;
    uint32_t first;
    uint32_t wanted;
  };

  static EFI_STATUS EFIAPI QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, uint32_t mode, size_t* size,
                                     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  static EFI_STATUS EFIAPI SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, uint32_t mode);
  void Patch(EFI_GRAPHICS_OUTPUT_PROTOCOL* output);

  // The tables are the stock firmware's, so their `self` cannot lead here.
  static inline GraphicsModes* instance_ = nullptr;

  std::map<const EFI_GRAPHICS_OUTPUT_PROTOCOL*, Alias> aliases_;
};

}  // namespace vantrel::board
