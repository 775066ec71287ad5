#include "board/flash/flash_part.h"

#include "platform/adapters/digest.h"
#include "platform/debug.h"
#include "platform/result.h"

namespace vantrel::board {

EFI_STATUS FlashPart::WriteBlock(FLASH_PART_PROTOCOL* self, uint32_t block, const void* data) {
  constexpr size_t kBlockSize = FLASH_PART_PROTOCOL::kBlockSize;
  constexpr size_t kBlockMicroseconds = 80'000;
  FlashPart& part = decltype(protocol_)::OwnerOf(self);
  if (block >= FLASH_PART_PROTOCOL::kBlocks) return EFI_INVALID_PARAMETER;
  if (block == part.bad_block_) return EFI_DEVICE_ERROR;
  RETURN_IF_ERROR(part.content_.Resize(settings::kFlashPartSize));
  CopyBytes(part.content_.bytes().subspan(block * kBlockSize), BytesAt(data, kBlockSize));
  IgnoreStatus(BootServices().Stall(kBlockMicroseconds), "a stall that is cut short only writes the block sooner");

  if (block + 1 == FLASH_PART_PROTOCOL::kBlocks) {
    std::string digest;
    for (const uint8_t byte : Sha256(part.content_)) digest += FormatAscii("%02x", byte);
    Debug("board: flash part holds %a", digest);
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
