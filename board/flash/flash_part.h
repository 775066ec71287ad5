#pragma once

#include "platform/board_settings.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::board {

// How the flash protocols, which are in different images, reach the part.
struct FLASH_PART_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6C0E93B4-1F7D-4A52-B8C6-D429E05A7F31");
  static constexpr size_t kBlockSize = 32 * kKiB;
  static constexpr uint32_t kBlocks = settings::kFlashPartSize / kBlockSize;

  // Erases, writes and verifies.
  EFI_STATUS(EFIAPI* WriteBlock)(FLASH_PART_PROTOCOL* self, uint32_t block, const void* data);
};

// Stands for the chip. It is only memory: the machine never starts from it. After the last block it logs its SHA-256.
class FlashPart {
 public:
  FlashPart() {
    IgnoreStatus(
        installed_.Install(nullptr, &protocol_.table),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }

  // Empty until the first write.
  Bytes content() const { return content_; }
  // Makes one block fail, as a worn chip would.
  void set_bad_block(std::optional<uint32_t> block) { bad_block_ = block; }

 private:
  static EFI_STATUS EFIAPI WriteBlock(FLASH_PART_PROTOCOL* self, uint32_t block, const void* data);

  BoundProtocol<FLASH_PART_PROTOCOL, FlashPart> protocol_{{WriteBlock}, this};
  InstalledProtocol installed_;
  Buffer content_;
  std::optional<uint32_t> bad_block_;
};

}  // namespace vantrel::board
